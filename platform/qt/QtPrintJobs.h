#pragma once

// Print jobs on Qt's paged devices: a printer the dialog set up, and PDF
// files. A PDF goes through the program's atomic writer: a target that is
// not a regular file, or that the user may not write, is refused before
// anything opens it; the document is written into a temporary file beside
// its target, which replaces the target only when the document is complete
// and every byte of it was written.

#include "platform/PdfJobs.h"

#include <QPageLayout>

#include <memory>
#include <string>

class QPrinter;

namespace quav::platform {

// A job on the printer; nullptr and the reason in `failure` when the printer
// would not start.
std::shared_ptr<PrintJob> OpenPrinterJob(std::unique_ptr<QPrinter> printer, std::string &failure);

// PDF files on pages of one layout.
class QtPdfJobs : public PdfJobs
{
public:
    // US Letter without margins at 600 dots per inch.
    QtPdfJobs();
    // The layout and resolution the printer dialog chose.
    QtPdfJobs(const QPageLayout &layout, int resolution);

    std::shared_ptr<PrintJob> open(const std::string &path, std::string &failure) override;

private:
    QPageLayout m_layout;
    int m_resolution;
};

} // namespace quav::platform
