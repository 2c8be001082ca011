#include "core/Locations.h"

#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/PublicStuff.h"
#include "core/RegularFile.h"
#include "core/TextOrder.h"
#include "core/Utf8Text.h"
#include "files/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quav {

namespace fs = std::filesystem;

namespace {

std::string sharedFile(AppState &app, const std::string &fileName)
{
    return PublicStuff::GetUserDataDirectory(app) + "/" + fileName;
}

// The lines of a text file without their CR LF (or LF) ends. Only a regular
// file is read, and it is opened without waiting, so that a pipe put where a
// location file belongs cannot hold the program up.
bool readLines(const std::string &path, std::vector<std::string> &lines)
{
    std::string bytes;
    if (!ReadRegularFile(path, bytes))
        return false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        auto end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return true;
}

// The number at the start of a coordinate or zulu field: blanks passed over,
// a sign, digits with one decimal point, an exponent only when digits follow
// it (so the "E" of "07703E" is a hemisphere, not an exponent).
float leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool digits = false;
    bool point = false;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
        ++i;
    }
    if (!digits)
        return 0;
    if (i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                exponent += text[j++];
            number += exponent;
        }
    }
    // The number text is already cut to digits, point and exponent, so the
    // locale-independent reader gives the same value whatever the host's locale.
    return static_cast<float>(Val(number));
}

// DDMM or DDDMM with a hemisphere letter anywhere in the field.
double coordinateField(const std::string &field, char negativeHemisphere)
{
    const float v = leadingNumber(field);
    const float degrees = std::trunc(v / 100.0f);
    const std::int32_t whole = CLng(static_cast<double>(v)); // throws on overflow
    const float minutes = static_cast<float>(whole % 100);
    float value = degrees + minutes / 60.0f;
    if (field.find(negativeHemisphere) != std::string::npos)
        value = -value;
    return static_cast<double>(value);
}

// A row's code as the search by code alone reads it (blanks on both sides
// dropped), and as the searches by place read it (blanks after it dropped).
std::string codeTrimmed(const LocationRecord &row)
{
    return Trim(row.Code.text());
}

std::string codeRightTrimmed(const LocationRecord &row)
{
    return RTrim(row.Code.text());
}

// A code as a location file holds it: each letter its code page lacks as
// its nearest letter there ("ŁDZ" as "LDZ"), as the row added for the code
// is written.
std::string fileCode(std::string_view code)
{
    return AllAscii(code) ? std::string(code) : NearestLatin1252Text(code);
}

// Whether a row of a table holds the code looked up. A table with a row
// whose code is the code exactly is searched for the code exactly: "LDZ"
// finds the row of LDZ and never one of "ŁDZ", whichever comes first. A
// table without one is searched in file form, so that a code of any
// letters finds the row added for it ("ŁDZ" the row "LDZ").
class CodeInTable
{
public:
    using RowCode = std::string (*)(const LocationRecord &);

    CodeInTable(const std::vector<LocationRecord> &rows, int count, const std::string &code,
                RowCode rowCode)
        : m_code(code)
        , m_rowCode(rowCode)
    {
        const auto end = rows.begin() + std::clamp<int>(count, 0, static_cast<int>(rows.size()));
        m_exact = std::any_of(rows.begin(), end,
                              [&](const LocationRecord &row) { return rowCode(row) == code; });
        if (!m_exact)
            m_code = fileCode(code);
    }

    bool operator()(const LocationRecord &row) const
    {
        const std::string code = m_rowCode(row);
        return m_exact ? code == m_code : fileCode(code) == m_code;
    }

private:
    std::string m_code;
    RowCode m_rowCode;
    bool m_exact = false;
};

// A city code has three characters (not bytes: a letter may take two);
// any other length is a base's.
bool cityCode(std::string_view code)
{
    return CharacterCount(code) == 3;
}

// A comment line of a location file, which starts with "*".
bool commentLine(std::string_view line)
{
    return !line.empty() && line.front() == '*';
}

bool within(const LocationRecord &row, double lat, double lon)
{
    const float tolerance = static_cast<float>(10.0 / 60.0);
    const float dLat = std::fabs(static_cast<float>(row.Lat - lat));
    const float dLon = std::fabs(static_cast<float>(row.Lon - lon));
    return dLat <= tolerance && dLon <= tolerance;
}

void takeRow(LocationRecord &current, const LocationRecord &row)
{
    current.Name = row.Name;
    current.Code = row.Code;
    current.ZuluDelta = row.ZuluDelta;
}

// The same for a row found by its code: the place keeps the code it was
// looked up by, which the row holds in file form (a schedule file keeps
// "ŁDZ" where the location file has "LDZ").
void takeRowOfCode(LocationRecord &current, const LocationRecord &row, const std::string &code)
{
    takeRow(current, row);
    current.Code = code;
}

// A typed place name must stay one field of one row.
std::string cleanPlaceName(std::string name)
{
    for (char &c : name)
        if (c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return Trim(name);
}

// The name the user gives a code no table knows. The name goes into a
// location file and the schedules' texts, so a typed character those files
// cannot keep is refused and the name asked for again; the code the box is
// preset to came from a file and is taken as it stands.
std::string askPlaceName(AppState &app, const std::string &code)
{
    std::string preset = code;
    for (;;) {
        const std::optional<std::string> answer = app.ui.input(
            "Enter a location name for code " + code + " (optional)", "Location", preset);
        const std::string typed = answer ? *answer : std::string();
        const std::string problem = Latin1252TypedProblem(typed, code, "a location file");
        if (problem.empty())
            return typed;
        app.ui.beep();
        app.ui.message(problem, "Location", platform::Buttons::OK, platform::Icon::Exclamation);
        preset = typed;
    }
}

std::string coordinateText(double value, int degreeDigits, char positive, char negative)
{
    const double a = std::fabs(value);
    const double degrees = std::trunc(a);
    const double fraction = RoundHalfEven(a - degrees, 2);
    const long minutes = static_cast<long>(RoundHalfEven(fraction * 60));
    std::string d = std::to_string(static_cast<long>(degrees));
    while (static_cast<int>(d.size()) < degreeDigits)
        d.insert(d.begin(), '0');
    std::string m = std::to_string(minutes);
    if (m.size() < 2)
        m.insert(m.begin(), '0');
    return d + m + (value >= 0 ? positive : negative);
}

} // namespace

void CheckSharedData(AppState &app)
{
    const std::string dir = PublicStuff::GetUserDataDirectory(app);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        try {
            PublicStuff::MakeUserDataDirectory(app);
        } catch (const std::exception &) {
            // The copies below fail and say so.
        }
    }
    for (const char *name : {"cities.txt", "bases.txt"}) {
        const fs::path target = fs::path(dir) / name;
        if (fs::exists(target, ec))
            continue;
        const fs::path source = fs::path(app.programFolder) / name;
        bool copied = false;
        try {
            std::ifstream in(source, std::ios::binary);
            if (in) {
                const std::string bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                if (!in.bad()) {
                    files::WriteFileAtomically(target.string(), bytes);
                    copied = true;
                }
            }
        } catch (const std::exception &) {
            copied = false;
        }
        if (!copied) {
            app.ui.message("FileCopy of Cities.txt or Bases.txt failed");
            return;
        }
    }
}

std::int16_t ReadLocFile(AppState &app, const std::string &fileName)
{
    const std::string path = sharedFile(app, fileName);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        app.ui.message("File " + fileName + " not found");
        return 0;
    }
    app.ui.processEvents();

    std::vector<LocationRecord> rows;
    try {
        std::vector<std::string> lines;
        readLines(path, lines);
        for (const std::string &bytes : lines) {
            // A text file: a line is UTF-8 where its bytes are (as a text
            // editor or an earlier build wrote it), else code page 1252, as
            // the rows this program adds are.
            const std::string raw = DecodeText(bytes);
            if (commentLine(raw))
                continue;
            if (raw.find("Zulu_offset") != std::string::npos)
                continue;
            const std::string cut = raw.substr(0, raw.find('\0'));
            if (RTrim(cut).empty())
                continue;
            if (rows.size() >= 32767)
                break;

            VbArray<std::string> fields(1, 5);
            const int n = PublicStuff::SplitFields(ToUpper(raw), fields);
            LocationRecord row;
            row.Name = n >= 1 ? fields[1] : std::string();
            row.Code = n >= 2 ? fields[2] : std::string();
            row.Lat = n >= 3 ? coordinateField(fields[3], 'S') : 0.0;
            row.Lon = n >= 4 ? coordinateField(fields[4], 'W') : 0.0;
            row.ZuluDelta = n >= 5 ? leadingNumber(fields[5]) : 0.0f;
            // A row placed off the globe, or in a zone no place has (or one
            // a schedule cannot keep), is a damaged row: it is left out.
            if (!PublicStuff::OnTheGlobe(row.Lat, row.Lon) || !PublicStuff::ZoneKept(row.ZuluDelta))
                continue;
            rows.push_back(row);
        }
    } catch (const std::exception &) {
        // A row that cannot be read ends the reading; the rows before it count.
    }

    if (rows.empty())
        return 0;
    const std::string prefix = ToLower(fileName.substr(0, 3));
    if (prefix == "cit")
        app.CityTable = rows;
    else if (prefix == "bas")
        app.BaseTable = rows;
    return static_cast<std::int16_t>(rows.size());
}

namespace PublicStuff {

std::string GetLocationName(AppState &app)
{
    return LookUpPlace(app, app.CurrentLocation, app.FromConverter);
}

std::string LookUpPlace(AppState &app, LocationRecord &cur, bool fromConverter)
{
    std::string text;
    try {
        const std::string code = Trim(cur.Code.text());
        cur.Code = code;
        if (fromConverter && code.empty())
            return {};
        cur.Name = std::string();
        // Lengths in characters.
        const bool fourCharacters = CharacterCount(code) == 4;

        bool done = false;
        if (fromConverter) {
            const std::vector<LocationRecord> &table =
                fourCharacters ? app.BaseTable : app.CityTable;
            const std::int16_t count = fourCharacters ? app.BaseCount : app.CityCount;
            const CodeInTable holdsCode(table, count, code, codeTrimmed);
            for (std::int16_t i = 0; i < count && i < static_cast<int>(table.size()); ++i) {
                if (holdsCode(table[i])) {
                    takeRowOfCode(cur, table[i], code);
                    text = Trim(table[i].Name.text()) + " - " + code;
                    done = true;
                    break;
                }
            }
            if (!done && !OnTheGlobe(cur.Lat, cur.Lon)) {
                // A damaged position is neither named nor added to a file.
                return {};
            }
            if (!done) {
                const std::string typed = askPlaceName(app, code);
                if (typed.empty() || typed == code)
                    cur.Name = "?" + code;
                else
                    cur.Name = cleanPlaceName(typed);
                AddLocationToFile(app, cur);
                app.ui.processEvents();
                text = Trim(cur.Name.text()) + " - " + code;
                done = true;
            }
        }

        bool searchBases = true;
        if (!done && !fourCharacters && app.CityCount > 0) {
            const std::vector<LocationRecord> &cities = app.CityTable;
            const int count = std::min<int>(app.CityCount, static_cast<int>(cities.size()));
            int found = -1;
            bool byCode = false;
            const CodeInTable holdsCode(cities, count, code, codeRightTrimmed);
            if (!code.empty())
                for (int i = 0; i < count && found < 0; ++i)
                    if (holdsCode(cities[i]) && within(cities[i], cur.Lat, cur.Lon)) {
                        found = i;
                        byCode = true;
                    }
            if (found < 0)
                for (int i = 0; i < count && found < 0; ++i)
                    if (within(cities[i], cur.Lat, cur.Lon))
                        found = i;
            if (found >= 0) {
                if (byCode)
                    takeRowOfCode(cur, cities[found], code);
                else
                    takeRow(cur, cities[found]);
                text = Trim(cities[found].Name.text()) + " - " + Trim(cur.Code.text());
                done = true;
            } else if (app.LocListChoice == 0) {
                text = Trim(cur.Name.text()) + " - " + code;
                done = true;
                searchBases = false;
            }
        }

        if (!done && searchBases) {
            if (app.BaseCount == 0) {
                text.clear();
            } else {
                const std::vector<LocationRecord> &bases = app.BaseTable;
                const int count = std::min<int>(app.BaseCount, static_cast<int>(bases.size()));
                int found = -1;
                bool byCode = false;
                const CodeInTable holdsCode(bases, count, code, codeRightTrimmed);
                for (int i = 0; i < count && found < 0; ++i) {
                    byCode = holdsCode(bases[i]);
                    if (byCode || within(bases[i], cur.Lat, cur.Lon))
                        found = i;
                }
                if (found >= 0) {
                    if (byCode)
                        takeRowOfCode(cur, bases[found], code);
                    else
                        takeRow(cur, bases[found]);
                    text = RTrim(bases[found].Name.text()) + " - " + RTrim(cur.Code.text());
                } else if (app.LocListChoice == 1) {
                    text = Trim(cur.Name.text()) + " - " + code;
                } else {
                    text.clear();
                }
            }
        }

        if (std::fabs(cur.ZuluDelta) > 49)
            cur.ZuluDelta /= 100;
    } catch (const std::exception &) {
        // The lookup never fails its caller: what was found so far stands.
    }
    return text;
}

std::string LocationFileRow(const LocationRecord &place)
{
    return RTrim(place.Name.text()) + "," + Trim(place.Code.text()) + "," +
           coordinateText(place.Lat, 2, 'N', 'S') + "," + coordinateText(place.Lon, 3, 'E', 'W') +
           "," + GeneralText(place.ZuluDelta);
}

void AddLocationToFile(AppState &app)
{
    AddLocationToFile(app, app.CurrentLocation);
}

std::string PlaceCodeAt(const AppState &app, const std::string &code, double lat, double lon)
{
    const std::string c = Trim(code);
    if (c.empty())
        return c;
    const int count = std::min<int>(app.BaseCount, static_cast<int>(app.BaseTable.size()));
    const CodeInTable holdsCode(app.BaseTable, count, c, codeRightTrimmed);
    for (int i = 0; i < count; ++i)
        if (holdsCode(app.BaseTable[i]))
            return within(app.BaseTable[i], lat, lon) ? c : std::string();
    return c;
}

void AddLocationToFile(AppState &app, LocationRecord &cur)
{
    // A row off the globe, or in a zone no place has, would only be left out
    // when the file is read again.
    if (!OnTheGlobe(cur.Lat, cur.Lon))
        throw std::runtime_error("The position lies outside 90 degrees of latitude or 180 degrees "
                                 "of longitude; it is not added.");
    if (!ZoneOnTheGlobe(cur.ZuluDelta))
        throw std::runtime_error("The zulu delta lies more than 14 hours from Zulu time; the place "
                                 "is not added.");
    if (!ZoneKept(cur.ZuluDelta))
        throw std::runtime_error("The zulu delta of " +
                                 GeneralText(StoredZuluHours(cur.ZuluDelta)) +
                                 " hours lies less than half an hour from Zulu time without being "
                                 "0; the place is not added.");
    const std::string code = Trim(cur.Code.text());
    cur.Code = code;
    const bool city = cityCode(code);
    const std::string fileName = city ? "cities.txt" : "bases.txt";
    const std::string path = sharedFile(app, fileName);
    // Refused before anything opens it: neither read nor written.
    files::RefuseUnsuitableTarget(path);

    std::vector<std::string> lines;
    if (!readLines(path, lines) || lines.empty())
        throw std::runtime_error("Cannot read " + path);
    const std::string header = lines.front();
    // The comment lines stay at the top, under the header, in their order:
    // they describe the file. Only the other lines are sorted.
    std::vector<std::string> comments;
    std::vector<std::string> rows;
    for (auto line = lines.begin() + 1; line != lines.end(); ++line)
        (commentLine(*line) ? comments : rows).push_back(*line);

    LocationRecord place = cur;
    place.Name = cleanPlaceName(cur.Name.text());
    // The new row in code page 1252, a character it has no byte for as its
    // nearest letter (a code or name from a schedule file may hold any);
    // the lookup compares codes in that form, so it finds this row. The
    // rows already there keep their bytes (a row in UTF-8 still reads as
    // UTF-8).
    std::string row = EncodeLatin1252Nearest(LocationFileRow(place));
    // 1252 bytes that are also well-formed UTF-8 ("CAFÉ…" is C9 85) would
    // read back as other letters: such a row holds the same letters in
    // UTF-8.
    if (DecodeText(row) != DecodeLatin1252(row))
        row = DecodeLatin1252(row);
    rows.push_back(std::move(row));
    // Ordered by the rows' texts, whichever code page holds them, in the
    // program's one order of texts.
    SortInTextOrder(rows, [](const std::string &r) { return DecodeText(r); });

    std::string bytes = header + "\r\n";
    for (const std::string &line : comments)
        bytes += line + "\r\n";
    for (const std::string &row : rows)
        bytes += row + "\r\n";
    files::WriteFileAtomically(path, bytes);

    app.ui.processEvents();
    if (city)
        app.CityCount = ReadLocFile(app, "cities.txt");
    else
        app.BaseCount = ReadLocFile(app, "bases.txt");
}

void DegreesToDM(double value, bool isLatitude, std::string &degrees, std::string &minutes,
                 std::string &hemisphere)
{
    // Any value gives a text: no whole-degree count can overflow, and a value
    // that is not a number reads as 0.
    const double a = std::isfinite(value) ? std::min(std::fabs(value), 1e15) : 0.0;
    long long d = static_cast<long long>(std::trunc(a));
    const float m = static_cast<float>(a - static_cast<double>(d)) * 60.0f;
    long whole = static_cast<long>(std::floor(static_cast<double>(m) + 0.5));
    // 59.5 minutes and more round to a whole degree: 11.9999 reads 12 0,
    // never 11 60 (which the location dialog would refuse to take back).
    if (whole >= 60) {
        whole -= 60;
        ++d;
    }
    degrees = std::to_string(d);
    minutes = std::to_string(whole);
    if (isLatitude)
        hemisphere = value >= 0 ? "N" : "S";
    else
        hemisphere = value >= 0 ? "E" : "W";
}

bool LatitudeOnTheGlobe(double lat)
{
    return std::isfinite(lat) && std::fabs(lat) <= 90;
}

bool LongitudeOnTheGlobe(double lon)
{
    return std::isfinite(lon) && std::fabs(lon) <= 180;
}

bool OnTheGlobe(double lat, double lon)
{
    return LatitudeOnTheGlobe(lat) && LongitudeOnTheGlobe(lon);
}

double StoredZuluHours(double stored)
{
    return std::fabs(stored) > 49 ? stored / 100 : stored;
}

bool ZoneOnTheGlobe(double stored)
{
    return std::isfinite(stored) && std::fabs(StoredZuluHours(stored)) <= MostZuluHours;
}

bool ZoneHoursKept(double hours)
{
    if (!std::isfinite(hours) || std::fabs(hours) > MostZuluHours)
        return false;
    return hours == std::floor(hours) || std::fabs(hours) >= 0.5;
}

bool ZoneKept(double stored)
{
    return std::isfinite(stored) && ZoneHoursKept(StoredZuluHours(stored));
}

namespace {

// What a text typed as a zone holds.
enum class ZoneForm { Empty, NotANumber, TooManyDecimals, Number };

ZoneForm typedZoneForm(const std::string &typed)
{
    const std::string t = Trim(typed);
    if (t.empty())
        return ZoneForm::Empty;
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    const auto digitsFrom = [&t](std::size_t &at) {
        const std::size_t from = at;
        while (at < t.size() && t[at] >= '0' && t[at] <= '9')
            ++at;
        return at - from;
    };
    const std::size_t whole = digitsFrom(i);
    std::size_t decimals = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        decimals = digitsFrom(i);
    }
    if (i != t.size() || whole + decimals == 0)
        return ZoneForm::NotANumber;
    return decimals > 2 ? ZoneForm::TooManyDecimals : ZoneForm::Number;
}

} // namespace

std::string ZoneTypedProblem(const std::string &typed)
{
    const std::string takes = "it takes hours from -14 to 14, either whole or at least half an "
                              "hour from Zulu time (0.5 or more, -0.5 or less)";
    const std::string written = ", written with a point and at most two decimals, such as 5.5 or "
                                "-3.75.";
    const std::string quoted = "Zulu Delta (hours) \"" + typed + "\"";
    switch (typedZoneForm(typed)) {
    case ZoneForm::Empty:
        return "Zulu Delta (hours) is empty: " + takes + written;
    case ZoneForm::NotANumber:
        return quoted + " is not a number of hours: " + takes + written;
    case ZoneForm::TooManyDecimals:
        return quoted + " has more than two decimals: " + takes + written;
    case ZoneForm::Number:
        break;
    }
    if (ZoneHoursKept(Val(typed)))
        return {};
    return quoted + " cannot be used: " + takes + ".";
}

float StoredZoneTyped(const std::string &typed)
{
    const double hours = Val(typed);
    // Hundredths are rounded, not cut: 5.55 hours is 554.99... hundredths
    // in binary.
    const double stored = typed.find('.') != std::string::npos ? RoundHalfEven(hours * 100) : hours;
    return stored == 0 ? 0.0f : static_cast<float>(stored);
}

std::string ZoneText(double stored)
{
    return GeneralText(RoundHalfEven(StoredZuluHours(stored) * 100) / 100);
}

std::string ProposedZoneText(double lon)
{
    const std::string text = FormatNumber(lon / 15, "0.0");
    const double hours = Val(text);
    if (ZoneHoursKept(hours))
        return text;
    if (!(std::fabs(hours) >= 0.25))
        return "0.0";
    return hours < 0 ? "-0.5" : "0.5";
}

std::string DegreesMinutesText(double value, bool isLatitude)
{
    std::string d, m, h;
    DegreesToDM(value, isLatitude, d, m, h);
    return d + DegreeSign + " " + m + "' " + h;
}

} // namespace PublicStuff

} // namespace quav
