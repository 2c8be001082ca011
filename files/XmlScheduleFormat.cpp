/*
 * Builds the text pieces of an XML schedule file as new strings, with no state kept between calls.
 * XMLLine writes its value untouched, so free text has to go through XmlEscape before it is passed
 * in.
 */
#include "files/XmlScheduleFormat.h"

#include "core/Convert.h"
#include "core/Latin1252.h"

#include <cmath>

namespace quav::files {

std::string FormatXMLDateTime(DateTime value)
{
    return FormatDateTime(value, "yyyy-MM-dd") + "T" + FormatDateTime(value, "HH:mm:ss");
}

std::string XMLLine(std::string_view tag, std::string_view value, int indent)
{
    // A negative indent counts as 0; cast straight to an unsigned size it would ask for a huge
    // string.
    std::string line(static_cast<std::size_t>(indent > 0 ? indent : 0), '\t');
    line += "<";
    line += tag;
    line += ">";
    line += value;
    line += "</";
    line += tag;
    line += ">";
    return line;
}

std::string XMLTag(std::string_view name)
{
    return "<" + std::string(name) + ">";
}

std::string XmlEscape(std::string_view text)
{
    const std::string decoded = DecodeText(text);
    std::string out;
    out.reserve(decoded.size());
    for (char c : decoded) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string XmlModelNumber(float value)
{
    std::string text = GeneralText(value);
    // For -0.5 the erase starts at position 1, so the minus sign stays and the text becomes "-.5".
    if (std::fabs(value) < 1.0f && value != 0.0f) {
        if (text.rfind("0.", 0) == 0)
            text.erase(0, 1);
        else if (text.rfind("-0.", 0) == 0)
            text.erase(1, 1);
    }
    return text;
}

} // namespace quav::files
