/*
 * Turns a UserParameters value into XML text and back, and finds or creates the folder that text
 * is stored in. For writing, Writer builds the whole text in memory and WriteFileAtomically then
 * puts it on disk. For reading, pugixml parses the bytes and Reader copies value by value over a
 * struct that already holds usable values, so a refused value leaves the earlier one standing.
 * Both directions name groups and keys by plain strings, so a key renamed on one side must be
 * renamed on the other. Keys belong to the group named last, so group() has to come before them.
 */
#include "core/UserSettings.h"

#include "core/AutoSleepRanges.h"
#include "core/Convert.h"
#include "core/Locations.h"
#include "core/PathText.h"
#include "core/SettingsText.h"
#include "core/Utf8Text.h"
#include "files/AtomicFile.h"
#include "platform/Platform.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <system_error>
#include <vector>

#include <cerrno>
#include <sys/stat.h>

namespace quav {

namespace fs = std::filesystem;

namespace {

const char *const CRLF = "\r\n";
// The file is a few kilobytes; anything far larger is not ours.
constexpr std::uintmax_t MaxSettingsFileSize = 4 * 1024 * 1024;

// std::to_chars ignores the locale, so the decimal point is a point everywhere and leadingNumber
// can read it back. The 64 bytes are ample for the 7 or 15 digits asked for here.
std::string realText(double value, int digits)
{
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string s(buf, res.ptr);
    // Negative zero prints with its sign; a tiny negative number prints with an exponent instead
    // and is not affected.
    if (s == "-0")
        s = "0";
    return s;
}

std::string singleText(float value)
{
    // Seven digits hide the noise of widening a float: 0.1f becomes 0.10000000149 as a double, but
    // is written as 0.1.
    return realText(static_cast<double>(value), 7);
}
std::string doubleText(double value)
{
    // Fifteen digits give a decimal such as 41.98 back as typed; more could show its binary
    // rounding error.
    return realText(value, 15);
}
std::string boolText(bool value)
{
    return value ? "True" : "False";
}
std::string intText(long value)
{
    return std::to_string(value);
}

// Builds the text front to back. At most one group is open at a time, and m_group holds its name.
class Writer
{
public:
    void group(const char *name)
    {
        // Starting a group ends the one before it, so callers do not close groups themselves.
        closeGroup();
        m_out += CRLF;
        m_out += '\t';
        m_out += '<';
        m_out += name;
        m_out += '>';
        m_group = name;
    }
    void key(const char *name, const std::string &value)
    {
        m_out += CRLF;
        m_out += "\t\t<";
        m_out += name;
        // An empty value still gets an element. Reader::text finds it and yields an empty text,
        // which replaces a default, whereas a missing key would keep it.
        if (value.empty()) {
            m_out += "/>";
            return;
        }
        m_out += '>';
        m_out += SettingsElementText(value);
        m_out += "</";
        m_out += name;
        m_out += '>';
    }
    // A file path is kept only as it is: one the file cannot hold is not
    // kept at all rather than kept as another path.
    void pathKey(const char *name, const std::string &value)
    {
        key(name, SettingsCanHold(value) ? value : std::string());
    }
    std::string finish()
    {
        // The last group has no successor to close it. The text is moved out below, so this is the
        // final call on a Writer.
        closeGroup();
        m_out += CRLF;
        return std::move(m_out);
    }
    // Set directly by the caller before the first group, to hold the XML declaration and the
    // root's opening tag.
    std::string m_out;

private:
    void closeGroup()
    {
        // No group is open before the first call of group().
        if (m_group.empty())
            return;
        m_out += CRLF;
        m_out += "\t</";
        m_out += m_group;
        m_out += '>';
        m_group.clear();
    }
    std::string m_group;
};

std::string trimmed(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    // The index of the last character kept, hence the + 1 below: for " ORD " b is 1 and e is 3,
    // giving three characters.
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The leading number of a text (blanks passed over, then an optional sign,
// digits, one point and an exponent). `whole` asks that nothing but blanks follows it.
bool leadingNumber(const std::string &raw, bool whole, double &out)
{
    const std::string s = trimmed(raw);
    if (s.empty())
        return false;
    const char *first = s.data();
    const char *last = s.data() + s.size();
    // std::from_chars refuses a leading plus sign.
    if (*first == '+')
        ++first;
    // from_chars does not take a leading point without a digit before it.
    std::string fixed;
    if (first != last &&
        (*first == '.' || (*first == '-' && first + 1 != last && first[1] == '.'))) {
        // Copied from `first`, so a dropped plus stays dropped: "+.5" becomes "0.5" and "-.5"
        // becomes "-0.5". Both pointers must then move to the new text.
        fixed = std::string(first, last);
        fixed.insert(fixed[0] == '-' ? 1 : 0, "0");
        first = fixed.data();
        last = fixed.data() + fixed.size();
    }
    double v = 0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    // std::from_chars also accepts "inf" and "nan". A NaN compares false with both limits and
    // would pass the range test in real(). A number too large for a double sets res.ec.
    if (res.ec != std::errc() || !std::isfinite(v))
        return false;
    // With "12abc" a caller asking for the whole text is refused, while the others get 12.
    if (whole && res.ptr != last)
        return false;
    out = v;
    return true;
}

// Looks up one key at a time in the current group. Each method leaves `out` alone when the key is
// missing or its text is refused, so the caller's value acts as the default.
class Reader
{
public:
    explicit Reader(const pugi::xml_document &doc) : m_doc(doc) {}

    void group(const char *name) { m_group = name; }

    bool text(const char *key, std::string &out)
    {
        const std::string path = "//UserParameters/" + m_group + "/" + key;
        pugi::xpath_node node;
        try {
            // Gives the first match in document order, so of duplicate keys the first counts.
            node = m_doc.select_node(path.c_str());
        } catch (const pugi::xpath_exception &) {
            // A name that makes an invalid XPath expression is treated like a missing key.
            return false;
        }
        if (!node.node())
            return false;
        out = node.node().text().get();
        return true;
    }

    void boolean(const char *key, bool &out)
    {
        std::string s;
        if (!text(key, s))
            return;
        s = trimmed(s);
        // The words are tried first, then a number, where anything but zero is true: "-1" gives
        // true, "0" gives false, and "yes" changes nothing.
        double v = 0;
        if (EqualsNoCase(s, "True"))
            out = true;
        else if (EqualsNoCase(s, "False"))
            out = false;
        else if (leadingNumber(s, true, v))
            out = v != 0;
    }

    // A whole number within [lo, hi], or one of the allowed values.
    void integer(const char *key, std::int16_t &out, long lo, long hi)
    {
        double v = 0;
        std::string s;
        if (!text(key, s) || !leadingNumber(s, true, v))
            return;
        const double r = std::nearbyint(v); // to the even neighbour, as stored integers are
        // Tested after rounding: with hi at 3, a text of 3.4 is taken as 3, while 3.5 rounds to 4
        // and is refused. The limits passed in this file all fit std::int16_t, so the cast cannot
        // overflow.
        if (r < lo || r > hi)
            return;
        out = static_cast<std::int16_t>(r);
    }
    void oneOf(const char *key, std::int16_t &out, std::initializer_list<int> allowed)
    {
        // Starts from the present value, so a missing key changes nothing. A number outside the
        // list, such as 25 for doScaleMinimum, matches no entry and is dropped.
        std::int16_t v = out;
        integer(key, v, -32768, 32767);
        for (int a : allowed)
            if (a == v) {
                out = v;
                return;
            }
    }

    template <typename T> void real(const char *key, T &out, double lo, double hi)
    {
        double v = 0;
        std::string s;
        // Text after the number is tolerated here, unlike in integer(): "90%" reads as 90.
        if (!text(key, s) || !leadingNumber(s, false, v))
            return;
        if (v < lo || v > hi)
            return;
        out = static_cast<T>(v);
    }

    void string(const char *key, std::string &out, std::size_t maxLength = 260)
    {
        std::string s;
        if (!text(key, s))
            return;
        // Cut by characters: a letter may take more than one byte.
        out = std::string(LeftCharacters(s, maxLength));
    }

    // An automatic-sleep text is taken only when its box can use it, as the
    // dialog's OK would take it.
    void autoSleep(const char *key, std::string &out, AutoSleepBox box)
    {
        // Works on a copy, cut to ten characters before the check, so that what is checked is
        // exactly what is stored.
        std::string s = out;
        string(key, s, 10);
        if (AutoSleepTextError(box, s).empty())
            out = s;
    }

private:
    // Held by reference: the document must outlive the Reader.
    const pugi::xml_document &m_doc;
    std::string m_group;
};

std::string envValue(const std::function<std::string(const char *)> &env, const char *name)
{
    // A function supplied by the caller replaces the real environment altogether.
    if (env)
        return env(name);
    // std::getenv returns null for an unset variable, which std::string must not be built from.
    // Unset and empty thus look alike to the caller.
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Creates `path` and every missing folder above it, each readable by its
// owner only (mode 0700).
void makePrivateFolders(const std::string &path)
{
    std::vector<std::string> missing;
    // Walks upwards until a folder exists, the root is reached or a relative path runs out,
    // collecting the innermost folder first.
    for (fs::path p = fs::path(path).lexically_normal(); !p.empty() && p != p.parent_path();
         p = p.parent_path()) {
        std::error_code ec;
        if (fs::exists(p, ec))
            break;
        missing.push_back(p.string());
    }
    // Made in reverse, since mkdir needs the parent to exist. EEXIST is accepted because another
    // process may have made the folder meanwhile. Other failures end the loop silently; the caller
    // tests for the folder again.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return;
}

bool isDirectory(const std::string &path)
{
    // With an error code the test does not throw on file system errors; a path that cannot be
    // examined counts as no directory.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace

UserParameters DefaultUserParameters(const std::string &startFolder)
{
    // The other fields get their defaults from the initialisers in the struct.
    UserParameters p;
    // The current directory is a folder with its separator: file names are
    // appended to it as they are.
    p.DataPath = startFolder;
    // Either kind of slash counts as a separator already present.
    if (p.DataPath.empty() || (p.DataPath.back() != '/' && p.DataPath.back() != '\\'))
        p.DataPath += '/';
    return p;
}

std::string SetUserDataDirectory(platform::Platform &ui,
                                 const std::function<std::string(const char *)> &env)
{
    std::string base = envValue(env, "LOCALAPPDATA");
    if (base.empty())
        base = envValue(env, "XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::string home = envValue(env, "HOME");
        base = (home.empty() ? std::string(".") : home) + "/.config";
    }
    // Trailing slashes go before the subfolder is appended, but a lone "/" is kept: "/cfg//"
    // becomes "/cfg".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string path = base + "/Brenvik/QUAV";
    if (!isDirectory(path)) {
        // A missing base folder of the user's settings is the program's to
        // create, private to the user; only one that cannot be made (a
        // plain file in the way, no permission) is left to the user.
        if (!isDirectory(base))
            makePrivateFolders(base);
        if (!isDirectory(base))
            ui.message("Please create the directory <" + base + "> before clicking on OK");
        // Tried even after the message, since the user may have made the base folder by then. The
        // error code is not looked at; the directory test that follows decides.
        std::error_code ec;
        fs::create_directories(path, ec);
    }
    if (!isDirectory(path))
        ui.message("Failed to create directory: <" + PathText(path) + ">");
    return path;
}

std::string UserParametersPath(const std::string &settingsDirectory)
{
    return settingsDirectory + "/userParameters.xml";
}

std::string UserParametersXml(const UserParameters &p)
{
    Writer w;
    // The root element is opened here and closed by hand at the end, because Writer handles groups
    // and keys but not the root.
    w.m_out = "<?xml version='1.0'?>\r\n"
              "<?xml-stylesheet type='text/xml' href='test.xsl'?>\r\n"
              "<!--User parameters for QUAV-->\r\n"
              "<UserParameters created=\"using dom\">";
    w.group("DisplayOptions");
    w.key("doDashOn", boolText(p.doDashOn));
    w.key("doTimeBase", intText(p.doTimeBase));
    w.key("doRightScale", intText(p.doRightScale));
    w.key("doScaleMinimum", intText(p.doScaleMinimum));
    w.key("doGreenMinimum", singleText(p.doGreenMinimum));
    w.key("doYellowMinimum", singleText(p.doYellowMinimum));
    w.key("doCriterionLine", singleText(p.doCriterionLine));
    w.key("doLowPercentile", intText(p.doLowPercentile));
    w.key("InfoPanel", boolText(p.InfoPanel));
    w.group("AutoSleep");
    w.key("CCFAutoSleep", intText(p.CCFAutoSleep));
    w.key("Period0", boolText(p.Period0));
    w.key("Period1", boolText(p.Period1));
    w.key("TZ0", boolText(p.TZ0));
    w.key("TZ1", boolText(p.TZ1));
    w.key("sDay", p.sDay);
    w.key("eDay", p.eDay);
    w.key("BedTime", p.BedTime);
    w.key("CommuteTime", p.CommuteTime);
    w.key("MinSleep", p.MinSleep);
    w.key("MaxWDSleep", p.MaxWDSleep);
    w.key("MaxRDSleep", p.MaxRDSleep);
    w.key("FZ0", p.FZ0);
    w.key("FZ1", p.FZ1);
    w.group("Start");
    w.key("DontShow", boolText(p.DontShow));
    w.group("DefaultLocation");
    w.key("LocName", trimmed(p.LocName));
    // Four characters (not bytes: a letter may take two), blank-padded.
    std::string code(LeftCharacters(p.LocCode, 4));
    // LeftCharacters leaves at most four characters, so the unsigned subtraction cannot wrap.
    // "ORD" gets one blank and an empty code becomes four.
    code.append(4 - CharacterCount(code), ' ');
    w.key("LocCode", code);
    w.key("LocLat", doubleText(p.LocLat));
    w.key("LocLon", doubleText(p.LocLon));
    w.key("ZDelta", singleText(p.ZDelta));
    w.group("Smooth");
    w.key("interval", intText(p.interval));
    w.group("TimeLine");
    // The array's size sets the key names, TLCol0 to TLCol10, here and in ReadUserParameters
    // alike.
    for (std::size_t i = 0; i < p.TLCol.size(); ++i)
        w.key(("TLCol" + std::to_string(i)).c_str(), intText(p.TLCol[i]));
    w.key("TLRez", p.TLRez);
    w.key("TLWidth", p.TLWidth);
    w.key("TLHeight", p.TLHeight);
    w.group("Import");
    w.key("chkZulu", intText(p.chkZulu));
    w.key("chkWork", intText(p.chkWork));
    w.group("General");
    w.pathKey("DataPath", p.DataPath);
    for (std::size_t i = 0; i < p.prevCaption.size(); ++i)
        w.pathKey(("prevCaption" + std::to_string(i)).c_str(), p.prevCaption[i]);
    w.key("fileType", p.fileType);
    return w.finish() + "</UserParameters>\r\n";
}

bool WriteUserParameters(const std::string &path, const UserParameters &values,
                         platform::Platform &ui)
{
    try {
        // The text is complete before the file function is called, so a failure while building it
        // leaves the disk untouched.
        files::WriteFileAtomically(path, UserParametersXml(values));
        return true;
    } catch (const std::exception &e) {
        ui.message(e.what());
        return false;
    }
}

bool ReadUserParameters(const std::string &path, UserParameters &p)
{
    // Only a plain file of a sensible size is read: a folder or device of
    // that name, or a huge file, counts as unusable.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    const auto size = fs::file_size(path, ec);
    // std::filesystem::file_size reports failure through ec, so ec is tested before the size is
    // relied on.
    if (ec || size > MaxSettingsFileSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Fails when the file has become shorter since its size was taken. An empty file passes here
    // and is refused by the parser.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return false;
    pugi::xml_document doc;
    // pugixml normally drops text made up of blanks alone. parse_ws_pcdata_single keeps it when it
    // is the element's sole content, so a LocCode of four blanks survives.
    const auto res = doc.load_buffer(bytes.data(), bytes.size(),
                                     pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res || !doc.document_element())
        return false;
    if (std::string(doc.document_element().name()) != "UserParameters")
        return false;

    // No return of false may follow this point: the ones above all leave p unchanged, which
    // LoadOrCreateUserParameters and other callers are promised.
    Reader r(doc);
    r.group("DisplayOptions");
    r.boolean("doDashOn", p.doDashOn);
    r.integer("doTimeBase", p.doTimeBase, 0, 3);
    r.integer("doRightScale", p.doRightScale, 0, 4);
    r.oneOf("doScaleMinimum", p.doScaleMinimum, {0, 10, 20, 30, 40, 50});
    r.real("doGreenMinimum", p.doGreenMinimum, 0, 100);
    r.real("doYellowMinimum", p.doYellowMinimum, 0, 100);
    r.real("doCriterionLine", p.doCriterionLine, 0, 100);
    r.oneOf("doLowPercentile", p.doLowPercentile, {0, 10, 15, 20, 30, 40});
    r.boolean("InfoPanel", p.InfoPanel);

    r.group("AutoSleep");
    r.integer("CCFAutoSleep", p.CCFAutoSleep, -32768, 32767);
    r.boolean("Period0", p.Period0);
    r.boolean("Period1", p.Period1);
    r.boolean("TZ0", p.TZ0);
    r.boolean("TZ1", p.TZ1);
    r.string("sDay", p.sDay, 10);
    r.string("eDay", p.eDay, 10);
    r.autoSleep("BedTime", p.BedTime, AutoSleepBox::BedTime);
    r.autoSleep("CommuteTime", p.CommuteTime, AutoSleepBox::CommuteTime);
    r.autoSleep("MinSleep", p.MinSleep, AutoSleepBox::MinSleep);
    r.autoSleep("MaxWDSleep", p.MaxWDSleep, AutoSleepBox::MaxWDSleep);
    r.autoSleep("MaxRDSleep", p.MaxRDSleep, AutoSleepBox::MaxRDSleep);
    r.autoSleep("FZ0", p.FZ0, AutoSleepBox::FZStart);
    r.autoSleep("FZ1", p.FZ1, AutoSleepBox::FZEnd);

    r.group("Start");
    r.boolean("DontShow", p.DontShow);

    r.group("DefaultLocation");
    // Read into a copy, cut to 50 characters and then trimmed, so blanks at the front count
    // towards the 50.
    std::string name = p.LocName;
    r.string("LocName", name, 50);
    p.LocName = trimmed(name);
    r.string("LocCode", p.LocCode, 4);
    r.real("LocLat", p.LocLat, -90, 90);
    r.real("LocLon", p.LocLon, -180, 180);
    // A zone no schedule can keep (30 read as hours, 0.3 as hours) keeps the
    // default, as the location dialog would not take it.
    float zone = p.ZDelta;
    // The range is a coarse first filter; ZoneKept makes the final decision, which is why the
    // value goes through a local.
    r.real("ZDelta", zone, -1400, 1400);
    if (PublicStuff::ZoneKept(zone))
        p.ZDelta = zone;

    r.group("Smooth");
    // The lower limit of 1 keeps a zero or negative interval out of the settings.
    r.integer("interval", p.interval, 1, 1440);

    r.group("TimeLine");
    for (std::size_t i = 0; i < p.TLCol.size(); ++i)
        r.integer(("TLCol" + std::to_string(i)).c_str(), p.TLCol[i], 0, 1);
    r.string("TLRez", p.TLRez, 10);
    r.string("TLWidth", p.TLWidth, 10);
    r.string("TLHeight", p.TLHeight, 10);

    r.group("Import");
    r.integer("chkZulu", p.chkZulu, 0, 1);
    r.integer("chkWork", p.chkWork, 0, 1);

    r.group("General");
    r.string("DataPath", p.DataPath, 4096);
    for (std::size_t i = 0; i < p.prevCaption.size(); ++i)
        r.string(("prevCaption" + std::to_string(i)).c_str(), p.prevCaption[i], 4096);
    r.string("fileType", p.fileType, 3);
    return true;
}

UserParameters LoadOrCreateUserParameters(const std::string &path, const std::string &startFolder,
                                          platform::Platform &ui)
{
    // The defaults must be in place before reading, because keys missing from the file keep what p
    // holds.
    UserParameters p = DefaultUserParameters(startFolder);
    if (ReadUserParameters(path, p))
        return p;
    // An unusable file, damaged or absent, is replaced by one with the defaults.
    p = DefaultUserParameters(startFolder);
    // The result is not needed: a failure has already been shown, and the defaults apply either
    // way.
    WriteUserParameters(path, p, ui);
    return p;
}

} // namespace quav
