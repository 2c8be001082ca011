// Dialogs opened the way the program opens them, looked at the size they
// really open at: their texts measured with their own fonts, their lists
// showing at least two entries, their controls inside the window.

#include "MainWindowFixture.h"

#include "support/gui/EventPump.h"
#include "support/gui/LayoutAudit.h"
#include "support/gui/ModalDialogs.h"

#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace quav {
namespace {

// Calls back when a window of the given object name receives its show event,
// which comes before the window appears on the screen.
class ShowWatch : public QObject
{
public:
    ShowWatch(const char *name, std::function<void(QWidget *)> seen) : m_name(name), m_seen(seen)
    {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == m_name)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow())
                m_seen(w);
        return false;
    }

private:
    QString m_name;
    std::function<void(QWidget *)> m_seen;
};

using OpeningSizes = MainWindowFixture;

// Create a new schedule > Edit Location: the location dialog appears filled
// and at the size of its content, and keeps that size once the events that
// follow its showing have run.
TEST_F(OpeningSizes, SelectLocationAppearsSetUpAtTheSizeOfItsContent)
{
    QSize atShow;
    int entriesAtShow = -1;
    ShowWatch watch("frmLocation", [&](QWidget *w) {
        atShow = w->size();
        entriesAtShow = w->findChild<QComboBox *>("LLList")->count();
    });
    QSize settled;
    std::vector<std::string> faults;
    // What went wrong inside the dialogs' loops, checked once they returned.
    std::string problems;
    QTimer::singleShot(0, [&] {
        QWidget *properties = QApplication::activeModalWidget();
        if (!properties) {
            problems = "the schedule properties dialog is not up";
            return;
        }
        QTimer::singleShot(0, [&, properties] {
            QWidget *location = QApplication::activeModalWidget();
            if (!location || location->objectName() != "frmLocation") {
                problems = "the location dialog is not up";
                test::closeModalDialogs();
                return;
            }
            // The deferred size adjustments of the controls, and whatever
            // else the showing left to run.
            if (!test::RunPendingEvents())
                problems = "events kept coming after the location dialog appeared";
            settled = location->size();
            faults = test::AuditLayout(*location, "location dialog");
            location->findChild<QPushButton *>("cmdCancel")->click();
            QTimer::singleShot(0, properties, [properties] {
                properties->findChild<QPushButton *>("cmdSchedCancel")->click();
            });
        });
        properties->findChild<QPushButton *>("cmdLocation")->click();
    });
    commands().mNew_Click();

    ASSERT_EQ(problems, "");
    EXPECT_GT(entriesAtShow, 1) << "the city list is filled before the window appears";
    EXPECT_EQ(settled, atShow) << "the window keeps the size it appeared at";
    EXPECT_TRUE(faults.empty()) << test::Describe(faults);
}

} // namespace
} // namespace quav
