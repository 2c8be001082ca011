#pragma once

// A print job on a recording canvas (letter paper unless a page size is
// given, a 600 dpi printer): what a printout drew, the pages it started and
// how often it was finished.

#include "platform/Platform.h"
#include "platform/RecordingCanvas.h"

#include <string>
#include <vector>

namespace quav::test {

class RecordingPrintJob : public platform::PrintJob
{
public:
    // The page's width and height in twips.
    explicit RecordingPrintJob(double widthTwips = 12240, double heightTwips = 15840)
        : rec(widthTwips, heightTwips, true, 2.4, 2.4)
    {}

    platform::RecordingCanvas rec;
    int pages = 1;
    int finished = 0;

    platform::Canvas &canvas() override { return rec; }
    void newPage() override { ++pages; }
    bool finish() override
    {
        ++finished;
        return true;
    }
    // The plain texts, in drawing order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const platform::RecordingCanvas::Op &op : rec.ops)
            if (op.kind == platform::RecordingCanvas::Kind::Text)
                out.push_back(op.text);
        return out;
    }
};

} // namespace quav::test
