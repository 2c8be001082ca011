#pragma once

// Printing to a PDF file in widget tests, and reading back what was printed:
// a print job on letter pages, and the texts and page count of a PDF file
// that Qt wrote.

#include "platform/Platform.h"
#include "platform/qt/QPainterCanvas.h"

#include <QPainter>
#include <QPdfWriter>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace quav::test {

// A print job that writes a PDF file: letter pages without margins at 600
// dots per inch. `pages` counts the pages begun.
class PdfJob : public platform::PrintJob
{
public:
    explicit PdfJob(const std::string &path);
    platform::Canvas &canvas() override { return *m_canvas; }
    void newPage() override;
    bool finish() override { return m_painter.end(); }
    int pages = 1;

private:
    QPdfWriter m_writer;
    QPainter m_painter;
    std::unique_ptr<platform::QPainterCanvas> m_canvas;
};

// The texts of a PDF written by Qt, one per text object (one per printed
// text), in drawing order: the page contents are inflated and their glyph
// codes mapped back through the fonts' ToUnicode tables.
std::vector<std::string> PdfTexts(const std::string &pdf);

// The number of page objects of a PDF.
std::size_t PdfPageCount(const std::string &pdf);

} // namespace quav::test
