#pragma once

// Pastes into a box that holds at most `count` characters (LimitCharacters):
// of a pasted text that does not fit whole, the part that fits goes into the
// box, as one step of its undo history. The box's validator refuses the
// whole text: a validator that cut it instead would make the box take the
// cut text as a new text, which empties its undo history. A paste of which
// nothing fits never reaches the box, so its history stays as it was, what
// redo would do again included.
//
// Every paste of the box: the paste keys (Ctrl+V, Shift+Insert, and
// Ctrl+Shift+Insert where the window system has a selection to paste), the
// Paste of its context menu and the middle button.

#include <QClipboard>
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>

class QLineEdit;

namespace quav {

class PasteWithinLimit : public QObject
{
public:
    // Watches `box`, which owns it.
    PasteWithinLimit(QLineEdit *box, std::size_t count);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The part of `text` that fits in place of the selection, or at the
    // cursor.
    QString fitting(const QString &text) const;
    // Runs `boxPaste`, the box's own paste of what `mode` holds; when the box
    // refused it, the part that fits goes in after it.
    void pasteWithin(QClipboard::Mode mode, const std::function<void()> &boxPaste);
    // `event` handed on to the box itself.
    void forward(QEvent *event);
    void showContextMenu(const QPoint &at);

    QLineEdit *m_box;
    std::size_t m_count;
    bool m_forwarding = false;
};

} // namespace quav
