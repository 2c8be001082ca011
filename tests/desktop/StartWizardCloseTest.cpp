// The start wizard ends as "Start using QUAV" ends it, however a user
// leaves it: with that button, with the close button that the window
// manager puts on its title bar (though the wizard asks for none), or with
// the window manager's Alt+F4. The tool strip it hid comes back as the View
// menu's "Toolbar" says: the tick and the tool strip agree.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace quav::desktop {
namespace {

// X key symbols.
constexpr unsigned KeyF4 = 0xFFC1;
constexpr unsigned KeyAltLeft = 0xFFE9;

enum class Leave { StartUsingQuav, TitleBarCloseButton, AltF4 };

struct Leaving
{
    const char *name;
    Leave how;
    bool toolbarTicked; // View > Toolbar as the wizard is left
};

void PrintTo(const Leaving &l, std::ostream *out)
{
    *out << l.name;
}

class StartWizardClose : public DesktopTest, public ::testing::WithParamInterface<Leaving>
{};

TEST_P(StartWizardClose, TheToolStripComesBackAndAgreesWithItsTick)
{
    const Leaving &l = GetParam();
    ASSERT_EQ(NoXTest(), "");
    DesktopProgram p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(WaitUntil([&p] { return p.startWizard() != nullptr; }, 10000)) << "no start wizard";
    // The splash closes first, as its corner's click closes it.
    p.main().unloadSplash();
    ASSERT_TRUE(WaitUntil([&p] { return !p.findShown("Splash"); }, 5000));
    QWidget *wizard = p.startWizard();
    ASSERT_TRUE(WaitSettled(wizard));
    QAction *toolbar = p.main().item("mInfoPanel");
    ASSERT_TRUE(toolbar->isChecked());
    ASSERT_FALSE(p.main().Tools->isVisible()) << "the wizard hides the tool strip while it shows";
    if (!l.toolbarTicked) {
        // View > Toolbar unticked beside the wizard, which leaves the menus
        // to the user.
        toolbar->trigger();
        ASSERT_FALSE(toolbar->isChecked());
        ASSERT_FALSE(p.main().Tools->isVisible());
    }

    switch (l.how) {
    case Leave::StartUsingQuav: {
        QWidget *button = wizard->findChild<QWidget *>("cmdStartNow");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(ClickOn(button, button->rect().center())) << LastClickReport();
        break;
    }
    case Leave::TitleBarCloseButton: {
        const std::optional<QPoint> close = FrameCloseButton(wizard);
        ASSERT_TRUE(close) << "the window manager draws no button on the wizard's title bar";
        ASSERT_TRUE(ClickOnScreen(*close));
        break;
    }
    case Leave::AltF4:
        // Into the wizard first (its margin, where a click does nothing), so
        // that the window manager's Alt+F4 is meant for it.
        ASSERT_TRUE(ClickOn(wizard, QPoint(2, 2))) << LastClickReport();
        ASSERT_TRUE(WaitUntil([wizard] { return QApplication::activeWindow() == wizard; }, 5000))
            << "the wizard did not become the active window";
        ASSERT_TRUE(TypeKeyOnKeyboard(KeyF4, {KeyAltLeft})) << "no F4 or Alt key on the keyboard";
        break;
    }

    EXPECT_TRUE(WaitUntil([&p] { return p.main().startup() == nullptr; }, 5000))
        << "the wizard was not ended";
    EXPECT_EQ(p.startWizard(), nullptr);
    if (l.toolbarTicked)
        EXPECT_TRUE(WaitUntil([&p] { return p.main().Tools->isVisible(); }, 5000))
            << "the tool strip stays hidden";
    else
        QApplication::processEvents();
    EXPECT_EQ(toolbar->isChecked(), l.toolbarTicked);
    EXPECT_EQ(p.main().Tools->isVisible(), toolbar->isChecked())
        << "the tool strip and the View menu's Toolbar tick disagree";
}

const Leaving Leavings[] = {
    {"StartUsingQuav", Leave::StartUsingQuav, true},
    {"TitleBarCloseButton", Leave::TitleBarCloseButton, true},
    {"AltF4", Leave::AltF4, true},
    {"StartUsingQuavToolbarUnticked", Leave::StartUsingQuav, false},
    {"TitleBarCloseButtonToolbarUnticked", Leave::TitleBarCloseButton, false},
};

INSTANTIATE_TEST_SUITE_P(Desktop, StartWizardClose, ::testing::ValuesIn(Leavings),
                         [](const ::testing::TestParamInfo<Leaving> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace quav::desktop
