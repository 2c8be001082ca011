/*
 * Decides whether the text of an auto-sleep box can be used and words the refusal when it cannot.
 * A box is mapped to a caption and a kind; the kind picks both the numeric test and the wording of
 * the range, and AutoSleepTextError joins them into a message that is empty when the text will do.
 * The search through the whole store and the throwing check both rest on that one function, so
 * they agree on every text. Nothing is kept between calls.
 */
#include "core/AutoSleepRanges.h"

#include "core/Convert.h"
#include "core/Utf8Text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace quav {

namespace {

enum class Kind { Clock, Hours, Minutes, Commute };

struct BoxRange
{
    const char *caption;
    Kind kind;
};

BoxRange RangeOf(AutoSleepBox box)
{
    switch (box) {
    case AutoSleepBox::BedTime:
        return {"Normal bedtime", Kind::Clock};
    case AutoSleepBox::CommuteTime:
        return {"Commute time (Hrs)", Kind::Commute};
    case AutoSleepBox::MinSleep:
        return {"Minimum sleep duration (Mins)", Kind::Minutes};
    case AutoSleepBox::MaxWDSleep:
        return {"Maximum work day sleep (Hrs)", Kind::Hours};
    case AutoSleepBox::MaxRDSleep:
        return {"Maximum rest day sleep (Hrs)", Kind::Hours};
    case AutoSleepBox::FZStart:
        return {"Forbidden zone start", Kind::Clock};
    case AutoSleepBox::FZEnd:
        return {"Forbidden zone end", Kind::Clock};
    }
    return {"", Kind::Clock};
}

const char *RangeText(Kind kind)
{
    switch (kind) {
    case Kind::Clock:
        return "a clock time from 0000 to 2359";
    case Kind::Hours:
    case Kind::Commute:
        return "hours within a day, from 0 to 24";
    case Kind::Minutes:
        return "minutes within a day, from 0 to 1440";
    }
    return "";
}

// Val gives 0 for a text without a leading number, so an empty clock, hours or minutes box passes
// as 0. Only the commute has to be a number as a whole.
bool Usable(Kind kind, const std::string &text)
{
    switch (kind) {
    case Kind::Clock: {
        // Read as hhmm: the hours are the whole hundreds and the minutes the
        // rounded rest, so a value that rounds to 2359 at most is a minute of
        // the day.
        const double v = Val(text);
        // 2359.4 rounds to 2359 and passes, while 2359.5 is a tie that goes to the even 2360 and
        // is refused.
        return v >= 0 && RoundHalfEven(v) <= 2359;
    }
    case Kind::Hours: {
        const double v = Val(text);
        return v >= 0 && v <= 24;
    }
    case Kind::Minutes: {
        const double v = Val(text);
        return v >= 0 && v <= 1440;
    }
    case Kind::Commute:
        // CommuteHours reports a bad text by throwing. Here that is one more way of being
        // unusable, and AutoSleepTextError words the message.
        try {
            const double v = CommuteHours(text);
            return v >= 0 && v <= 24;
        } catch (const std::runtime_error &) {
            return false;
        }
    }
    return false;
}

// A long text is named by its start only.
std::string Quoted(const std::string &text)
{
    constexpr std::size_t Shown = 24;
    if (CharacterCount(text) <= Shown)
        return "\"" + text + "\"";
    return "\"" + std::string(LeftCharacters(text, Shown)) + "...\"";
}

} // namespace

// The reference points into options, so it follows later edits and must not outlive that object.
const std::string &AutoSleepText(const AutoSleepOptions &options, AutoSleepBox box)
{
    switch (box) {
    case AutoSleepBox::BedTime:
        return options.BedTime;
    case AutoSleepBox::CommuteTime:
        return options.CommuteTime;
    case AutoSleepBox::MinSleep:
        return options.MinSleep;
    case AutoSleepBox::MaxWDSleep:
        return options.MaxWDSleep;
    case AutoSleepBox::MaxRDSleep:
        return options.MaxRDSleep;
    case AutoSleepBox::FZStart:
        return options.FZ[0];
    case AutoSleepBox::FZEnd:
        return options.FZ[1];
    }
    return options.BedTime;
}

double CommuteHours(const std::string &text)
{
    std::string t = Trim(text);
    // from_chars takes no leading plus sign, so "+1.5" has to lose it first.
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    double value = 0;
    const char *first = t.data();
    const char *last = t.data() + t.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // "1h" stops the reading before the h, so end falls short of last. The finite test is needed
    // because from_chars also reads "inf" and "nan".
    if (t.empty() || ec != std::errc() || end != last || !std::isfinite(value))
        throw std::runtime_error("The commute time \"" + text + "\" is not a number.");
    return value;
}

std::string AutoSleepTextError(AutoSleepBox box, const std::string &text)
{
    const BoxRange range = RangeOf(box);
    if (Usable(range.kind, text))
        return {};
    return std::string(range.caption) + " " + Quoted(text) + " cannot be used: it takes " +
           RangeText(range.kind) + ".";
}

// Stops at the first refusal, so a caller learns of one box at a time.
std::optional<AutoSleepRefusal> FirstUnusableAutoSleepText(const AutoSleepOptions &options)
{
    for (AutoSleepBox box : AutoSleepBoxes) {
        std::string message = AutoSleepTextError(box, AutoSleepText(options, box));
        if (!message.empty())
            return AutoSleepRefusal{box, std::move(message)};
    }
    return std::nullopt;
}

void RequireUsableAutoSleepText(const AutoSleepOptions &options, AutoSleepBox box)
{
    const std::string message = AutoSleepTextError(box, AutoSleepText(options, box));
    if (!message.empty())
        throw std::runtime_error(message);
}

} // namespace quav
