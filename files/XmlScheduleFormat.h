#pragma once

// The small text pieces of an XML schedule file: its date-time form, its
// element lines and its number and text values.

#include "core/Records.h"

#include <string>
#include <string_view>

namespace quav::files {

// yyyy-mm-ddThh:mm:ss on the 24-hour clock.
std::string FormatXMLDateTime(DateTime value);
// n tabs, then <tag>value</tag>. The value is written as given.
std::string XMLLine(std::string_view tag, std::string_view value, int indent);
// <name>
std::string XMLTag(std::string_view name);
// A text as element content or attribute value: &, <, > and " as entity
// references, so any name or description reads back unchanged. The file is
// UTF-8: bytes that are not (which no text in memory should hold) are read
// as DecodeText reads them rather than written as they are.
std::string XmlEscape(std::string_view text);
// A model number: the general decimal text without the zero before the
// point of a value below 1 (0.5 is ".5", -0.0026564 is "-.0026564").
std::string XmlModelNumber(float value);

} // namespace quav::files
