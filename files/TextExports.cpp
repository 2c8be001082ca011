// The two text exports of a schedule's minute-by-minute results: the details
// text (fixed columns, every minute, lead-in included) and the minute text
// (one compact line per minute of the schedule days, in the chosen clock).

#include "core/Convert.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "files/AtomicFile.h"

#include <cmath>
#include <exception>
#include <string>

namespace quav {

namespace {

constexpr std::size_t DetailsWidth = 100;
constexpr const char *LineEnd = "\r\n";

// Date and time as the details text shows them. Fixed forms rather than the
// host's regional settings, so that a file reads the same wherever it was
// written.
constexpr const char *DayNameFormat = "ddd";
constexpr const char *ShortDateFormat = "MM/dd/yyyy";
constexpr const char *ShortTimeFormat = "hh:mm";

// A details line: 100 blanks; each value goes in from its column (counted
// from 1), cut at the end of the line; later values overwrite earlier ones.
class FixedLine
{
public:
    FixedLine() : m_text(DetailsWidth, ' ') {}
    void place(std::size_t column, const std::string &value)
    {
        for (std::size_t i = 0; i < value.size() && column - 1 + i < DetailsWidth; ++i)
            m_text[column - 1 + i] = value[i];
    }
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
};

void reportWriteError(AppState &app, const std::string &path, const std::string &reason)
{
    app.ui.message("Error writing file " + PathText(path) + "\r\n" + reason);
}

// The main window's busy pointer for the length of a scope.
class BusyPointer
{
public:
    explicit BusyPointer(platform::Platform &ui) : m_ui(ui) { m_ui.setBusy(true); }
    ~BusyPointer() { m_ui.setBusy(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    platform::Platform &m_ui;
};

} // namespace

bool Schedule::SaveDetails(const std::string &path)
{
    try {
        files::AtomicFile out(path);
        FixedLine head;
        head.place(1, "Epoch");
        head.place(7, "Day_Date_Time");
        head.place(30, "Effect");
        head.place(48, "Sleep");
        head.place(54, "Work");
        head.place(59, "Reservoir");
        head.place(69, "Acrophase");
        head.place(79, "Lat");
        head.place(87, "Lon");
        head.place(95, "Light");
        out.write(head.text());
        out.write(LineEnd);

        const ZonesKept zones(*this);
        for (std::int32_t m = 1; m <= MaxE; ++m) {
            FixedLine line;
            line.place(1, std::to_string(m));
            std::int32_t at = m;
            const DateTime d = EpochToDate(at);
            std::string when = FormatDateTime(d, DayNameFormat) + "_" +
                               FormatDateTime(d, ShortDateFormat) + "_" +
                               FormatDateTime(d, ShortTimeFormat);
            if (m_app.TimeBase == 0)
                when += GetDST(m);
            line.place(7, when);
            // A value the schedule does not hold (no model run yet, no track)
            // leaves its columns blank.
            if (Effectiveness.contains(m))
                line.place(30, FormatNumber(Effectiveness[m], "000.000"));
            const std::int16_t flags = Status.valueAt(m);
            line.place(48, (flags & Flag::Asleep) ? "1" : "0");
            line.place(54, (flags & Flag::Work) ? "1" : "0");
            if (Reservoir.contains(m))
                line.place(59, FormatNumber(Reservoir[m], "0000.000"));
            if (Acrophase.contains(m))
                line.place(69, FormatNumber(Acrophase[m], "00.000"));
            if (m >= FirstMinute) {
                if (LatTrack.contains(m))
                    line.place(79, FormatNumber(LatTrack[m], "00.000"));
                if (LonTrack.contains(m))
                    line.place(87, FormatNumber(LonTrack[m], "000.000"));
                const int light = !(flags & Flag::Light) ? 0 : (flags & Flag::Daylight) ? 2 : 1;
                line.place(95, std::to_string(light));
            }
            out.write(line.text());
            out.write(LineEnd);
        }
        out.commit();
    } catch (const std::exception &e) {
        reportWriteError(m_app, path, e.what());
        return false;
    }
    PublicStuff::SetCurrentDirectory(m_app, path);
    return true;
}

bool Schedule::SaveAscii()
{
    platform::FileDialogRequest request;
    request.title = "Save ASCII file";
    request.fileName = RTrim(Header.Name.text()) + ".txt";
    request.filter = "Text files|*.txt";
    request.initialDir = PublicStuff::StartFolder(m_app);
    request.confirmOverwrite = true;
    const platform::FileDialogResult answer = m_app.ui.saveFile(request);
    if (!answer.accepted || answer.paths.empty())
        return false; // cancelled: nothing to say
    const std::string path = answer.paths.front();

    try {
        BusyPointer busy(m_app.ui);
        files::AtomicFile out(path);
        const std::int16_t timeBase = m_app.TimeBase;
        // In base time every line carries the schedule's starting DST mark.
        const std::string startMark = GetDST(FirstMinute);
        const ZonesKept zones(*this);
        for (std::int32_t m = FirstMinute; m <= MaxE; ++m) {
            std::string line = " " + std::to_string((m - FirstMinute) / 1440) + " ";
            std::int32_t at = m;
            line += EpochToTime(at);
            switch (timeBase) {
            case 0:
                line += startMark;
                break;
            case 1:
                line += GetDST(m);
                break;
            case 2:
                line += "z";
                break;
            default:
                break;
            }
            const std::int16_t flags = Status[m];
            line += (flags & Flag::Asleep) ? " S" : " A";
            line += (flags & Flag::Work) ? " W" : " 0";
            line += "   " + FormatNumber(Effectiveness[m], "0.00");
            if (m_app.RightAxisCurve == 3) {
                line += "  " + FormatNumber(Reservoir[m], "0.00");
            } else if (m_app.RightAxisCurve == 4) {
                // The acrophase as a time of day: whole days above 24 h are
                // taken off (a drifted value cannot stall the export), a
                // negative value gets one day added.
                float a = Acrophase[m];
                if (a > 24) {
                    a = std::fmod(a, 24.0f);
                    if (a == 0)
                        a = 24;
                }
                if (a < 0)
                    a += 24;
                line += "  " + FormatNumber(a, "0.00");
            }
            line += "  " + FormatNumber(SleepIntensity[m], "0.00");
            line += LineEnd;
            out.write(line);
        }
        out.commit();
    } catch (const std::exception &e) {
        reportWriteError(m_app, path, e.what());
        return false;
    }
    PublicStuff::SetCurrentDirectory(m_app, path);
    return true;
}

} // namespace quav
