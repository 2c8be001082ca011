#include "frame/QtEditorsHost.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "frame/SQ.h"
#include "support/core/TestPlatform.h"
#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace quav {
namespace {

// Answers the modal picker as soon as it shows: checks which option it
// offers, chooses `option` and presses OK.
void answerPicker(int option, int *offered)
{
    QTimer::singleShot(0, [option, offered] {
        auto *dlg = qobject_cast<SQ *>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "the sleep environment picker is not up";
            test::closeModalDialogs();
            return;
        }
        for (int i = 0; i < 4; ++i)
            if (dlg->findChild<QRadioButton *>(QString("optSQ_%1").arg(i))->isChecked())
                *offered = i;
        dlg->findChild<QRadioButton *>(QString("optSQ_%1").arg(option))->click();
        dlg->findChild<QPushButton *>("cmdOK")->click();
    });
}

TEST(QtEditorsHost, ChangeSleepEnvironmentThroughThePicker)
{
    test::TestPlatform ui;
    AppState app(ui);
    QWidget main;
    main.resize(800, 600);
    main.show();
    QtEditorsHost host(app, &main);
    EXPECT_EQ(app.Editors, &host);

    Schedule s(app);
    s.MaxE = MaxEFor(1);
    s.Status.redim(1, s.MaxE);
    for (std::int32_t m = 1500; m <= 1800; ++m) // lead-in night, kept by the model run
        s.Status[m] = Flag::Asleep;
    for (std::int32_t m = 4400; m <= 4500; ++m)
        s.Status[m] = Flag::Asleep | 8; // Fair
    app.CursorMinute = 4450;
    s.Header.Model = Schedule::BuiltInModel();
    app.ModelParams.SetupTextBoxes();

    int offered = -1;
    answerPicker(1, &offered);
    s.mnuSlpEdits(1);
    EXPECT_EQ(offered, 2); // opened on Fair
    EXPECT_EQ(app.SQVal, 4);
    EXPECT_EQ(s.Status[4400], Flag::Asleep | 4);
    EXPECT_EQ(s.Status[4499], Flag::Asleep | 4);
    EXPECT_TRUE(s.SchChanged);
    EXPECT_FALSE(host.picker().isVisible());

    // Without an event dialog plugged in, defining an event changes nothing.
    s.MakeEvent();
    EXPECT_EQ(s.Header.EventCount, 0);
}

// A host whose event table is counted, to see that the state reaches it.
class CountingHost : public QtEditorsHost
{
public:
    using QtEditorsHost::QtEditorsHost;
    int *shown = nullptr;
    bool ShowEventTable() override
    {
        ++*shown;
        return false;
    }
};

TEST(QtEditorsHost, LeavesTheApplicationStateWhenDestroyed)
{
    test::TestPlatform ui;
    AppState app(ui);
    {
        CountingHost host(app, nullptr);
        int shown = 0;
        host.shown = &shown;
        EXPECT_FALSE(app.Editors->ShowEventTable());
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(app.Editors->ShowEventForm("Define an event"));
        EXPECT_FALSE(app.Editors->EventTableVisible());
    }
    EXPECT_EQ(app.Editors, nullptr);
}

} // namespace
} // namespace quav
