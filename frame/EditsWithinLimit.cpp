#include "frame/EditsWithinLimit.h"

#include "core/CharacterFit.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>
#include <string>

namespace quav {

namespace {

// True when a line edit takes the key as typed text: its text begins with
// a printable character (or a formatting one, one for private use, or a
// letter beyond the Basic Multilingual Plane), and it is not pressed with
// Ctrl or Ctrl+Shift, which give the box's commands. Any other key the box
// handles itself, or lets go.
bool typesText(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

EditsWithinLimit::EditsWithinLimit(QLineEdit *box, std::size_t count)
    : QObject(box)
    , m_box(box)
    , m_count(count)
{
    box->installEventFilter(this);
}

bool EditsWithinLimit::fits(const QString &text, qsizetype from, qsizetype to,
                            const QString &inserted) const
{
    const std::string wanted = inserted.toStdString();
    return FittingInsertion(text.first(from).toStdString(), wanted, text.sliced(to).toStdString(),
                            m_count)
               .size() == wanted.size();
}

bool EditsWithinLimit::keyFits(const QKeyEvent &key) const
{
    // Typing replaces the selected text. The cursor may lie past the end of
    // the text after a redo.
    const QString text = m_box->text();
    const bool selected = m_box->hasSelectedText();
    const qsizetype from = std::min<qsizetype>(
        selected ? m_box->selectionStart() : m_box->cursorPosition(), text.size());
    const qsizetype to =
        selected ? std::clamp<qsizetype>(m_box->selectionEnd(), from, text.size()) : from;
    return fits(text, from, to, key.text());
}

bool EditsWithinLimit::commitFits(const QInputMethodEvent &input) const
{
    if (input.commitString().isEmpty())
        return true;
    // The committed text replaces the selected text, and then the part of
    // the text around the cursor that the input method names.
    QString text = m_box->text();
    qsizetype cursor = std::min<qsizetype>(m_box->cursorPosition(), text.size());
    if (m_box->hasSelectedText()) {
        const qsizetype start = std::min<qsizetype>(m_box->selectionStart(), text.size());
        const qsizetype end = std::clamp<qsizetype>(m_box->selectionEnd(), start, text.size());
        text.remove(start, end - start);
        cursor = start;
    }
    const qsizetype from = std::clamp<qsizetype>(cursor + input.replacementStart(), 0, text.size());
    const qsizetype to = std::clamp<qsizetype>(from + input.replacementLength(), from, text.size());
    return fits(text, from, to, input.commitString());
}

bool EditsWithinLimit::dropFits(const QDropEvent &drop) const
{
    // A text moved within the box leaves its place as well: the box's own
    // check judges it.
    if (drop.source() == m_box || !drop.mimeData())
        return true;
    const QString inserted = drop.mimeData()->text();
    if (inserted.isEmpty())
        return true;
    // A drop goes in where it is let go, and replaces nothing.
    const QString text = m_box->text();
    const qsizetype at =
        std::clamp<qsizetype>(m_box->cursorPositionAt(drop.position().toPoint()), 0, text.size());
    return fits(text, at, at, inserted);
}

void EditsWithinLimit::composeWithoutCommit(const QInputMethodEvent &input)
{
    QInputMethodEvent rest(input.preeditString(), input.attributes());
    const QScopedValueRollback<bool> forwarding(m_forwarding, true);
    QCoreApplication::sendEvent(m_box, &rest);
}

bool EditsWithinLimit::eventFilter(QObject *watched, QEvent *event)
{
    // Only the events that edit are looked at: others come while the box is
    // being destroyed as well, when it is no longer a QLineEdit.
    const QEvent::Type type = event->type();
    if (watched != m_box || m_forwarding ||
        (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::Drop) ||
        m_box->isReadOnly())
        return false;
    switch (type) {
    case QEvent::KeyPress: {
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (!typesText(key) || keyFits(key))
            return false;
        // Handled: the key does nothing, as in a full box it should.
        event->accept();
        return true;
    }
    case QEvent::InputMethod: {
        const auto &input = *static_cast<QInputMethodEvent *>(event);
        if (commitFits(input))
            return false;
        composeWithoutCommit(input);
        event->accept();
        return true;
    }
    case QEvent::Drop: {
        if (dropFits(*static_cast<QDropEvent *>(event)))
            return false;
        // Nothing is dropped, so the source keeps what was dragged; the box
        // stops showing where the drop would have gone.
        event->ignore();
        QDragLeaveEvent leave;
        const QScopedValueRollback<bool> forwarding(m_forwarding, true);
        QCoreApplication::sendEvent(m_box, &leave);
        return true;
    }
    default:
        return false;
    }
}

} // namespace quav
