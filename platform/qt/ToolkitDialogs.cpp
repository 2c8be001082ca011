#include "platform/qt/ToolkitDialogs.h"

#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingPart.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayoutItem>
#include <QWidget>

namespace quav::platform {

namespace {

// The scrolling part made for a dialog's contents.
const char *const PartName = "toolkitDialogContents";

// The size the dialog asks for as it is shown: the size the toolkit gave
// it, or more where its layout asks for more.
QSize Asked(const QWidget &dialog)
{
    QSize asked = dialog.size();
    if (const QLayout *layout = dialog.layout())
        asked = asked.expandedTo(layout->totalSizeHint());
    return asked;
}

bool FitsOnScreen(const QWidget &dialog)
{
    const QSize room = RoomOnScreen(dialog);
    if (!room.isValid())
        return true;
    const QSize asked = Asked(dialog);
    return asked.width() <= room.width() && asked.height() <= room.height();
}

// A dialog laid out in a column with its button box as a row of that
// column: what stands above the buttons moves, in its order and with its
// stretch, into a scrolling part that takes the buttons' place above them.
// False for a dialog laid out otherwise.
bool ScrollAboveButtons(QDialog &dialog)
{
    auto *column = qobject_cast<QBoxLayout *>(dialog.layout());
    if (!column || column->direction() != QBoxLayout::TopToBottom)
        return false;
    int buttons = -1;
    for (int i = 0; i < column->count() && buttons < 0; ++i)
        if (qobject_cast<QDialogButtonBox *>(column->itemAt(i)->widget()))
            buttons = i;
    if (buttons <= 0)
        return false;
    auto *contents = new QWidget;
    auto *inner = new QVBoxLayout(contents);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(column->spacing());
    for (int i = 0; i < buttons; ++i) {
        const int stretch = column->stretch(0);
        QLayoutItem *item = column->takeAt(0);
        if (QWidget *w = item->widget()) {
            const Qt::Alignment alignment = item->alignment();
            delete item;
            inner->addWidget(w, stretch, alignment);
        } else if (QLayout *l = item->layout()) {
            inner->addLayout(l, stretch);
        } else {
            inner->addItem(item);
            inner->setStretch(inner->count() - 1, stretch);
        }
    }
    auto *part = new ScrollingPart(contents, Qt::Vertical, &dialog);
    part->setObjectName(PartName);
    column->insertWidget(0, part, 1);
    // The dialog counts as shown already: a control new in it would show
    // only later, after the dialog was fitted without it.
    part->show();
    return true;
}

void FitWhenShown(QDialog &dialog)
{
    if (!dialog.findChild<ScrollingPart *>(PartName)) {
        if (FitsOnScreen(dialog))
            return;
        ScrollAboveButtons(dialog);
    }
    FitOnScreen(dialog, TopAt::Middle);
}

// Watches the owner and every object below it, as each is made, for a
// dialog being shown.
class ToolkitDialogs : public QObject
{
public:
    explicit ToolkitDialogs(QWidget &owner) : QObject(&owner), m_owner(owner) { watch(owner); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // The child is still being made: only watched for now.
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child != this && child->isWidgetType())
                watch(*child);
        } else if (event->type() == QEvent::Show && !event->spontaneous() && watched != &m_owner) {
            // As the program shows it, before the dialog's own showEvent
            // and before it appears: a dialog placed here keeps its place
            // (the toolkit centres only a dialog that has not been moved).
            // The window system's own show events (as it maps the window)
            // come after.
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow())
                FitWhenShown(*dialog);
        }
        return false;
    }

private:
    void watch(QObject &object)
    {
        object.installEventFilter(this);
        for (QObject *child : object.children())
            if (child != this && child->isWidgetType())
                watch(*child);
    }

    QWidget &m_owner;
};

} // namespace

void KeepToolkitDialogsOnScreen(QWidget &owner)
{
    new ToolkitDialogs(owner);
}

} // namespace quav::platform
