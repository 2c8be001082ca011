#pragma once

// Reading back what widget tests printed to PDF files (through the printer
// dialog's PDF output): the texts and page count of a PDF file that Qt
// wrote, and the file as poppler's tools read it.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace quav::test {

// The texts of a PDF written by Qt, one per text object (one per printed
// text), in drawing order: the page contents are inflated and their glyph
// codes mapped back through the fonts' ToUnicode tables.
std::vector<std::string> PdfTexts(const std::string &pdf);

// The number of page objects of a PDF.
std::size_t PdfPageCount(const std::string &pdf);

// The PDF file at `path` read by poppler's tools, as a reader of the file
// would see it: the text of each page as `pdftotext -layout` lays it out
// (one string per page), and the page count `pdfinfo` reports (-1 when it
// cannot read the file). A tool that cannot run fails the test.
std::vector<std::string> PdfLayoutPages(const std::string &path);
int PdfInfoPages(const std::string &path);

// What a pattern matches in such a text, line by line (^ and $ are the ends
// of a line): the text of capture group `group` of each match (0: the whole
// match), in order.
std::vector<std::string> PatternMatches(const std::string &text, const char *pattern,
                                        int group = 0);

} // namespace quav::test
