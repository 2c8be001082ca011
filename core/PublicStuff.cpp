/*
 * Shared helpers for paths, typed text, times, the active event table and small pieces of the user
 * interface. Most work on their arguments alone, but GetFileName, GetFileTitle and
 * SetCurrentDirectory also change app.CurrentDirectory, which StartFolder later reads. For times,
 * ValidTime relies on TimeTextToHHMM, which relies on TrimTimeText. SetEventLocations sorts the
 * events before placing them, because an event's zone can come from the one before it.
 */
#include "core/PublicStuff.h"
#include "core/Convert.h"
#include "core/EventPlace.h"
#include "core/PathText.h"
#include "core/SkipOnFailure.h"
#include "core/Utf8Text.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace quav {

// The readers' rule for fixed-length fields: a field that was never assigned
// is all code-0 bytes, an assigned one is blank-padded.
std::string FixedToText(std::string_view text)
{
    const std::string t = RTrim(text);
    if (t.empty())
        return {};
    const auto nul = t.find('\0');
    // Text followed by zero bytes ends at the first of them: "AB", two zero bytes and blanks give
    // "AB". A field that begins with a zero byte goes on to the loop below, which removes only the
    // zeros at its end.
    if (t[0] != '\0' && nul != std::string::npos)
        return t.substr(0, nul);
    std::size_t n = t.size();
    while (n > 0 && t[n - 1] == '\0')
        --n;
    if (n == 0)
        return {};
    return RTrim(std::string_view(t).substr(0, n));
}

namespace PublicStuff {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::size_t lastSeparator(const std::string &path)
{
    return path.find_last_of("/\\");
}

bool isDelimiter(char c)
{
    return c == ',' || c == ';' || c == '\t';
}

std::string publicFolder()
{
    const char *value = std::getenv("PUBLIC");
    return value ? std::string(value) : std::string();
}

} // namespace

bool PathExists(const std::string &path)
{
    std::string p = path;
    // "/tmp/" is tested as "/tmp", so a link named with a trailing separator is looked at itself
    // and not followed. The root keeps its single separator.
    while (p.size() > 1 && isSeparator(p.back()))
        p.pop_back();
    if (p.empty())
        return false;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(p, ec);
    if (ec)
        return false;
    return std::filesystem::exists(status);
}

std::string GetUserDataDirectory(const AppState &app)
{
    const std::string pub = publicFolder();
    if (pub.empty())
        return app.programFolder;
    return pub + "/Brenvik/QUAV";
}

void MakeUserDataDirectory(AppState &app)
{
    const std::string pub = publicFolder();
    if (pub.empty()) {
        app.ui.message("Program Directory may be missing", "QUAV", platform::Buttons::OK);
        return;
    }
    // create_directory makes one level at a time, so the outer folder has to come first. A failure
    // throws from here, for instance when the folder named by PUBLIC does not exist.
    const std::filesystem::path brenvik = std::filesystem::path(pub) / "Brenvik";
    if (!PathExists(brenvik.string()))
        std::filesystem::create_directory(brenvik);
    const std::filesystem::path quav = brenvik / "QUAV";
    if (!PathExists(quav.string()))
        std::filesystem::create_directory(quav);
}

// Besides returning the name, this replaces the current directory with the path's folder, or
// clears it when the path has none. FileNamePart gives the same name without that effect.
std::string GetFileName(AppState &app, const std::string &path)
{
    const auto sep = lastSeparator(path);
    if (sep == std::string::npos) {
        app.CurrentDirectory.clear();
        return path;
    }
    app.CurrentDirectory = path.substr(0, sep + 1);
    return path.substr(sep + 1);
}

std::string GetFileTitle(AppState &app, const std::string &path)
{
    const std::string name = GetFileName(app, path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    // The extension is taken to be three characters, whatever it really is;
    // a name is cut between characters, never inside one.
    const std::size_t characters = CharacterCount(name);
    // "night.qsc" has nine characters and gives the first five, "night". A name too short for this
    // is cut at its last dot instead, so "a.b" gives "a".
    if (characters >= 4)
        return std::string(LeftCharacters(name, characters - 4));
    return name.substr(0, dot);
}

void SetCurrentDirectory(AppState &app, const std::string &path)
{
    app.CurrentDirectory = FolderPart(path);
}

std::string FolderPart(const std::string &path)
{
    const auto sep = lastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string FileNamePart(const std::string &path)
{
    const auto sep = lastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string StartFolder(const AppState &app)
{
    // Returned as it stands: the functions here that set it keep the separator at its end, and
    // callers append a file name directly. The fallback folders get a "/" below for the same
    // reason.
    if (!app.CurrentDirectory.empty())
        return app.CurrentDirectory;
    std::string folder = !app.homeFolder.empty() ? app.homeFolder : app.programFolder;
    if (folder.empty() || !isSeparator(folder.back()))
        folder += '/';
    return folder;
}

std::string WithoutSeparators(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters; the cast keeps them above 127 and so unchanged.
        const auto u = static_cast<unsigned char>(c);
        out += (c == '/' || c == '\\' || u < 32 || u == 127) ? '_' : c;
    }
    return out;
}

std::vector<std::string> SplitFields(const std::string &line)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        // A run of delimiters counts as one, so no empty field is ever returned: "a,,b;c" gives
        // three fields. Blanks are not delimiters and stay in the fields.
        while (i < n && isDelimiter(line[i]))
            ++i;
        if (i >= n)
            break;
        std::size_t end = i;
        while (end < n && !isDelimiter(line[end]))
            ++end;
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

std::int16_t SplitFields(const std::string &line, VbArray<std::string> &fields)
{
    // Fields past the array's upper bound are not stored and not counted.
    const std::vector<std::string> all = SplitFields(line);
    std::int16_t stored = 0;
    for (const std::string &field : all) {
        const long index = static_cast<long>(stored) + 1;
        // The count is tested before it is raised, so it cannot overflow its 16 bits.
        if (index > fields.upper() || stored == 32767)
            break;
        // An index below the array's lower bound is counted though nothing is stored for it, which
        // keeps later fields at their own positions.
        if (fields.contains(index))
            fields[index] = field;
        ++stored;
    }
    return stored;
}

bool IsTextKey(std::int16_t keyCode)
{
    return (keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 90) || keyCode == 190;
}

// Drops characters from the end until a digit is last, so "08:30 h" becomes "08:30". Text without
// any digit shrinks to nothing and brings up the message; text that was empty from the start
// returns silently.
std::string TrimTimeText(AppState &app, const std::string &text)
{
    std::string t = text;
    if (t.empty())
        return t;
    for (;;) {
        if (!t.empty() && t.back() >= '0' && t.back() <= '9')
            break;
        if (t.empty()) {
            app.ui.message("Invalid time", "QUAV", platform::Buttons::OK);
            break;
        }
        t.pop_back();
    }
    return t;
}

std::int32_t TimeTextToHHMM(AppState &app, const std::string &text)
{
    const std::string trimmed = TrimTimeText(app, text);
    // The length is checked with the colon still in place, so "08:30" passes and becomes 830,
    // while "8:30" gives -1.
    if (trimmed.size() != 5)
        return -1;
    std::string number = trimmed;
    const auto colon = text.find(':');
    if (colon != std::string::npos) {
        number = text;
        number.erase(colon, 1);
    }
    const double value = std::nearbyint(Val(number));
    // A number beyond the 32-bit range is no time at all.
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return -1;
    return static_cast<std::int32_t>(value);
}

bool ValidTime(AppState &app, const std::string &text)
{
    const std::int32_t n = TimeTextToHHMM(app, text);
    // The number is hours times 100 plus minutes: 830 is 8 and 30, while 1275 fails on its 75
    // minutes. The sign is tested first, which turns away the -1 of unreadable text.
    if (n >= 0 && n / 100 <= 23 && n % 100 < 60)
        return true;
    RefuseTime(app, text);
    return false;
}

void RefuseTime(AppState &app, const std::string &text)
{
    app.ui.beep();
    app.ui.message(text + " is NOT a valid time", "QUAV", platform::Buttons::OK);
}

std::string TextOrStar(std::string_view text)
{
    const std::string trimmed = Trim(text);
    const auto nul = trimmed.find('\0');
    // Trimmed a second time because cutting at the zero byte can leave blanks at the end that were
    // inside the text before.
    const std::string result = Trim(nul == std::string::npos ? trimmed : trimmed.substr(0, nul));
    return result.empty() ? std::string("*") : result;
}

void SortEventTable(AppState &app)
{
    auto &events = app.ActiveEvents;
    // Only events that are really stored take part, whatever the count says.
    long n = app.ActiveHeader.EventCount;
    if (n > events.upper())
        n = events.upper();
    if (n < 2 || !events.contains(1))
        return;
    // Each pass moves the latest remaining event to position k. Only a strictly earlier minute
    // causes a swap, so events of the same minute keep their order.
    for (long k = n - 1; k >= 1; --k)
        for (long i = 1; i <= k; ++i)
            if (events[i + 1].MinuteIndex < events[i].MinuteIndex)
                std::swap(events[i], events[i + 1]);
}

void SetEventLocations(AppState &app)
{
    auto &events = app.ActiveEvents;
    if (events.empty() || events.upper() < 2)
        return;
    try {
        SortEventTable(app);
    } catch (const std::exception &) {
        // The sort is one step; the positions below still run.
    }
    // Must run upwards: an event may copy the zone of the one before it, which has to be final by
    // then.
    for (long a = std::max(1L, events.lower()); a <= events.upper(); ++a) {
        EventRecord &e = events[a];
        // The sign of the event type is ignored here; events of other kinds keep their place and
        // zone.
        const int kind = std::abs(static_cast<int>(e.EventType));
        if (kind != DrugAdministration && kind != Critical)
            continue;
        // The position is set before the zone, since the comparison with the previous event below
        // uses the new coordinates.
        PlaceEventAt(e, app.ActiveLatTrack.valueAt(e.MinuteIndex, e.Lat),
                     app.ActiveLonTrack.valueAt(e.MinuteIndex, e.Lon));
        if (a == 1) {
            e.ZuluDelta = static_cast<float>(app.ActiveHeader.ZuluDelta);
        } else if (events.contains(a - 1)) {
            const EventRecord &before = events[a - 1];
            // An event at the same place inherits the zone, so a value taken from the header
            // carries on along a stay. At a new place it is worked out from the longitude, 15
            // degrees to the hour: -97.5 gives -6.5.
            if (SamePlace(e.Lat, e.Lon, before.Lat, before.Lon))
                e.ZuluDelta = before.ZuluDelta;
            else
                e.ZuluDelta = static_cast<float>(e.Lon / 15.0);
        }
    }
}

std::int32_t DateToEpoch(DateTime start, DateTime date)
{
    // Minute boundaries passed: both ends are cut to their whole minute.
    auto wholeMinute = [](DateTime value) {
        const DateParts p = SplitDateTime(value);
        const DateTime cut = MakeDateTime(p.year, p.month, p.day, p.hour, p.minute, 0);
        return DateTimeToMinutes(cut);
    };
    // From 10:00:59 to 10:01:00 counts as one minute although a single second passed. A date in
    // the same minute as the start gives FirstMinute itself, and an earlier date gives less.
    const std::int64_t minutes = wholeMinute(date) - wholeMinute(start);
    return CLng(static_cast<double>(minutes) + FirstMinute);
}

platform::Answer AskSaveChanges(AppState &app, const std::string &scheduleName)
{
    return app.ui.message("Schedule \"" + PathText(scheduleName) +
                              "\" has changed.  Do you want to save it",
                          "QUAV", platform::Buttons::YesNoCancel, platform::Icon::Question);
}

void PlayCopySound(AppState &app)
{
    // A sound that cannot be played is not worth a word.
    skipOnFailure([&] { app.ui.playSound(app.programFolder + "/whoosh.wav"); });
}

void PrintFooter(AppState &app, platform::Canvas &canvas)
{
    const platform::Font savedFont = canvas.font;
    const platform::Rgb savedColor = canvas.foreColor;
    // The font is set before the line is measured, as its width and height depend on it. Font and
    // colour are put back at the end, but the canvas's current position is not.
    canvas.font.italic = true;
    canvas.font.bold = false;
    canvas.font.size = 8;
    canvas.font.name = "Arial";
    canvas.foreColor = platform::rgb(168, 168, 168);
    const std::string line = "QUAV " + app.VersionText;
    canvas.currentX = canvas.width() / 2 - canvas.textWidth(line) / 2;
    canvas.currentY = canvas.height() - canvas.textHeight(line);
    canvas.print(line);
    canvas.font = savedFont;
    canvas.foreColor = savedColor;
}

} // namespace PublicStuff

} // namespace quav
