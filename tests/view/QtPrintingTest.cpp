// The desktop's printing on Qt: the printer dialog with its PDF file, and
// PDF files written through a temporary file that replaces the target only
// when the document is complete.

#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtPrintJobs.h"

#include "platform/Canvas.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/TestDevice.h"
#include "support/core/TestPlatform.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/PdfPrint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quav::platform {
namespace {

namespace fs = std::filesystem;

void Write(PrintJob &job, const std::string &text)
{
    Canvas &c = job.canvas();
    c.currentX = 1440;
    c.currentY = 1440;
    c.print(text);
}

TEST(QtPdfJobs, TheFileIsReplacedOnlyWhenTheDocumentIsComplete)
{
    test::TempDir dir;
    const std::string path = dir.file("night_shifts-timeline.pdf");
    test::writeFile(path, "an earlier printout");
    QtPdfJobs files;
    std::string failure;

    // Drawn but not finished: the earlier file is still there.
    std::shared_ptr<PrintJob> job = files.open(path, failure);
    ASSERT_NE(job, nullptr) << failure;
    Write(*job, "Mission: Ferry");
    EXPECT_EQ(test::readFile(path), "an earlier printout");
    // A printout that failed part-way leaves it as it was, and no stray file.
    job->abandon();
    job.reset();
    EXPECT_EQ(test::readFile(path), "an earlier printout");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // Finished: the new document on letter pages, two of them.
    job = files.open(path, failure);
    ASSERT_NE(job, nullptr) << failure;
    Write(*job, "Mission: Ferry");
    job->newPage();
    Write(*job, "Page 2");
    EXPECT_TRUE(job->finish());
    EXPECT_EQ(test::PdfInfoPages(path), 2);
    const std::vector<std::string> pages = test::PdfLayoutPages(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Mission: Ferry"), std::string::npos);
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
    // Letter without margins: 8.5 by 11 inches of canvas.
    EXPECT_NEAR(job->canvas().width(), 8.5 * 1440, 3);
    EXPECT_NEAR(job->canvas().height(), 11 * 1440, 3);
}

TEST(QtPdfJobs, AFileThatCannotBeWrittenSaysWhy)
{
    test::TempDir dir;
    QtPdfJobs files;
    std::string failure;
    const std::string gone = dir.file("gone/x.pdf");
    EXPECT_EQ(files.open(gone, failure), nullptr);
    EXPECT_EQ(failure.rfind("the file " + gone + " could not be written: ", 0), 0u) << failure;
    EXPECT_GT(failure.size(), ("the file " + gone + " could not be written: ").size());
    // A plain file where the folder should be.
    test::writeFile(dir.file("plain"), "x");
    failure.clear();
    EXPECT_EQ(files.open(dir.file("plain/x.pdf"), failure), nullptr);
    EXPECT_FALSE(failure.empty());
}

// Where a PDF file cannot go, and what then happens: the target is refused
// before anything opens it (nothing waits on a pipe) and stays what it was;
// a file that cannot be written whole (a full disk) is reported and the
// earlier file stays; a link to a regular file leads to the file replaced.
TEST(QtPdfJobs, EveryTargetGoesThroughTheAtomicWriter)
{
    test::TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = test::MakeTestDevice(dir.str());
    const std::string earlier = dir.file("earlier.pdf");
    test::writeFile(earlier, "an earlier printout");
    struct Case
    {
        const char *name;
        std::string linkTo;      // empty: the name itself
        std::uint64_t sizeLimit; // 0: none
        std::string failure;     // empty: written
    };
    const Case cases[] = {
        {"pipe", "", 0, "it is a named pipe, not a file."},
        {"to-pipe.pdf", pipe, 0,
         "it is a link to " + pipe + ", which is a named pipe, not a file."},
        {"to-device.pdf", device, 0,
         "it is a link to " + device + ", which is a device, not a file."},
        {"earlier.pdf", "", 16384, "File too large"},
        {"to-earlier.pdf", earlier, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        if (!c.linkTo.empty())
            fs::create_symlink(c.linkTo, path);
        std::string failure;
        bool finished = false;
        const auto print = [&] {
            QtPdfJobs files;
            std::shared_ptr<PrintJob> job = files.open(path, failure);
            if (!job)
                return;
            // Eight pages of text: more than the limit holds.
            for (int page = 1; page <= 8; ++page) {
                if (page > 1)
                    job->newPage();
                for (int line = 0; line < 40; ++line) {
                    Canvas &canvas = job->canvas();
                    canvas.currentX = 1440;
                    canvas.currentY = 1440 + line * 240;
                    canvas.print("Page " + std::to_string(page) + " line " + std::to_string(line) +
                                 " of the night shifts");
                }
            }
            finished = job->finish();
            if (!finished)
                failure = job->failure();
        };
        if (c.sizeLimit)
            test::WithFileSizeLimit(c.sizeLimit, print);
        else
            print();
        if (c.failure.empty()) {
            EXPECT_TRUE(finished) << failure;
            EXPECT_TRUE(fs::is_symlink(path));
            EXPECT_EQ(test::PdfInfoPages(earlier), 8);
        } else {
            EXPECT_FALSE(finished);
            EXPECT_EQ(failure, "the file " + path + " could not be written: " + c.failure);
        }
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              device == "/dev/null" ? 5 : 6)
        << "the pipe, the device, the earlier file, three links and no temporary file";
}

// Runs `work` on the printer dialog once QtPlatform shows it.
PrinterChoice WithDialog(const PrintDialogRequest &request,
                         std::function<void(QPrintDialog &)> work)
{
    QtPlatform platform;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            test::closeModalDialogs(); // `shown` stays false: checked below
            return;
        }
        shown = true;
        work(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    PrinterChoice choice = platform.choosePrinter(request);
    EXPECT_TRUE(shown);
    return choice;
}

TEST(QtPlatformPrinting, WithoutAPrinterThePdfFileIsChosenAtTheProposedPath)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this desktop has printers; see the next test";
    test::TempDir dir;
    PrintDialogRequest request;
    request.title = "Print Tabular Mode table";
    request.pages = {1, 3};
    request.pdfPath = dir.file("night_shifts-table.pdf");
    PrinterChoice choice = WithDialog(request, [&](QPrintDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Print Tabular Mode table");
        // A control missing: recorded, and the dialog is left (WithDialog
        // closes it).
        auto *printers = d.findChild<QComboBox *>("printers");
        auto *file = d.findChild<QLineEdit *>("filename");
        if (!printers || !file) {
            ADD_FAILURE() << "the printer dialog has no printer list or no file box";
            return;
        }
        EXPECT_EQ(printers->currentText(), "Print to File (PDF)");
        EXPECT_EQ(file->text().toStdString(), request.pdfPath);
        EXPECT_TRUE(file->isEnabled());
        EXPECT_EQ(d.minPage(), 1);
        EXPECT_EQ(d.maxPage(), 3);
        // Pages 2 to 3, two copies, as for a printer.
        d.findChild<QRadioButton *>("printRange")->click();
        d.findChild<QSpinBox *>("to")->setValue(3);
        d.findChild<QSpinBox *>("from")->setValue(2);
        d.findChild<QSpinBox *>("copies")->setValue(2);
        d.accept(); // Print
    });
    ASSERT_TRUE(choice.accepted);
    EXPECT_EQ(choice.output, PrintOutput::PdfFile);
    EXPECT_EQ(choice.pdfPath, request.pdfPath);
    EXPECT_EQ(choice.copies, 2);
    EXPECT_EQ(choice.fromPage, 2);
    EXPECT_EQ(choice.toPage, 3);
    ASSERT_NE(choice.job, nullptr) << choice.failure;
    Write(*choice.job, "Night shifts");
    EXPECT_TRUE(choice.job->finish());
    EXPECT_EQ(test::PdfInfoPages(request.pdfPath), 1);
    EXPECT_NE(test::PdfLayoutPages(request.pdfPath).at(0).find("Night shifts"), std::string::npos);

    // Cancel: nothing chosen, nothing written.
    request.pdfPath = dir.file("cancelled.pdf");
    choice = WithDialog(request, [](QPrintDialog &d) { d.reject(); });
    EXPECT_FALSE(choice.accepted);
    EXPECT_EQ(choice.job, nullptr);
    EXPECT_FALSE(fs::exists(request.pdfPath));

    // No default printer either: the event list goes to the dialog.
    QtPlatform platform;
    EXPECT_FALSE(platform.defaultPrinter(request).accepted);
}

// Print pressed with the PDF file at a named pipe or at a link to a device:
// the dialog refuses it with the reason and stays open, before anything
// opens the target. (A reader keeps the pipe open here, so that a dialog
// that opened it would not wait but be seen asking to overwrite it.)
TEST(QtPlatformPrinting, APdfFileOnAPipeOrADeviceIsRefusedInTheDialogWithoutWaiting)
{
    test::TempDir dir;
    const std::string pipe = dir.file("night_shifts-graph.pdf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string device = test::MakeTestDevice(dir.str());
    const std::string link = dir.file("night_shifts-table.pdf");
    fs::create_symlink(device, link);
    const struct
    {
        std::string path;
        std::string message;
    } cases[] = {
        {pipe, "Cannot write " + pipe + ": it is a named pipe, not a file."},
        {link, "Cannot write " + link + ": it is a link to " + device +
                   ", which is a device, not a file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        PrintDialogRequest request;
        request.title = "Select Printer";
        request.pdfPath = c.path;
        std::vector<std::string> messages;
        bool stayedOpen = false;
        const PrinterChoice choice = WithDialog(request, [&](QPrintDialog &d) {
            auto *printers = d.findChild<QComboBox *>("printers");
            auto *buttons = d.findChild<QDialogButtonBox *>();
            auto *file = d.findChild<QLineEdit *>("filename");
            if (!printers || !buttons || !file) {
                ADD_FAILURE() << "the printer dialog has no printer list, buttons or file box";
                return;
            }
            printers->setCurrentIndex(printers->count() - 1); // the PDF file
            file->setText(QString::fromStdString(c.path));
            // Each message box that comes up is read and answered No (or
            // OK), whether it comes up at once or later.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&messages] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                messages.push_back(box->text().toStdString());
                box->reject();
            });
            answer.start(10);
            QAbstractButton *print = nullptr;
            for (QAbstractButton *b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    print = b;
            if (!print) {
                ADD_FAILURE() << "no Print button";
                return;
            }
            print->click();
            if (!test::WaitUntil([&] { return !messages.empty(); }, 60000))
                ADD_FAILURE() << "no message came up";
            test::pump(50);
            stayedOpen = d.isVisible();
        });
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(choice.accepted);
    }
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST(QtPlatformPrinting, WithPrintersTheDefaultPrinterStaysChosen)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this desktop has no printer";
    test::TempDir dir;
    PrintDialogRequest request;
    request.pdfPath = dir.file("night_shifts-graph.pdf");
    // Nothing goes to a real printer here: the PDF file is picked instead.
    const PrinterChoice choice = WithDialog(request, [&](QPrintDialog &d) {
        auto *printers = d.findChild<QComboBox *>("printers");
        if (!printers) {
            ADD_FAILURE() << "the printer dialog has no printer list";
            return; // WithDialog closes it
        }
        EXPECT_EQ(printers->currentText(), QPrinterInfo::defaultPrinterName());
        // The PDF file waits at the end of the list with the proposed path.
        const int pdf = printers->count() - 1;
        EXPECT_EQ(printers->itemText(pdf), "Print to File (PDF)");
        printers->setCurrentIndex(pdf);
        auto *file = d.findChild<QLineEdit *>("filename");
        EXPECT_TRUE(file->isEnabled());
        EXPECT_EQ(file->text().toStdString(), request.pdfPath);
        d.accept();
    });
    ASSERT_TRUE(choice.accepted);
    EXPECT_EQ(choice.output, PrintOutput::PdfFile);
    ASSERT_NE(choice.job, nullptr) << choice.failure;
    Write(*choice.job, "Night shifts");
    EXPECT_TRUE(choice.job->finish());
    EXPECT_EQ(test::PdfInfoPages(request.pdfPath), 1);
}

} // namespace
} // namespace quav::platform
