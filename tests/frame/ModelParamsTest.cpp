// The model parameters dialog and the administrator lock, driven through
// their controls: activation, the lock, refusals on leaving an item,
// "Restore Defaults" then OK, Cancel, and printing.

#include "frame/ModelParams.h"
#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/Password.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QPainterCanvas.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/core/RecordingPrintJob.h"
#include "support/core/TestPlatform.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/PdfPrint.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quav {
namespace {

using platform::Answer;

// A record made at the least cost so the tests stay quick.
const std::string kRecord = AdminPassword::MakeRecord("Harbour Nine", AdminPassword::MinimumCost);

// Each test builds its own Fixture, so lock state and texts never carry over from one case to the
// next. Member order matters: app is built on ui and dlg on app, and destruction runs the other
// way, so the dialog goes before the state it works on.
struct Fixture
{
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<ModelParams> dlg;

    // The store as the program's start-up leaves it.
    Fixture()
    {
        SetStartupModels(app);
        app.AdminPasswordHash = kRecord;
        ModelParamStore &s = app.ModelParams;
        s.SetStartupTexts();
        s.TempModelToScreen(app);
        dlg = std::make_unique<ModelParams>(app);
    }

    // A missing item is reported by its index and null is still returned, since gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    QLineEdit *item(int i) const
    {
        auto *e = dlg->findChild<QLineEdit *>(QString("pValue_%1").arg(i));
        EXPECT_NE(e, nullptr) << i;
        return e;
    }
    QPushButton *button(const char *name) const
    {
        auto *b = dlg->findChild<QPushButton *>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Pumping the event queue lets the events posted by show() arrive before a test reads the
    // controls.
    void open()
    {
        dlg->show();
        QApplication::processEvents();
    }
    // Types into an item and leaves it.
    void enter(int i, const char *text)
    {
        item(i)->setFocus();
        item(i)->setText(text);
        // setText() alone does not emit editingFinished, so the signal is raised by hand to run
        // whatever the dialog does when an item is left.
        emit item(i)->editingFinished();
    }
    // Clicks "Enable Changes" and answers the password dialog with `typed`.
    void unlockWith(const char *typed)
    {
        // The password dialog holds up the click below until it closes, so the answer has to be
        // queued first; the zero timer fires inside that dialog's own event loop. If another
        // dialog came up instead, closing it lets the click return and the test fail rather than
        // hang.
        QTimer::singleShot(0, [this, typed] {
            auto *pw = dlg->findChild<Password *>();
            if (!pw) {
                ADD_FAILURE() << "no password dialog";
                test::closeModalDialogs();
                return;
            }
            pw->findChild<QLineEdit *>("tPassword")->setText(typed);
            pw->findChild<QPushButton *>("cmdPassOK")->click();
        });
        button("cmdEnable")->click();
    }
};

TEST(ModelParamsDialog, ActivationShowsTheStoreLocked)
{
    Fixture f;
    f.app.ModelParams.Text[0] = "0"; // refilled from its tag
    f.app.ModelParams.Text[3] = "0"; // the mesor's tag is "0"
    f.open();
    EXPECT_EQ(f.dlg->windowTitle(), "Model Parameters");
    EXPECT_EQ(f.item(0)->text(), "18");
    EXPECT_EQ(f.item(3)->text(), "0");
    EXPECT_EQ(f.item(5)->text(), "3.4");
    EXPECT_EQ(f.item(9)->text(), ".0031200");
    EXPECT_EQ(f.item(16)->text(), ".0015");
    // The items are numbered 0 to 20, and while the lock is shut all 21 are read-only.
    for (int i = 0; i < 21; ++i)
        EXPECT_TRUE(f.item(i)->isReadOnly()) << i;
    EXPECT_FALSE(f.button("cmdRestore")->isEnabled());
    EXPECT_EQ(f.button("cmdEnable")->text(), "Enable Changes");
    EXPECT_EQ(f.button("cmdRestore")->text(), "Restore Defaults");
    EXPECT_EQ(f.button("cmdPrint")->text(), "Print");
    EXPECT_TRUE(f.dlg->findChild<QGroupBox *>("fraSlowRecovery")->isVisible());
    EXPECT_EQ(f.dlg->findChild<QGroupBox *>("fraSleepEnvironment")->title(), "Sleep Environment");
    EXPECT_EQ(f.item(5)->palette().color(QPalette::Base), QColor(221, 221, 221));

    // OK straight away: only the refilled item counts as a change.
    f.button("cmdOK")->click();
    EXPECT_FALSE(f.dlg->isVisible());
    EXPECT_FALSE(f.app.ModelParams.Canceled);
    // Item 0 went from "0" to "18" on activation, and that alone sets the flag. Item 3 was also
    // "0", but its tag is "0" too, so it did not change.
    EXPECT_TRUE(f.app.ModelParams.ModelChanged);
    EXPECT_FLOAT_EQ(f.app.CurrentModel.P24, 18);
    EXPECT_FLOAT_EQ(f.app.CurrentModel.sMax, 3.4f);

    // F1 opens the dialog's help topic, also from an item.
    help::HelpKey helpKey(f.ui);
    f.open();
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(f.item(4), &f1);
    // Comparing the whole list also fails if the topic is asked for twice.
    EXPECT_EQ(f.ui.helpTopics, std::vector<int>{help::ModelParameters});
    f.button("cmdCancel")->click();

    // Shown again with nothing to refill: OK changes nothing.
    f.open();
    f.button("cmdOK")->click();
    // The first OK left this flag true, so the check also shows that a later OK without changes
    // clears it.
    EXPECT_FALSE(f.app.ModelParams.ModelChanged);
}

TEST(ModelParamsDialog, UnlockingNeedsTheAdministratorPassword)
{
    struct Case
    {
        const char *typed;
        bool unlocked;
    };
    // Letter case is ignored, so three spellings of the same password open the lock, while a
    // different or empty text leaves it shut.
    const Case cases[] = {
        {"Harbour Nine", true},
        {"HARBOUR NINE", true},
        {"harbour nine", true},
        {"Harbour 9", false},
        {"", false},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.open();
        f.unlockWith(c.typed);
        // Fatal: a lock left shut would make the relocking below ask again.
        ASSERT_EQ(f.app.ModelParams.Unlocked, c.unlocked) << c.typed;
        EXPECT_EQ(f.button("cmdRestore")->isEnabled(), c.unlocked);
        EXPECT_EQ(f.button("cmdEnable")->text(), c.unlocked ? "Lock Parameters" : "Enable Changes");
        for (int i = 0; i < 21; ++i) {
            // Items 5, 9, 14, 15 and 16 stay read-only even when unlocked, so opening the lock
            // frees 16 of the 21 items.
            const bool fixed = i == 5 || i == 9 || i == 14 || i == 15 || i == 16;
            EXPECT_EQ(f.item(i)->isReadOnly(), fixed || !c.unlocked) << i;
        }
        if (c.unlocked) {
            // Locking again asks nothing.
            f.button("cmdEnable")->click();
            EXPECT_FALSE(f.app.ModelParams.Unlocked);
            EXPECT_TRUE(f.item(0)->isReadOnly());
            EXPECT_EQ(f.button("cmdEnable")->text(), "Enable Changes");
        }
    }
}

TEST(ModelParamsDialog, NoConfiguredPasswordKeepsTheLockClosed)
{
    Fixture f;
    // A record can come from this field or from a file in the program folder, so both sources have
    // to be empty to reach the refusal.
    f.app.AdminPasswordHash.clear();
    f.app.programFolder = test::TempDir().str(); // no record file there
    f.open();
    // The expected message is registered before the click because the answer is needed while the
    // click is still running. No timer is queued here, as no password is typed.
    f.ui.expectMessage("No administrator password is configured", Answer::OK);
    f.button("cmdEnable")->click();
    EXPECT_FALSE(f.app.ModelParams.Unlocked);
    EXPECT_TRUE(f.item(0)->isReadOnly());
    // Fatal, because the next line indexes the first prompt. The title checked there is the
    // password dialog's, not that of the parameters dialog.
    ASSERT_EQ(f.ui.prompts.size(), 1u);
    EXPECT_EQ(f.ui.prompts[0].title, "Enter Password");
}

TEST(ModelParamsDialog, LeavingABadItemBeepsAndRestoresIt)
{
    struct Case
    {
        int item;
        const char *text;
        const char *restored; // nullptr: accepted
    };
    // Each refused text should give way to the start-up text of its item. Item 18 refuses 1.5 but
    // takes 0.9; item 8 refuses 0, 2880.5 and 70000 but takes 1440; item 0 takes the fraction 17.5
    // but neither an empty text nor a word.
    const Case cases[] = {
        {18, "1.5", "0.83"},  {20, "-1", "0.5"},     {0, "", "18"},        {0, "eighteen", "18"},
        {8, "0", "2880"},     {8, "2880.5", "2880"}, {8, "70000", "2880"}, {13, "99999", "3"},
        {18, "0.9", nullptr}, {0, "17.5", nullptr},  {8, "1440", nullptr},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.open();
        // Opening the lock in the store skips the password dialog. The typing still works, because
        // setText() changes a QLineEdit even when it is read-only.
        f.app.ModelParams.Unlocked = true;
        f.enter(c.item, c.text);
        if (c.restored) {
            EXPECT_EQ(f.ui.beeps, 1) << c.text;
            EXPECT_EQ(f.item(c.item)->text(), c.restored) << c.text;
            EXPECT_EQ(f.app.ModelParams.Text[static_cast<std::size_t>(c.item)], c.restored);
            // QWidget::focusWidget() names the child that last took focus within the dialog, so
            // the check does not depend on the window being active on the desktop.
            EXPECT_EQ(f.dlg->focusWidget(), f.item(c.item)) << c.text;
        } else {
            EXPECT_EQ(f.ui.beeps, 0) << c.text;
            EXPECT_EQ(f.app.ModelParams.Text[static_cast<std::size_t>(c.item)], c.text);
        }
    }
}

TEST(ModelParamsDialog, RestoreDefaultsThenOk)
{
    Fixture f;
    // Both values differ from the defaults, 18 and 2880, so the texts checked after the restore
    // cannot just be left over. The fixture has already filled the texts, so they are filled again
    // from the changed model before the dialog opens.
    f.app.CurrentModel.P24 = 15;
    f.app.CurrentModel.Rc = 1000;
    f.app.ModelParams.TempModelToScreen(f.app);
    f.open();
    f.unlockWith("harbour nine");
    ASSERT_TRUE(f.app.ModelParams.Unlocked);
    f.enter(19, "0.6");
    f.button("cmdRestore")->click();
    EXPECT_EQ(f.item(0)->text(), "18");
    EXPECT_EQ(f.item(8)->text(), "2880");
    EXPECT_EQ(f.item(5)->text(), "3.4");
    // The restored text is written differently from the start-up one, ".0031200", though the
    // number is the same.
    EXPECT_EQ(f.item(9)->text(), "0.00312");
    EXPECT_EQ(f.item(17)->text(), "1.0");
    EXPECT_EQ(f.item(19)->text(), ".67");
    f.button("cmdOK")->click();
    EXPECT_FALSE(f.app.ModelParams.Canceled);
    EXPECT_TRUE(f.app.ModelParams.ModelChanged);
    // OK should yield the default model except for two fields that follow the shown texts: sMax is
    // 3.4, and fAmp is 0.00312 with its sign turned, so the item shows a positive number while the
    // model holds a negative one.
    ModelParameterSet want = f.app.DefaultModel;
    want.sMax = 3.4f;
    want.fAmp = -0.00312f;
    EXPECT_EQ(f.app.CurrentModel, want);
    // Item 19 feeds factor 2, so the typed 0.6 must have given way to the restored .67 here as
    // well as in the text.
    EXPECT_FLOAT_EQ(f.app.ModelParams.SleepEnvFactor[2], 0.67f);
}

TEST(ModelParamsDialog, CancelAndEscapePutTheTextsBack)
{
    // reject() is what QDialog calls for the Escape key, so this pass covers leaving without the
    // Cancel button.
    for (bool escape : {false, true}) {
        Fixture f;
        f.open();
        f.app.ModelParams.Unlocked = true;
        // Both entries are within range and are accepted into the store, so Cancel has real
        // changes to undo.
        f.enter(0, "20");
        f.enter(18, "0.7");
        if (escape)
            f.dlg->reject();
        else
            f.button("cmdCancel")->click();
        EXPECT_FALSE(f.dlg->isVisible());
        EXPECT_TRUE(f.app.ModelParams.Canceled);
        EXPECT_EQ(f.item(0)->text(), "18");
        EXPECT_EQ(f.app.ModelParams.Text[18], "0.83");
        // The number behind item 18 must agree with its text again, or later calculations would
        // use a value the dialog does not show.
        EXPECT_FLOAT_EQ(f.app.ModelParams.SleepEnvFactor[1], 0.83f);
    }
}

TEST(ModelParamsDialog, PrintPutsLabelsAndValuesInTwoColumns)
{
    Fixture f;
    f.app.nSchedules = 1;
    f.app.EditHeader.Name = "Rotation A";
    f.app.ModelParams.TempModelToScreen(f.app);
    f.open();
    // On A4 paper.
    auto job = std::make_shared<test::RecordingPrintJob>(11906, 16838);
    platform::PrinterChoice choice;
    choice.accepted = true;
    choice.copies = 2;
    choice.job = job;
    // The printer answer is queued before the click, which prints before it returns. The test
    // keeps its own pointer to the job so the recording can be read afterwards.
    f.ui.expectPrinter(choice);
    f.button("cmdPrint")->click();
    EXPECT_TRUE(job->finished);
    EXPECT_EQ(job->pages, 2); // one page per copy
    const auto &rec = job->rec;
    // The layout is measured in the size of a "W" in the print font, so the expected positions
    // hold whatever font the recorder measures with.
    const double w = rec.textWidth("W");
    const double h = rec.textHeight("W");
    const double x0 = 10 * w;

    const auto *caption = rec.findText(f.dlg->windowTitle().toStdString());
    ASSERT_NE(caption, nullptr);
    EXPECT_DOUBLE_EQ(caption->x1, x0);
    EXPECT_DOUBLE_EQ(caption->y1, 8 * h);

    const auto *first = rec.findText("24-hr rhythm acrophase");
    const auto *reservoir = rec.findText("reservoir capacity");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(reservoir, nullptr);
    EXPECT_DOUBLE_EQ(first->x1, x0);
    EXPECT_DOUBLE_EQ(first->y1, 10 * h);
    // Item i of the main list stands at row 10 + i, so reservoir capacity, item 8, is at row 18.
    EXPECT_DOUBLE_EQ(reservoir->y1, 18 * h);
    const auto *rc = rec.findText("2880");
    ASSERT_NE(rc, nullptr);
    EXPECT_DOUBLE_EQ(rc->y1, reservoir->y1);
    // The value column has to start to the right of this label, or the two would overlap.
    EXPECT_GT(rc->x1, x0 + rec.textWidth("maximum inertia following awakening (%)"));

    const auto *slow = rec.findText("Slow Recovery");
    const auto *k1 = rec.findText("K1");
    const auto *env = rec.findText("Sleep Environment");
    const auto *poor = rec.findText("Poor");
    ASSERT_TRUE(slow && k1 && env && poor);
    // Items 0 to 13 fill rows 10 to 23, and the group heading follows at row 24 plus half a line
    // of space.
    EXPECT_DOUBLE_EQ(slow->y1, 24 * h + h / 2);
    EXPECT_DOUBLE_EQ(k1->x1, x0 + rec.textWidth("XXXXXXX"));
    EXPECT_DOUBLE_EQ(k1->y1, slow->y1 + h);
    // K1 is at row 25.5 and its group has three rows, so with another half line the next heading
    // is at 29. Its four items follow, the last of them, Poor, at 33.
    EXPECT_DOUBLE_EQ(env->y1, k1->y1 + 3 * h + h / 2);
    EXPECT_DOUBLE_EQ(poor->y1, env->y1 + 4 * h);
    const auto *k3 = rec.findText(".0015");
    ASSERT_NE(k3, nullptr);
    // Group labels are indented, but their values share the column of the main list.
    EXPECT_DOUBLE_EQ(k3->x1, rc->x1);
    EXPECT_EQ(rec.countText("24-hr rhythm acrophase"), 2u); // both copies
}

TEST(ModelParamsDialog, PrintWritesAPdfPage)
{
    test::TempDir dir;
    const std::string path = dir.file("parameters.pdf");
    Fixture f;
    f.app.nSchedules = 1;
    f.app.EditHeader.Name = "Rotation A";
    f.app.ModelParams.TempModelToScreen(f.app);
    f.open();
    // This replaces the recorded job with Qt's real PDF output, so the page is actually painted
    // and written to a file.
    f.ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
    f.ui.expectPrintToPdf(path);
    f.button("cmdPrint")->click();
    const std::string pdf = test::readFile(path);
    // Fatal, so that the page count and text extraction below run only on a file with the PDF
    // signature.
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(test::PdfPageCount(pdf), 1u);

    // The texts are compared in drawing order. The main list draws its 14 labels first and then
    // its 14 values, while the two groups alternate label and value.
    std::vector<std::string> expected{"Model Parameters: Rotation A"};
    const ModelParamStore &st = f.app.ModelParams;
    for (int i = 0; i <= 13; ++i)
        expected.push_back(st.Label[i]);
    for (int i = 0; i <= 13; ++i)
        expected.push_back(st.Text[i]);
    expected.push_back("Slow Recovery");
    for (int i = 14; i <= 16; ++i) {
        expected.push_back(st.Label[i]);
        expected.push_back(st.Text[i]);
    }
    expected.push_back("Sleep Environment");
    for (int i = 17; i <= 20; ++i) {
        expected.push_back(st.Label[i]);
        expected.push_back(st.Text[i]);
    }
    // Trailing spaces are trimmed because the comparison below is exact.
    std::vector<std::string> got = test::PdfTexts(pdf);
    for (std::string &t : got)
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
    EXPECT_EQ(got, expected);
    // The index is one caption, plus 14 labels, plus item 8: 1 + 14 + 8 = 23.
    EXPECT_EQ(expected[23], "2880"); // reservoir capacity among the values

    // A cancelled printer dialog prints nothing.
    Fixture g;
    g.open();
    g.ui.expectPrinter(platform::PrinterChoice{});
    g.button("cmdPrint")->click();
}

TEST(PasswordDialog, OkEnterAndCancel)
{
    struct Case
    {
        const char *typed;
        const char *how; // "ok", "enter", "cancel", "escape"
        bool pass;
    };
    const Case cases[] = {
        {"Harbour Nine", "ok", true},      {"hARBOUR nINE", "enter", true},
        {"Harbour Nine", "cancel", false}, {"Harbour Nine", "escape", false},
        {"Harbour", "ok", false},
    };
    for (const Case &c : cases) {
        test::TestPlatform ui;
        AppState app{ui};
        app.AdminPasswordHash = kRecord;
        Password pw(app);
        EXPECT_EQ(pw.windowTitle(), "Enter Password");
        pw.Pass = true; // reset by every showing
        // Queued before Ask(), which does not return until the dialog closes. Capturing by
        // reference works because the timer fires while Ask() is still running.
        QTimer::singleShot(0, [&] {
            auto *t = pw.findChild<QLineEdit *>("tPassword");
            if (!t) {
                ADD_FAILURE() << "no tPassword";
                pw.reject();
                return;
            }
            EXPECT_EQ(t->text(), "");
            EXPECT_EQ(t->echoMode(), QLineEdit::Password);
            t->setText(c.typed);
            // Held as a std::string so that the comparisons below look at the characters and not
            // at pointers.
            const std::string how = c.how;
            if (how == "ok")
                pw.findChild<QPushButton *>("cmdPassOK")->click();
            else if (how == "enter")
                emit t->returnPressed();
            else if (how == "cancel")
                pw.findChild<QPushButton *>("cmdPassCancel")->click();
            else
                pw.reject();
        });
        EXPECT_EQ(pw.Ask(), c.pass) << c.typed << " " << c.how;
        EXPECT_EQ(pw.Pass, c.pass);
        EXPECT_FALSE(pw.isVisible());
        // However the dialog was closed, the typed password must be gone from the field.
        EXPECT_EQ(pw.findChild<QLineEdit *>("tPassword")->text(), "") << "not kept";
    }
}

// The password dialog opens centred on the screen, wherever the window that
// asks for it stands.
TEST(PasswordDialog, OpensCentredOnTheScreen)
{
    test::TestPlatform ui;
    AppState app{ui};
    app.AdminPasswordHash = kRecord;
    QWidget owner;
    // The owner sits in the top left corner, with its centre near (160, 110), so a dialog centred
    // on its owner would miss the screen's centre.
    owner.setGeometry(10, 10, 300, 200);
    owner.show();
    Password pw(app, &owner);
    // The geometry is taken while the dialog is open, since it is hidden once Ask() returns. A
    // default QRect is invalid, so the isValid() check below also proves that the timer ran.
    QRect shown, screenArea;
    QTimer::singleShot(0, [&] {
        shown = pw.frameGeometry();
        screenArea = pw.screen()->availableGeometry();
        pw.reject();
    });
    pw.Ask();
    ASSERT_TRUE(shown.isValid());
    // One pixel of tolerance allows for rounding when a width or height does not halve evenly.
    EXPECT_NEAR(shown.center().x(), screenArea.center().x(), 1);
    EXPECT_NEAR(shown.center().y(), screenArea.center().y(), 1);
}

TEST(PasswordDialog, RecordFileInTheProgramFolder)
{
    test::TempDir dir;
    test::TestPlatform ui;
    AppState app{ui};
    // No record is put into the application state here, so the password can only be checked
    // against the file written below.
    app.programFolder = dir.str();
    std::string error;
    ASSERT_TRUE(AdminPassword::WriteRecordFile(
        dir.file(AdminPassword::FileName),
        AdminPassword::MakeRecord("Quay", AdminPassword::MinimumCost), error));
    Password pw(app);
    QTimer::singleShot(0, [&] {
        // The record was made from "Quay", so this also shows that letter case is ignored for a
        // record read from a file.
        pw.findChild<QLineEdit *>("tPassword")->setText("QUAY");
        pw.findChild<QPushButton *>("cmdPassOK")->click();
    });
    EXPECT_TRUE(pw.Ask());
}

} // namespace
} // namespace quav
