#pragma once

// Widget tests measure text, and windows lay themselves out from it: they
// must not depend on which fonts a machine happens to have. The test
// application draws everything in DejaVu Sans (fonts-dejavu-core, installed
// with the project), also where the program asks for Arial or a generic
// sans-serif that another installed font package would otherwise answer.

namespace quav::test {

// The family every widget test draws in.
inline constexpr const char *TestFontFamily = "DejaVu Sans";

// Sets the application font and maps the families the program names to the
// test family. Call once, after the application object exists.
void UseFixedFonts();

} // namespace quav::test
