#pragma once

// A print job on a recording canvas (letter paper, a 600 dpi printer): what a
// printout drew, read back as its texts in drawing order.

#include "platform/Platform.h"
#include "platform/RecordingCanvas.h"

#include <string>
#include <vector>

namespace quav::test {

class RecordingPrintJob : public platform::PrintJob
{
public:
    platform::RecordingCanvas rec{12240, 15840, true, 2.4, 2.4};
    int pages = 1;
    int finished = 0;

    platform::Canvas &canvas() override { return rec; }
    void newPage() override { ++pages; }
    bool finish() override
    {
        ++finished;
        return true;
    }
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
