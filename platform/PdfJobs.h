#pragma once

// Print jobs that write PDF files: the file output of the printer dialog.
// The desktop's printer dialog opens one when the planner picks the PDF file
// instead of a printer; a scripted printer dialog opens one for the answer
// "print to this PDF".

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace quav::platform {

class PdfJobs
{
public:
    virtual ~PdfJobs() = default;
    // A job that writes the file at `path` when it finishes (a file already
    // there is replaced only then); nullptr and the reason in `failure` when
    // the file cannot be written.
    virtual std::shared_ptr<PrintJob> open(const std::string &path, std::string &failure) = 0;
};

} // namespace quav::platform
