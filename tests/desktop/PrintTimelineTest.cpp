// File > Print > Mission Timeline as a planner does it on a desktop without
// a printer: the timeline set-up dialog, then the desktop's own printer
// dialog, which has the PDF file chosen already in the schedule's folder;
// Print writes it. The file is read back as a reader of it sees it.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/PdfPrint.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

namespace fs = std::filesystem;

using PrintTimeline = DesktopTest;

TEST_F(PrintTimeline, ThroughTheDesktopsPrinterDialogToAPdfFileBesideTheSchedule)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this desktop has printers, so its printer dialog does not choose the "
                        "PDF file by itself (the offscreen tests print every printout to PDF)";
    DesktopProgram p;
    // A week from Monday 14 December 2026 with waypoints Denver (day 3,
    // 08:00) and Chicago (day 5, 18:00); day 1 is the first day.
    const std::string week = p.writeWeek("week.qsc");
    const std::string pdf = p.workFile("week-timeline.pdf");
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *w = p.openFromFileMenu(week);
    ASSERT_NE(w, nullptr);
    p.ui.realPrinterDialog = true;

    // What the dialogs showed, recorded inside their loops and checked once
    // they have returned.
    std::string problems;
    QString printerShown;
    QString fileShown;
    QAction *item = p.main().item("mnuPrintSomething_1");
    ASSERT_NE(item, nullptr);
    // Print in the set-up dialog closes it and opens the printer dialog in
    // a loop of its own: the printer dialog is watched for from before the
    // command starts, so its wait spans the set-up dialog's too. (Given the
    // printer dialog's time alone, on a busy machine the set-up dialog used
    // up what the printer dialog needed.)
    constexpr int SetUpMs = 10000;
    constexpr int PrinterDialogMs = 20000;
    bool timelineShown = false;
    const bool printerDialogShown = p.whenFound(
        [] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); },
        [&] {
            timelineShown = p.whenShown(
                "Timeline", [item] { item->trigger(); },
                [&](QWidget *timeline) {
                    // Date, Base time, Effectiveness and Events (a fresh
                    // profile has no column chosen).
                    for (int i : {1, 2, 5, 10}) {
                        auto *box = timeline->findChild<QCheckBox *>(QString("Column_%1").arg(i));
                        if (!box) {
                            problems += "no column box " + std::to_string(i) + "\n";
                            test::closeModalDialogs();
                            return;
                        }
                        if (!box->isChecked())
                            box->click();
                    }
                    auto *print = timeline->findChild<QPushButton *>("cmdOK");
                    if (!print) {
                        problems += "the timeline set-up has no Print button\n";
                        test::closeModalDialogs();
                        return;
                    }
                    QTimer::singleShot(0, print, &QAbstractButton::click);
                },
                SetUpMs);
        },
        [&](QWidget *dialog) {
            if (auto *printers = dialog->findChild<QComboBox *>("printers"))
                printerShown = printers->currentText();
            if (auto *file = dialog->findChild<QLineEdit *>("filename"))
                fileShown = file->text();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QPushButton *ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            if (!ok) {
                problems += "the printer dialog has no Print button\n";
                test::closeModalDialogs();
                return;
            }
            ok->click();
        },
        SetUpMs + PrinterDialogMs);
    EXPECT_TRUE(problems.empty()) << problems;
    ASSERT_TRUE(timelineShown) << "the timeline set-up was not shown";
    ASSERT_TRUE(printerDialogShown) << "the printer dialog was not shown";
    EXPECT_TRUE(p.ui.script.allAnswered());
    EXPECT_TRUE(p.ui.script.prompts.size() == 1)
        << "a message came up: " << p.ui.script.prompts.back().text;
    // The PDF file chosen already, at the proposed path.
    EXPECT_TRUE(printerShown.contains("PDF")) << printerShown.toStdString();
    EXPECT_EQ(fileShown.toStdString(), pdf);

    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    const std::vector<std::string> pages = test::PdfLayoutPages(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(test::PdfInfoPages(pdf), static_cast<int>(pages.size()));
    std::string all;
    for (const std::string &page : pages)
        all += page;
    // Denver on day 3 (Wednesday 16 December) at 08:00 to Chicago on day 5
    // (Friday 18 December) at 18:00, every 30 minutes: 2 days and 10 hours,
    // 116 steps, 117 rows.
    EXPECT_EQ(test::PatternMatches(all, "^\\s*Mission: week\\.qsc\\b").size(), pages.size());
    EXPECT_EQ(test::PatternMatches(all, "Start: DENVER - DEN 12/16/2026 0800$").size(), 1u);
    EXPECT_EQ(test::PatternMatches(all, "End: CHICAGO - ORD 12/18/2026 1800$").size(), 1u);
    const std::vector<std::string> rows =
        test::PatternMatches(all, "^12/1[678]/2026\\s+\\d\\d:[03]0\\s+.*$");
    ASSERT_EQ(rows.size(), 117u);
    EXPECT_EQ(test::PatternMatches(rows.front(),
                                   "^12/16/2026\\s+08:00\\s+\\d+\\.\\d\\d\\s+08:00 DENVER - DEN$")
                  .size(),
              1u)
        << rows.front();
    EXPECT_EQ(test::PatternMatches(rows.back(),
                                   "^12/18/2026\\s+18:00\\s+\\d+\\.\\d\\d\\s+18:00 CHICAGO - ORD$")
                  .size(),
              1u)
        << rows.back();
    EXPECT_EQ(test::PatternMatches(all, "Mission Timeline -- for planning use only").size(),
              pages.size());
}

} // namespace
} // namespace quav::desktop
