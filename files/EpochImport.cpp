/*
 * Turns import settings and raw values into the forms a schedule stores, and settles where the
 * imported schedule is written. An import takes its options first, smooths the status words once
 * its epochs are placed, and asks about replacing a file just before it saves.
 */
#include "files/EpochImport.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PathText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace quav::files {

ImportOptions CurrentImportOptions(const AppState &app)
{
    ImportOptions o;
    o.zulu = app.Settings.chkZulu != 0;
    o.work = app.Settings.chkWork != 0;
    o.smooth = app.ImportSmooth;
    o.smoothWindow = ClampSmoothWindow(app.SmoothWindow);
    o.location = app.ImportLocation;
    return o;
}

std::int16_t ClampSmoothWindow(std::int32_t minutes)
{
    return static_cast<std::int16_t>(
        std::clamp<std::int32_t>(minutes, SmallestSmoothWindow, LargestSmoothWindow));
}

bool LegalEpoch(std::int32_t seconds)
{
    if (seconds <= 0)
        return false;
    // Up to a minute, whole epochs must fill the minute: 30 passes, 45 leaves a remainder of 15
    // and fails. Above that, 120 passes and 90 fails.
    if (seconds <= 60)
        return 60 % seconds == 0;
    return seconds % 60 == 0;
}

void SmoothSleep(VbArray<std::int16_t> &status, std::int32_t maxE, std::int16_t window)
{
    window = ClampSmoothWindow(window);
    // Kept as a fraction so that odd windows round up: 15 minutes give 7.5, so 8 must be asleep,
    // where integer division would accept 7.
    const double half = window / 2.0;
    const auto sleepBits = static_cast<std::int16_t>(Flag::Asleep | Flag::EnvMask);
    for (std::int32_t w = FirstMinute; w <= maxE; w += window) {
        const std::int32_t last = std::min<std::int32_t>(w + window - 1, maxE);
        std::int32_t asleep = 0;
        for (std::int32_t m = w; m <= last; ++m)
            asleep += (status[m] & Flag::Asleep) ? 1 : 0;
        // The count is compared with half the full window, also for a last
        // window cut short by the schedule's end.
        const bool sleep = asleep >= half;
        // Rewriting waits until the whole window is counted. Both sleep fields are cleared first,
        // so a minute that stays asleep loses its environment bits too.
        for (std::int32_t m = w; m <= last; ++m) {
            std::int16_t s = static_cast<std::int16_t>(status[m] & ~sleepBits);
            if (sleep)
                s = static_cast<std::int16_t>(s | Flag::Asleep);
            status[m] = s;
        }
    }
}

std::int16_t StoredZuluDelta(float zuluDelta)
{
    if (std::fabs(zuluDelta) > 49)
        return CInt(zuluDelta);
    const double hours = zuluDelta;
    if (hours == std::floor(hours))
        return CInt(hours);
    // A fractional zone such as 5.5 becomes 550, while 5 was returned above as 5.
    return CInt(hours * 100);
}

std::string QscBeside(const std::string &source)
{
    if (source.size() < 3)
        return source + ".qsc";
    return source.substr(0, source.size() - 3) + "qsc";
}

bool MayWriteQsc(AppState &app, const std::string &qscPath)
{
    std::error_code ec;
    if (!std::filesystem::exists(qscPath, ec))
        return true;
    return app.ui.message(PathText(qscPath) + " already exists.\r\nDo you want to replace it?",
                          "QUAV", platform::Buttons::YesNo,
                          platform::Icon::Question) == platform::Answer::Yes;
}

} // namespace quav::files
