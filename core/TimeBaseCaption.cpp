/*
 * Keeps the time base code and its caption in step by writing both together, the caption looked up
 * by code.
 */
#include "core/TimeBaseCaption.h"

#include "core/AppDisplay.h"

namespace quav {

namespace {
const char *const Captions[] = {"Base", "Local", "Zulu", "Mission"};
}

const char *TimeBaseCaptionOf(int code)
{
    return code >= 0 && code <= 3 ? Captions[code] : "";
}

void SetTimeBase(DisplayState &app, std::int16_t code)
{
    app.TimeBase = code;
    app.TimeBaseCaption = TimeBaseCaptionOf(code);
}

} // namespace quav
