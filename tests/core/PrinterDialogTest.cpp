// The one printer dialog and the end of a print job: a cancel is silent,
// any other failure is reported, never dropped.

#include "core/PrinterDialog.h"

#include "platform/RecordingCanvas.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quav {
namespace {

class Job : public platform::PrintJob
{
public:
    enum class End { Done, Refused, Throws };
    explicit Job(End end) : m_end(end) {}
    platform::Canvas &canvas() override { return m_page; }
    void newPage() override {}
    bool finish() override
    {
        if (m_end == End::Throws)
            throw std::runtime_error("paper jam");
        return m_end == End::Done;
    }

private:
    End m_end;
    platform::RecordingCanvas m_page{12240, 15840, true, 2.4, 2.4};
};

TEST(PrinterDialog, CancelIsSilentAndAPrinterThatWouldNotStartIsReported)
{
    test::TestPlatform ui;
    AppState app{ui};
    ui.expectPrinter({false, 1, nullptr});
    EXPECT_FALSE(ShowPrinter(app).accepted);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].text, "Select Printer");

    ui.expectPrinter({true, 1, nullptr});
    ui.expectMessage("A nonCancel Error Occured - the printer could not be started");
    EXPECT_FALSE(ShowPrinter(app).accepted);

    auto job = std::make_shared<Job>(Job::End::Done);
    ui.expectPrinter({true, 2, job});
    const int pumps = ui.eventPumps;
    const platform::PrinterChoice choice = ShowPrinter(app);
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.copies, 2);
    EXPECT_EQ(ui.eventPumps, pumps + 1); // pending events run once
}

TEST(PrinterDialog, AJobThatCannotFinishIsReported)
{
    test::TestPlatform ui;
    AppState app{ui};
    Job done(Job::End::Done);
    EXPECT_TRUE(EndPrintJob(app, done));
    Job refused(Job::End::Refused);
    ui.expectMessage("A nonCancel Error Occured - the print job could not be finished");
    EXPECT_FALSE(EndPrintJob(app, refused));
    Job jammed(Job::End::Throws);
    ui.expectMessage("A nonCancel Error Occured - paper jam");
    EXPECT_FALSE(EndPrintJob(app, jammed));
}

} // namespace
} // namespace quav
