/*
 * Reads an XML schedule file into plain data that the schedule then checks and takes over.
 * ReadXMLSchedule loads and parses the file, then collects the header, the activities and the
 * events from the parsed document. That document stays loaded, because GetXMLModel and FileLines
 * work on it afterwards. A file that cannot be loaded makes the read fail, while trouble in a
 * later stage is reported by a message and a flag or count in the data, and the read still returns
 * true. So the caller has to look at those marks before it relies on the data.
 */
#include "files/XmlScheduleReader.h"

#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/RegularFile.h"
#include "core/Utf8Text.h"
#include "files/XmlCoordinates.h"
#include "files/XmlFileText.h"
#include "files/XmlScheduleFormat.h"

#include <pugixml.hpp>

#include <charconv>
#include <functional>
#include <limits>
#include <stdexcept>

namespace quav::files {

namespace {

// The schedule keeps its event count and the one-based activity number of a minute in 16 bits, so
// a list stops at 32767 items; number 32768 would not fit.
constexpr std::int32_t MaxListCount = std::numeric_limits<std::int16_t>::max();
// A schedule file nests its elements four levels deep; a file nested far
// deeper is no schedule and is refused before anything walks it.
constexpr int MaxNesting = 256;

// The writer of the outside schedule planner signs its files with one of
// these names.
bool isConverterName(const std::string &software)
{
    return software == "OrvexToQuavWriter" || software == "ORVEX-QUAV";
}

std::string trimBlanks(std::string_view text)
{
    const char *ws = " \t\r\n";
    const auto first = text.find_first_not_of(ws);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(ws);
    return std::string(text.substr(first, last - first + 1));
}

// The character content of an element and everything inside it, in
// document order. Walked with a loop, not by recursion, so no nesting can
// exhaust the stack.
std::string contentOf(const pugi::xml_node &node)
{
    // For an element holding "x", a child with "y" inside, and then "z", the result is "xyz". An
    // element without content gives an empty text.
    std::string text;
    pugi::xml_node n = node.first_child();
    while (n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            text += n.value();
        else if (n.type() == pugi::node_element && n.first_child()) {
            // Going down comes before going on to the next sibling; that keeps the pieces in
            // document order.
            n = n.first_child();
            continue;
        }
        // The next node after n's subtree, without leaving node.
        while (n && !n.next_sibling()) {
            // Climbs until an ancestor has a next sibling. Reaching node itself means its subtree
            // is done; without that test the walk would go on into the elements that follow node.
            n = n.parent();
            if (n == node)
                return text;
        }
        if (n)
            n = n.next_sibling();
    }
    return text;
}

// True when no element lies deeper than `limit` levels below the document.
bool nestedAtMost(pugi::xml_document &doc, int limit)
{
    struct Walker : pugi::xml_tree_walker
    {
        int limit = 0;
        bool deeper = false;
        bool for_each(pugi::xml_node &) override
        {
            // Depth is 0 for the document's direct children, so with a limit of 256 the depths 0
            // to 255 pass. A node at depth 256 ends the walk, and a run of text counts as a node
            // here just as an element does.
            if (depth() >= limit) {
                deeper = true;
                return false;
            }
            return true;
        }
    } walker;
    walker.limit = limit;
    doc.traverse(walker);
    return !walker.deeper;
}

// A name or value of the document given its text (DecodeText) where that
// is not the bytes as they stand.
template <class Set> void decodePart(const char *bytes, Set set)
{
    // The decoded text is a string of its own, so setting it can replace the very bytes it was
    // made from. A part that decodes to itself is left alone.
    const std::string text = DecodeText(bytes);
    if (text != bytes)
        set(text.c_str());
}

// Every name and text of the document as text: a file written in UTF-8
// reads as written; a name, an attribute value or a run of character
// content holding bytes that are not UTF-8 (an older writer's 8-bit text)
// is read whole as code page 1252 (DecodeText), so nothing read from the
// file is kept, shown or written again as bytes that are not UTF-8.
void decodeTexts(pugi::xml_document &doc)
{
    struct Walker : pugi::xml_tree_walker
    {
        bool for_each(pugi::xml_node &node) override
        {
            // Nodes without a name or a value give an empty text here, and the attributes belong
            // to element nodes, so one visitor serves each kind of node.
            decodePart(node.name(), [&](const char *text) { node.set_name(text); });
            decodePart(node.value(), [&](const char *text) { node.set_value(text); });
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                decodePart(a.name(), [&](const char *text) { a.set_name(text); });
                decodePart(a.value(), [&](const char *text) { a.set_value(text); });
            }
            return true;
        }
    } walker;
    doc.traverse(walker);
}

// The first `count` characters of a text: a field's width counts
// characters, and a character is never cut in two.
std::string cut(const std::string &text, std::size_t count)
{
    return std::string(LeftCharacters(text, count));
}

std::string textOf(const pugi::xml_node &node)
{
    return trimBlanks(contentOf(node));
}

// An attribute name without its namespace prefix.
std::string_view localName(std::string_view name)
{
    // "x:Degrees" and "Degrees" both give "Degrees". Element names get no such treatment:
    // forEachElement compares them with their prefix.
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Visits the elements of a name in document order until `visit` says stop.
void forEachElement(const pugi::xml_node &root, std::string_view name,
                    const std::function<bool(const pugi::xml_node &)> &visit)
{
    struct Walker : pugi::xml_tree_walker
    {
        std::string_view name;
        const std::function<bool(const pugi::xml_node &)> *visit = nullptr;
        bool for_each(pugi::xml_node &node) override
        {
            // The name must match in case. Returning what visit returns lets it end the walk with
            // false; an exception from it leaves the traversal and reaches the caller of
            // forEachElement, which the activity and event readers use to give up on a list.
            if (node.type() == pugi::node_element && name == node.name())
                return (*visit)(node);
            return true;
        }
    } walker;
    walker.name = name;
    walker.visit = &visit;
    // traverse is not const, so it is called on a copy of the handle, which stands for the same
    // node.
    pugi::xml_node start = root;
    start.traverse(walker);
}

pugi::xml_node firstElement(const pugi::xml_node &root, std::string_view name)
{
    // Stays a null node when the name is not found, so callers can test the result as a condition.
    pugi::xml_node found;
    forEachElement(root, name, [&](const pugi::xml_node &n) {
        found = n;
        return false;
    });
    return found;
}

// A whole-number field of a date-time text: digits only.
int dateField(std::string_view text, std::size_t from, std::size_t length, std::string_view whole)
{
    // substr throws when its start lies past the end, so a text cut short gives an empty field
    // instead and ends in the date error below. The time "08:30" has 5 characters, and asking for
    // its seconds at 6 takes this way.
    const std::string_view field =
        from < text.size() ? text.substr(from, length) : std::string_view();
    int value = 0;
    // The number has to fill the field: "3x" stops at the x and is refused.
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size())
        throw XmlDateError("\"" + std::string(whole) +
                           "\" is not a date-time of the form yyyy-mm-ddThh:mm:ss");
    return value;
}

bool isNumber(std::string_view text)
{
    // Stricter than Val, which gives no sign of a text that is no number. The text must be a
    // number to its last character, so ".22" passes and "0.5x" does not. from_chars takes no
    // leading plus, hence the step over it.
    const std::string t = trimBlanks(text);
    if (t.empty())
        return false;
    const char *begin = t.data();
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

// The month must be 1 to 12, as it indexes the table; ParseXMLDateTime tests it first. February
// has 29 days in 2000 and 2024 but 28 in 1900.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

// Degrees + minutes / 60 + seconds / 3600 of an event's Latitude or
// Longitude, its attributes taken by position.
double eventCoordinate(const pugi::xml_node &node, const char *southOrWest)
{
    std::vector<pugi::xml_attribute> attributes;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        attributes.push_back(a);
    // The order is degrees, minutes, seconds, direction, whatever the attributes are called. With
    // fewer than four the exception ends the reading of the events in GetXMLEvents.
    if (attributes.size() < 4)
        throw std::runtime_error(std::string(node.name()) + " has fewer than four attributes");
    double value =
        EventDegreesAsRead(attributes[0].value(), attributes[1].value(), attributes[2].value());
    // 40, 30, 0 and "S" make 40.5 and then -40.5. A direction other than the exact letter leaves
    // the value positive.
    if (std::string_view(attributes[3].value()) == southOrWest)
        value = -value;
    return value;
}

} // namespace

// Defined here so that the class declaration needs no pugixml types; the reader holds it through a
// pointer.
struct XmlScheduleReader::Document
{
    pugi::xml_document doc;
    // The file the document was parsed from, and how its bytes read.
    std::string bytes;
    XmlFileBytes kind = XmlFileBytes::Utf8;
};

// An empty document from the start means the getters have something to search before a file is
// loaded, and simply find nothing.
XmlScheduleReader::XmlScheduleReader(AppState &app)
    : m_app(app)
    , m_doc(std::make_unique<Document>())
{}

// Defaulted here, where Document is a complete type, because the unique_ptr needs that to delete
// it.
XmlScheduleReader::~XmlScheduleReader() = default;

bool XmlScheduleReader::LoadXMLDocument(const std::string &path)
{
    try {
        // A new document drops what an earlier load left. The reference to its bytes on the next
        // line ends when m_doc is replaced again on failure, so nothing may use it after that.
        m_doc = std::make_unique<Document>();
        std::string &bytes = m_doc->bytes;
        const bool read = ReadRegularFile(path, bytes);
        // Text that is only white space between elements is not kept, so an
        // element's children are its elements. A file of 8-bit text
        // throughout is parsed as its text; any other as its bytes, which
        // may be UTF-16 or UTF-32 as well.
        pugi::xml_parse_result result;
        // Settled before parsing, since it picks the way the bytes are parsed, and kept because
        // FileLines has to read the same bytes in the same way.
        if (read)
            m_doc->kind = XmlFileBytesOf(bytes);
        if (read && m_doc->kind == XmlFileBytes::CodePage1252) {
            const std::string text = XmlFileText(bytes, XmlFileBytes::CodePage1252);
            // The encoding is given outright because the declaration in the text still names the
            // 8-bit one; following it would convert the letters a second time. load_buffer makes
            // its own copy, so the local text may go out of scope.
            result = m_doc->doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                            pugi::encoding_utf8);
        } else if (read) {
            result = m_doc->doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default,
                                            pugi::encoding_auto);
        }
        // The nesting is measured after a successful parse and before decodeTexts or a getter
        // walks the tree. On failure an empty document takes the place of the refused one, so
        // later calls find no half-read content.
        if (!read || !result || !nestedAtMost(m_doc->doc, MaxNesting)) {
            m_doc = std::make_unique<Document>();
            m_app.ui.message("LoadDocument XML error: " + PathText(path));
            return false;
        }
        // Done once here, so the getters can hand out names and values as they find them.
        decodeTexts(m_doc->doc);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

std::vector<std::string> XmlScheduleReader::FileLines() const
{
    // XmlFileLines gives one empty line for an empty text; with no bytes held the result is no
    // lines instead.
    if (m_doc->bytes.empty())
        return {};
    return XmlFileLines(m_doc->bytes, m_doc->kind);
}

std::string XmlScheduleReader::GetElementText(std::string_view element) const
{
    // Searches the whole document and takes the first match. A missing element and an empty one
    // both give an empty text, without a message.
    const pugi::xml_node node = firstElement(m_doc->doc, element);
    return node ? textOf(node) : std::string();
}

std::string XmlScheduleReader::GetAttributeText(std::string_view element,
                                                std::string_view attribute)
{
    // An element of the name that lacks the attribute is passed over and the search goes on to the
    // next one. The found flag is kept apart from the text because an attribute may be present and
    // empty, which is no reason for a message.
    std::string text;
    bool found = false;
    forEachElement(m_doc->doc, element, [&](const pugi::xml_node &node) {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (localName(a.name()) == attribute) {
                text = a.value();
                found = true;
                return false;
            }
        }
        return true;
    });
    if (!found)
        m_app.ui.message("Element " + std::string(element) + ": attribute " +
                         std::string(attribute) + " not found");
    return text;
}

bool XmlScheduleReader::ReadXMLSchedule(const std::string &path)
{
    // Cleared before the load, so a failed read leaves no data of an earlier file.
    m_data = XmlScheduleData();
    if (!LoadXMLDocument(path))
        return false;
    GetXMLHeader();
    GetXMLActivityIntervals();
    GetXMLEvents();
    return true;
}

void XmlScheduleReader::GetXMLHeader()
{
    XmlScheduleData &d = m_data;
    int errors = 0;
    // Runs one assignment and counts its failure. Since the values are read in separate steps, a
    // bad one keeps its default and the rest are still read.
    auto step = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &) {
            ++errors;
        }
    };

    step([&] { d.ScheduleName = GetAttributeText("ScheduleName", "NameOfSchedule"); });
    step([&] { d.FromConverter = isConverterName(GetAttributeText("CreatedBy", "Software")); });
    step(
        [&] { d.SavedByConverter = isConverterName(GetAttributeText("LastSavedBy", "Software")); });
    std::string startText, endText;
    step([&] {
        startText = GetElementText("ScheduleStartDate");
        endText = GetElementText("EndDateTime");
    });
    // The flag is set after the parse, so an exception skips it. Start and end have their own
    // steps, so a bad start does not keep the end from being read. ReadXMLfile refuses the file
    // unless both flags are set.
    step([&] {
        d.StartDate = ParseXMLDateTime(startText);
        d.StartDateRead = true;
    });
    step([&] {
        d.EndDate = ParseXMLDateTime(endText);
        d.EndDateRead = true;
    });
    step([&] { d.Description = GetAttributeText("ScheduleDescription", "Comment"); });
    // The match is exact: "True" or "1" reads as false.
    step([&] { d.BaseDST = GetElementText("BaseDST") == "true"; });
    step([&] { d.TimeZoneOffset = ParseHoursMinutes(GetElementText("TimeZoneOffset")); });

    // Sums a home coordinate in single precision without rounding, unlike an event's. 40 degrees,
    // 30 minutes and 36 seconds give 40 + 0.5 + 0.01 = 40.51, or -40.51 when the direction is the
    // negative letter. A part that fails counts as 0. The lookup takes the first match in the
    // document, and events hold elements of the same names, so the header's own must come before
    // them.
    auto coordinate = [&](const char *element, const char *directionName, const char *negative,
                          float &out) {
        float degrees = 0, minutes = 0, seconds = 0, sum = 0;
        std::string direction;
        step([&] { degrees = static_cast<float>(Val(GetAttributeText(element, "Degrees"))); });
        step([&] {
            minutes = static_cast<float>(Val(GetAttributeText(element, "Minutes"))) / 60.0f;
        });
        step([&] {
            seconds = static_cast<float>(Val(GetAttributeText(element, "Seconds"))) / 3600.0f;
        });
        step([&] { direction = GetAttributeText(element, directionName); });
        step([&] { sum = degrees + minutes + seconds; });
        step([&] { out = direction == negative ? -sum : sum; });
    };
    coordinate("Latitude", "DirectionNS", "S", d.Latitude);
    coordinate("Longitude", "DirectionWE", "W", d.Longitude);

    // Errors do not stop the read; the count goes to the caller along with the data.
    d.HeaderErrors = errors;
    if (errors > 0)
        m_app.ui.message("XML schedule file header has " + std::to_string(errors) + " errors.");
}

void XmlScheduleReader::GetXMLActivityIntervals()
{
    XmlScheduleData &d = m_data;
    d.WorkIntervals.clear();
    d.SleepIntervals.clear();
    try {
        forEachElement(m_doc->doc, "Activity", [&](const pugi::xml_node &activity) {
            // Returning true here moves on to the next activity.
            if (!activity.first_child())
                return true;
            std::string kind, workType, environment, comment, label, crewing, attributes, sleepType;
            // These are collected first and judged after the loop, because the type may come after
            // the other children.
            DateTime start = 0, end = 0;
            auto addAttribute = [&](const std::string &piece) {
                if (!attributes.empty())
                    attributes += ",";
                attributes += piece;
            };
            for (pugi::xml_node child = activity.first_child(); child;
                 child = child.next_sibling()) {
                // Child names are compared in upper case here, so their spelling in the file may
                // vary; the "Activity" name itself, and the children of events, must match
                // exactly.
                const std::string name = ToUpper(child.name());
                if (name == "TYPE") {
                    // The kind is the name of the first element inside the type element, such as
                    // Work or Sleep. If there is none, the null node's name is empty and the
                    // activity goes into neither list.
                    const pugi::xml_node what = child.first_child();
                    kind = ToUpper(what.name());
                    for (pugi::xml_attribute a = what.first_attribute(); a;
                         a = a.next_attribute()) {
                        // The attribute "type" is the sleep type and is kept apart. Others join
                        // the list as name:value with commas between, for example "a:1,b:2".
                        if (std::string_view(a.name()) == "type")
                            sleepType = a.value();
                        else
                            addAttribute(std::string(a.name()) + ":" + a.value());
                    }
                } else if (name == "STARTDATETIME") {
                    start = ParseXMLDateTime(textOf(child));
                } else if (name == "ENDDATETIME") {
                    end = ParseXMLDateTime(textOf(child));
                } else if (name == "LABEL") {
                    label = textOf(child);
                } else if (name == "CREWING") {
                    crewing = textOf(child);
                } else if (name == "COMMENT") {
                    comment = textOf(child);
                } else if (name == "WORKTYPE") {
                    workType = textOf(child);
                } else if (name == "ENVIRONMENT") {
                    environment = textOf(child);
                } else if (name == "ATTRIBUTE") {
                    // continue goes on to the next child, so an empty element adds no stray comma.
                    if (!child.first_attribute())
                        continue;
                    if (!attributes.empty())
                        attributes += ",";
                    // The parts are appended in file order: a name "Seat" followed by a value
                    // "Left" gives "Seat:Left".
                    for (pugi::xml_attribute a = child.first_attribute(); a;
                         a = a.next_attribute()) {
                        const std::string_view an = a.name();
                        if (an == "name")
                            attributes += std::string(a.value()) + ":";
                        else if (an == "value")
                            attributes += a.value();
                    }
                }
            }
            if (kind == "WORK") {
                // Tested before the push, so the list can reach 32767 but not pass it.
                if (static_cast<std::int32_t>(d.WorkIntervals.size()) >= MaxListCount)
                    throw std::overflow_error("more than " + std::to_string(MaxListCount) +
                                              " work activities");
                XmlWorkInterval w;
                w.Start = start;
                // A work interval ends on its last working minute, because ReadXMLfile marks its
                // end minute too. Work from 08:00 to 16:00 is held as 08:00 to 15:59.
                w.End = AddMinutes(end, -1);
                // The widths count characters, not bytes, so an accented letter takes one place.
                w.WorkType = cut(workType, 50);
                w.Comment = cut(comment, 50);
                w.Label = cut(label, 50);
                w.Crewing = cut(crewing, 20);
                w.Attributes = cut(attributes, 200);
                d.WorkIntervals.push_back(std::move(w));
            } else if (kind == "SLEEP") {
                if (static_cast<std::int32_t>(d.SleepIntervals.size()) >= MaxListCount)
                    throw std::overflow_error("more than " + std::to_string(MaxListCount) +
                                              " sleep activities");
                XmlSleepInterval s;
                s.Start = start;
                // Held as the file gives it, unlike the end of work: ReadXMLfile takes the one
                // minute off when it marks the sleep. Taking it off here as well would lose a
                // minute.
                s.End = end;
                // Other texts leave the environment empty, which ReadXMLfile treats as excellent
                // sleep.
                if (environment == "Fair" || environment == "Good" || environment == "Poor")
                    s.Environment = environment;
                s.Comment = cut(comment, 50);
                s.Label = cut(label, 50);
                s.Attributes = cut(attributes, 200);
                s.Type = cut(sleepType, 50);
                d.SleepIntervals.push_back(std::move(s));
            }
            return true;
        });
    } catch (const std::exception &e) {
        // A date that cannot be read, or a full list, ends the whole walk. The activities before
        // it stay in the lists, those after it are not read, and the flag records that the lists
        // are cut short.
        d.ActivitiesComplete = false;
        m_app.ui.message(std::string("GetXMLActivityIntervals error: ") + e.what());
    }
}

void XmlScheduleReader::GetXMLEvents()
{
    XmlScheduleData &d = m_data;
    d.Events.clear();
    try {
        forEachElement(m_doc->doc, "Event", [&](const pugi::xml_node &element) {
            // Stops before the event count could outgrow the 16 bits the schedule header has for
            // it.
            if (static_cast<std::int32_t>(d.Events.size()) >= MaxListCount)
                throw std::overflow_error("more than " + std::to_string(MaxListCount) + " events");
            EventRecord e;
            for (pugi::xml_node child = element.first_child(); child;
                 child = child.next_sibling()) {
                const std::string_view name = child.name();
                if (name == "EventType") {
                    const std::string kind = Trim(textOf(child));
                    // The type is the position of the name in EventKindNames, compared without
                    // regard to case. A name that is not in the table leaves 0.
                    e.EventType = 0;
                    for (std::size_t k = 0; k < m_app.EventKindNames.size(); ++k) {
                        if (EqualsNoCase(m_app.EventKindNames[k], kind)) {
                            e.EventType = static_cast<std::int16_t>(k);
                            break;
                        }
                    }
                } else if (name == "BaseDateTime") {
                    e.EventDate = ParseXMLDateTime(textOf(child));
                } else if (name == "Description") {
                    e.Description = textOf(child);
                } else if (name == "EventLocation") {
                    const std::string text = textOf(child);
                    // "KJFK New York" gives the code "KJFK" and the name "New York"; "JFK New
                    // York" cuts to "JFK " and trims to "JFK". A text of four characters or fewer,
                    // or one without a blank, gives a code alone.
                    const auto blank = text.find(' ');
                    if (CharacterCount(text) > 4 && blank != std::string::npos) {
                        const std::string place = Trim(text.substr(blank + 1));
                        if (!place.empty())
                            e.LocationName = place;
                    }
                    e.LocationIdent = Trim(cut(text, 4));
                } else if (name == "Latitude") {
                    e.Lat = eventCoordinate(child, "S");
                } else if (name == "Longitude") {
                    e.Lon = eventCoordinate(child, "W");
                } else if (name == "ZDelta") {
                    e.ZuluDelta = static_cast<float>(Val(textOf(child)));
                } else if (name == "Drug") {
                    e.DrugText = textOf(child);
                } else if (name == "Dose") {
                    e.Dose = static_cast<float>(Val(textOf(child)));
                } else if (name == "EventDST") {
                    // Needs the exact text "true". ReadXMLfile stores the type of such an event
                    // with a minus sign.
                    e.EventDST = vbBool(textOf(child) == "true");
                }
            }
            // Only an event read whole is kept.
            d.Events.push_back(e);
            return true;
        });
    } catch (const std::exception &e) {
        // The walk ends at the event that failed. It was not yet pushed, so the list holds the
        // events before it, and the flag tells that more may follow in the file.
        d.EventsComplete = false;
        m_app.ui.message(std::string("GetXMLEvents error: ") + e.what());
    }
}

XmlModel XmlScheduleReader::GetXMLModel()
{
    XmlModel result;
    const pugi::xml_node model = firstElement(m_doc->doc, "Model");
    if (!model)
        return result;
    // Set once the element is found, whatever its content. A Model without a PhaseShift element
    // counts as 1, while ReadXMLfile uses 0 for a file without a Model.
    result.Present = true;
    result.PhaseShift = 1;
    ModelParameterSet &p = result.Parameters;
    // The slow-recovery constants and the four sleep qualities go straight into this store of the
    // application, not into the result. SR1 to SR3 find their place by the digit in the name:
    // "SR3" is ItemK1 + 2.
    ModelParamStore &store = m_app.ModelParams;
    try {
        for (pugi::xml_node child = model.first_child(); child; child = child.next_sibling()) {
            // Children that are not elements have no parameter name to match.
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = child.name();
            const std::string text = textOf(child);
            const float value = static_cast<float>(Val(text));
            if (name == "P24")
                p.P24 = value;
            else if (name == "P12")
                p.P12 = value;
            else if (name == "Beta")
                p.Beta = value;
            else if (name == "Mesor")
                p.Mesor = value;
            else if (name == "sAmp")
                p.sAmp = value;
            else if (name == "sMax")
                p.sMax = value;
            else if (name == "pAmpA")
                p.pAmpA = value;
            else if (name == "pAmpB")
                p.pAmpB = value;
            else if (name == "fAmp")
                p.fAmp = value;
            else if (name == "iTC")
                p.iTC = value;
            else if (name == "iMax")
                p.iMax = value;
            else if (name == "K")
                p.K = value;
            else if (name == "Rc")
                p.Rc = CInt(Val(text));
            else if (name == "RA")
                p.RA = CInt(Val(text));
            else if (name == "SlowRecovery") {
                // The number itself is not used; the element's presence turns fAmp negative. That
                // acts on the fAmp read so far, so fAmp has to come first in the file, or its own
                // sign would replace this one.
                if (!isNumber(text))
                    throw std::invalid_argument("SlowRecovery \"" + text + "\" is not a number");
                // A file with slow recovery keeps fAmp negative, as stored.
                p.fAmp = -std::abs(p.fAmp);
            } else if (name == "SR1" || name == "SR2" || name == "SR3") {
                // The boxes hold the slow-recovery constants in the form the
                // writer puts into the Model element (".22"), as they do
                // from the start and after Restore Defaults, so a file that
                // is read and saved again keeps that form.
                store.Text[static_cast<std::size_t>(ModelParamStore::ItemK1 + (name[2] - '1'))] =
                    XmlModelNumber(static_cast<float>(Val(text)));
            } else if (name == "Excellent")
                store.Text[ModelParamStore::ItemExcellent] = GeneralText(Val(text));
            else if (name == "Good")
                store.Text[ModelParamStore::ItemGood] = GeneralText(Val(text));
            else if (name == "Fair")
                store.Text[ModelParamStore::ItemFair] = GeneralText(Val(text));
            else if (name == "Poor")
                store.Text[ModelParamStore::ItemPoor] = GeneralText(Val(text));
            else if (name == "PhaseShift")
                result.PhaseShift = CInt(Val(text));
        }
    } catch (const std::exception &e) {
        // A set filled halfway is replaced by a fresh one, so the numbers read before the error
        // are not mixed with defaults. Present and PhaseShift keep what they have.
        result.Parameters = ModelParameterSet();
        m_app.ui.message(std::string("GetXMLModel error: ") + e.what());
    }
    return result;
}

DateTime ParseXMLDateTime(std::string_view text)
{
    // A date without a time is refused here, as it has no T.
    const auto t = text.find('T');
    if (t == std::string_view::npos)
        throw XmlDateError("\"" + std::string(text) +
                           "\" is not a date-time of the form yyyy-mm-ddThh:mm:ss");
    const std::string_view date = text.substr(0, t);
    const std::string_view time = text.substr(t + 1);
    // Fields are taken by position: in 2024-03-05T08:30:00 the month is at 5 and the day at 8, and
    // the time's fields at 0, 3 and 6 after the T. What follows the seconds, such as a Z or a
    // fraction, is not looked at.
    const int year = dateField(text, 0, 4, text);
    const int month = dateField(text, 5, 2, text);
    const int day = dateField(text, 8, 2, text);
    const int hour = dateField(time, 0, 2, text);
    const int minute = dateField(time, 3, 2, text);
    const int second = dateField(time, 6, 2, text);
    // The order matters: the month's range is tested before daysInMonth uses it as an index.
    // 2024-02-29 passes and 2023-02-29 is refused. The time is not checked here, so 24:00:00 on
    // the 5th becomes midnight of the 6th.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || year < 100 || month < 1 ||
        month > 12 || day < 1 || day > daysInMonth(year, month))
        throw XmlDateError("\"" + std::string(text) + "\" is not a valid date");
    // Hours, minutes and seconds beyond their range carry into the next unit.
    // Built from its parts, not as the day plus a fraction: before 30
    // December 1899 the day counts backwards but the time of day forwards.
    return MakeDateTime(year, month, day, hour, minute, second);
}

float ParseHoursMinutes(std::string_view text)
{
    // "5:30" gives 5 + 30 / 60 = 5.5, the same as the decimal text "5.5", which has no colon and
    // is read as it stands.
    const auto colon = text.find(':');
    if (colon != std::string_view::npos)
        return static_cast<float>(Val(text.substr(0, colon))) +
               static_cast<float>(Val(text.substr(colon + 1))) / 60.0f;
    return static_cast<float>(Val(text));
}

std::string JoinLines(const std::string &text)
{
    VbArray<std::string> fields;
    fields.redim(1, 10);
    // The array counts from 1 and the return value is the number of fields. Three fields come back
    // with a CR LF between them and none after the last; no fields give an empty text.
    const std::int16_t n = PublicStuff::SplitFields(text, fields);
    std::string joined;
    for (std::int16_t i = 1; i <= n; ++i) {
        if (i > 1)
            joined += "\r\n";
        joined += fields[i];
    }
    return joined;
}

} // namespace quav::files
