#include "frame/PasteWithinLimit.h"

#include "core/CharacterFit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <string>

namespace quav {

PasteWithinLimit::PasteWithinLimit(QLineEdit *box, std::size_t count)
    : QObject(box)
    , m_box(box)
    , m_count(count)
{
    box->installEventFilter(this);
}

QString PasteWithinLimit::fitting(const QString &text) const
{
    const QString shown = m_box->text();
    // The cursor may lie past the end of the text after a redo.
    const qsizetype start = std::min<qsizetype>(
        m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition(), shown.size());
    const qsizetype end =
        m_box->hasSelectedText() ? std::min<qsizetype>(m_box->selectionEnd(), shown.size()) : start;
    const std::string inserted = text.toStdString();
    const std::string_view part = FittingInsertion(shown.first(start).toStdString(), inserted,
                                                   shown.sliced(end).toStdString(), m_count);
    return part.size() == inserted.size() ? text : QString::fromStdString(std::string(part));
}

void PasteWithinLimit::pasteWithin(QClipboard::Mode mode, const std::function<void()> &boxPaste)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString part = fitting(text);
    // A paste of which nothing fits changes nothing. The box would record
    // it in its history before its validator refuses it, and take it back
    // with every step after it: what Ctrl+Z had just taken back could not be
    // done again.
    if (part.isEmpty() && !text.isEmpty())
        return;
    const QString was = m_box->text();
    // The box's own paste comes first, so that it marks the box's undo
    // history as for any paste of its kind. A text that does not fit whole
    // is refused by the validator, which leaves the box and its history as
    // they were; the part that fits then goes in as the one step of this
    // paste.
    boxPaste();
    if (part.size() < text.size() && !part.isEmpty() && m_box->text() == was)
        m_box->insert(part);
}

void PasteWithinLimit::forward(QEvent *event)
{
    const QScopedValueRollback<bool> forwarding(m_forwarding, true);
    QCoreApplication::sendEvent(m_box, event);
}

void PasteWithinLimit::showContextMenu(const QPoint &at)
{
    QMenu *menu = m_box->createStandardContextMenu();
    // Its Paste pastes what fits.
    for (QAction *action : menu->actions())
        if (QObject::disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste())))
            connect(action, &QAction::triggered, this,
                    [this] { pasteWithin(QClipboard::Clipboard, [this] { m_box->paste(); }); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

bool PasteWithinLimit::eventFilter(QObject *watched, QEvent *event)
{
    // Only the events that paste are looked at: others come while the box
    // is being destroyed as well, when it is no longer a QLineEdit.
    const QEvent::Type type = event->type();
    if (watched != m_box || m_forwarding ||
        (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease &&
         type != QEvent::ContextMenu) ||
        m_box->isReadOnly())
        return false;
    const bool selections = QGuiApplication::clipboard()->supportsSelection();
    switch (type) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Paste))
            return false;
        // Where there is a selection to paste, Ctrl+Shift+Insert pastes it.
        const bool selection = selections && key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteWithin(selection ? QClipboard::Selection : QClipboard::Clipboard,
                    [this, event] { forward(event); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!selections || static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
            return false;
        // The middle button inserts the selection at the cursor its press
        // placed, and replaces no selected text: the box deselects it first,
        // so what fits is worked out without it.
        m_box->deselect();
        pasteWithin(QClipboard::Selection, [this, event] { forward(event); });
        return true;
    case QEvent::ContextMenu:
        if (m_box->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        event->accept();
        return true;
    default:
        return false;
    }
}

} // namespace quav
