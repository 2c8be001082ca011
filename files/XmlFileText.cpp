#include "files/XmlFileText.h"

#include "core/Latin1252.h"

#include <algorithm>
#include <array>

namespace quav::files {

namespace {

bool xmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The names of Latin-1 and of ASCII, which browsers read as code page 1252.
// The names of windows-1252 itself are not among them: see the header.
constexpr std::array<std::string_view, 14> Latin1Labels = {
    "ansi_x3.4-1968",  "ascii",      "cp819",     "csisolatin1", "ibm819",
    "iso-8859-1",      "iso-ir-100", "iso8859-1", "iso88591",    "iso_8859-1",
    "iso_8859-1:1987", "l1",         "latin1",    "us-ascii",
};

// The encoding the XML declaration at the very start of `file` names;
// empty when it names none. The declaration ends at its first "?", which
// no value in it can hold.
std::string declaredEncoding(std::string_view file)
{
    constexpr std::string_view start = "<?xml";
    if (file.substr(0, start.size()) != start || file.size() <= start.size() ||
        !xmlBlank(file[start.size()]))
        return {};
    const std::string_view declaration = file.substr(0, file.find('?', start.size()));
    constexpr std::string_view name = "encoding";
    for (std::size_t at = declaration.find(name); at != std::string_view::npos;
         at = declaration.find(name, at + 1)) {
        std::size_t i = at + name.size();
        while (i < declaration.size() && xmlBlank(declaration[i]))
            ++i;
        if (i >= declaration.size() || declaration[i] != '=')
            continue;
        ++i;
        while (i < declaration.size() && xmlBlank(declaration[i]))
            ++i;
        if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
            continue;
        const std::size_t end = declaration.find(declaration[i], i + 1);
        if (end == std::string_view::npos)
            return {};
        return std::string(declaration.substr(i + 1, end - i - 1));
    }
    return {};
}

// A label as encoding labels are compared: blanks around it dropped, ASCII
// letters in lower case.
std::string labelForm(std::string_view label)
{
    while (!label.empty() && xmlBlank(label.front()))
        label.remove_prefix(1);
    while (!label.empty() && xmlBlank(label.back()))
        label.remove_suffix(1);
    std::string form(label);
    std::transform(form.begin(), form.end(), form.begin(), lowerAscii);
    return form;
}

} // namespace

XmlFileBytes XmlFileBytesOf(std::string_view file)
{
    const std::string label = labelForm(declaredEncoding(file));
    const bool latin1 =
        std::find(Latin1Labels.begin(), Latin1Labels.end(), label) != Latin1Labels.end();
    return latin1 ? XmlFileBytes::CodePage1252 : XmlFileBytes::Utf8;
}

std::string XmlFileText(std::string_view bytes, XmlFileBytes kind)
{
    return kind == XmlFileBytes::CodePage1252 ? DecodeLatin1252(bytes) : DecodeText(bytes);
}

std::vector<std::string> XmlFileLines(std::string_view file, XmlFileBytes kind)
{
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < file.size()) {
        const std::size_t end = file.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            lines.push_back(XmlFileText(file.substr(i), kind));
            break;
        }
        lines.push_back(XmlFileText(file.substr(i, end - i), kind));
        i = end + 1;
        if (file[end] == '\r' && i < file.size() && file[i] == '\n')
            ++i;
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

} // namespace quav::files
