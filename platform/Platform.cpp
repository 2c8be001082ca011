/*
 * Answers message boxes from the button set alone, without showing them: OK or Yes where offered,
 * otherwise Abort or Cancel, so a caller's retry loop gets no Retry.
 */
#include "platform/Platform.h"

namespace quav::platform {

Answer SilentPlatform::message(const std::string &, const std::string &, Buttons buttons, Icon)
{
    switch (buttons) {
    case Buttons::OK:
    case Buttons::OKCancel:
        return Answer::OK;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    case Buttons::RetryCancel:
        return Answer::Cancel;
    }
    return Answer::OK;
}

} // namespace quav::platform
