/*
 * Stands in for a message box whose text is too tall for the screen, with a dialog whose text
 * scrolls above buttons that stay in view. TooTallForScreen estimates the height the box would
 * need, and ExecScrollingMessage copies its title, icon, text and buttons into the dialog and runs
 * that. Both wrap the text at the width TextWidth gives; the box itself is only read.
 */
#include "platform/qt/ScrollingMessage.h"

#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingPart.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace quav::platform {

namespace {

// The text as the box shows it, on a label of its own.
void ShowText(QLabel &label, const QMessageBox &box, bool wrapped)
{
    label.setFont(box.font());
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(wrapped);
    label.setText(box.text());
}

// The width a message box gives its text: its longest line, or as a
// message box wraps a longer text, half the screen up to 500 pixels.
int TextWidth(const QMessageBox &box, const QSize &room)
{
    QLabel unwrapped;
    ShowText(unwrapped, box, false);
    // In a room 800 wide the text wraps at 400; from 1000 on, at 500. A shorter longest line keeps
    // its own width.
    const int wrapped = std::min(room.width() / 2, 500);
    return std::max(1, std::min(unwrapped.sizeHint().width(), wrapped));
}

// Besides its text, a message box holds its margins and its row of buttons.
int AroundText(const QMessageBox &box)
{
    return 6 * QFontMetrics(box.font()).lineSpacing();
}

int TextHeight(const QMessageBox &box, int width)
{
    QLabel probe;
    ShowText(probe, box, true);
    return probe.heightForWidth(width);
}

class ScrollingMessageDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        FitOnScreen(*this, TopAt::Middle);
    }
};

} // namespace

bool TooTallForScreen(const QMessageBox &box)
{
    const QSize room = RoomOnScreen(box);
    if (!room.isValid())
        return false;
    // An estimate: with 20 pixels to a line, the text may take all but 120 of the room's height.
    return TextHeight(box, TextWidth(box, room)) + AroundText(box) > room.height();
}

int ExecScrollingMessage(const QMessageBox &box)
{
    ScrollingMessageDialog dialog(box.parentWidget());
    dialog.setObjectName("ScrollingMessage");
    dialog.setWindowTitle(box.windowTitle());

    auto *icon = new QLabel;
    icon->setPixmap(box.iconPixmap());
    auto *text = new QLabel;
    text->setObjectName("MessageText");
    ShowText(*text, box, true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int width = TextWidth(box, RoomOnScreen(box));
    // Wrapped text has no height until its width is set, so the width comes first.
    text->resize(width, text->heightForWidth(width));
    auto *scrolled = new ScrollingPart(text, Qt::Vertical, &dialog);
    scrolled->setObjectName("textPart");

    // Stays -1 where the dialog is closed without a button, as by Escape.
    int answer = -1;
    auto *buttons = new QDialogButtonBox;
    for (QAbstractButton *shown : box.buttons()) {
        // Both enums give a standard button the same value, which the cast below relies on.
        const int standard = box.standardButton(shown);
        QPushButton *b =
            buttons->addButton(static_cast<QDialogButtonBox::StandardButton>(standard));
        b->setObjectName(shown->objectName());
        if (shown == box.defaultButton())
            b->setDefault(true);
        // Every button accepts, Cancel too: the answer tells them apart, not the dialog's result.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &answer, standard] {
            answer = standard;
            dialog.accept();
        });
    }

    auto *layout = new QGridLayout(&dialog);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(scrolled, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    dialog.exec();
    return answer;
}

} // namespace quav::platform
