// Ending the program on a termination signal: the exit questions as after
// File > Exit, an open dialog cancelled first, and a cancelled question
// keeping the program running.

#include "MainWindowFixture.h"

#include "frame/QuitOnSignal.h"
#include "platform/qt/QtPlatform.h"
#include "support/gui/EventPump.h"

#include <QDialog>
#include <QElapsedTimer>

#include <csignal>
#include <functional>

namespace quav {
namespace {

using platform::Answer;

struct QuitOnSignalTest : MainWindowFixture
{
    QuitOnSignal *quit = nullptr;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        quit = new QuitOnSignal(*main);
    }
    // Lets events run until `done` or two seconds have passed.
    static bool until(const std::function<bool()> &done) { return test::WaitUntil(done, 2000); }
};

TEST_F(QuitOnSignalTest, SigtermAsksAboutChangedSchedulesAndEnds)
{
    Schedule *doc = newSchedule("night", "2");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->SchChanged);
    ui.expectMessage("has changed.  Do you want to save it", Answer::No);
    ::raise(SIGTERM);
    EXPECT_TRUE(until([&] { return !main->isVisible(); })) << "the program did not end";
    EXPECT_TRUE(windows().empty());
}

TEST_F(QuitOnSignalTest, CancelKeepsTheProgramAndALaterSignalAsksAgain)
{
    Schedule *doc = newSchedule("night", "2");
    ASSERT_NE(doc, nullptr);
    ui.expectMessage("has changed.  Do you want to save it", Answer::Cancel);
    ::raise(SIGTERM);
    EXPECT_TRUE(until([&] { return ui.allAnswered(); }));
    QApplication::processEvents();
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_TRUE(windows()[0]->SchChanged);

    ui.expectMessage("has changed.  Do you want to save it", Answer::No);
    ::raise(SIGHUP);
    EXPECT_TRUE(until([&] { return !main->isVisible(); }));
}

TEST_F(QuitOnSignalTest, AnOpenDialogIsCancelledFirst)
{
    // The signal arrives while New shows the schedule properties.
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        dialogSeen = qobject_cast<QDialog *>(QApplication::activeModalWidget()) != nullptr;
        ::raise(SIGTERM);
    });
    commands().mNew_Click();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(windows().empty()) << "the cancelled dialog makes no schedule";
    EXPECT_TRUE(until([&] { return !main->isVisible(); }));
}

TEST_F(QuitOnSignalTest, ADialogIsNotCancelledWhileItsHandlerLetsOtherEventsRun)
{
    // The signal arrives while a dialog's handler lets timers and repaints
    // run (as the event dialog does when it refreshes its readouts): the
    // dialog is cancelled only once the handler has returned.
    platform::QtPlatform qt;
    bool openDuringHandler = false;
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        dialogSeen = dialog != nullptr;
        if (!dialog)
            return;
        ::raise(SIGTERM);
        QElapsedTimer handler;
        handler.start();
        while (handler.elapsed() < 300)
            qt.processEventsExceptInput();
        openDuringHandler = dialog->isVisible() && dialog->result() == 0;
    });
    commands().mNew_Click();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(openDuringHandler) << "the dialog was cancelled inside its own handler";
    EXPECT_TRUE(windows().empty()) << "the cancelled dialog makes no schedule";
    EXPECT_TRUE(until([&] { return !main->isVisible(); }));
}

} // namespace
} // namespace quav
