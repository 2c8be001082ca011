// Small dialogs show their whole title in a desktop's title bar: each is at
// least as wide as its title in bold and the icon and buttons beside it
// (five and a half title bars' heights, a bar being the text's height and
// six pixels).

#include "core/AppState.h"
#include "frame/Password.h"
#include "frame/SQ.h"
#include "support/core/TestPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quav {
namespace {

TEST(TitleWidth, SmallDialogsAreWideEnoughForTheirTitles)
{
    test::TestPlatform ui;
    AppState app(ui);
    const struct
    {
        const char *title;
        std::function<std::unique_ptr<QDialog>()> make;
    } cases[] = {
        {"Select Sleep Environment", [&] { return std::make_unique<SQ>(app); }},
        {"Enter Password", [&] { return std::make_unique<Password>(app); }},
    };
    for (const auto &c : cases) {
        std::unique_ptr<QDialog> dialog = c.make();
        EXPECT_EQ(dialog->windowTitle(), c.title);
        dialog->adjustSize();
        dialog->show();
        QApplication::processEvents();
        QFont bold = dialog->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        const int bar = fm.height() + 6;
        const int need = fm.horizontalAdvance(c.title) + (11 * bar + 1) / 2;
        EXPECT_GE(dialog->width(), need) << c.title;
        dialog->hide();
    }
}

} // namespace
} // namespace quav
