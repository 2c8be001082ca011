#pragma once

// Typing, the text an input method commits and a text dropped from
// elsewhere, in a box that holds at most `count` characters
// (LimitCharacters): an edit that would take the box over its limit is
// refused before the box sees it. The box records an edit in its undo
// history before its validator can refuse it, and takes a refused edit back
// by dropping every step after it as well: what Ctrl+Z had just taken back
// could not be done again. Refused here, the edit never reaches the
// history, and redo keeps its steps. (Pastes: PasteWithinLimit.)

#include <QObject>
#include <QString>

#include <cstddef>

class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace quav {

class EditsWithinLimit : public QObject
{
public:
    // Watches `box`, which owns it.
    EditsWithinLimit(QLineEdit *box, std::size_t count);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when `inserted`, put where the box's text runs from `from` to
    // `to`, leaves it within the limit.
    bool fits(const QString &text, qsizetype from, qsizetype to, const QString &inserted) const;
    bool keyFits(const QKeyEvent &key) const;
    bool commitFits(const QInputMethodEvent &input) const;
    bool dropFits(const QDropEvent &drop) const;
    // The composition of an input method whose text is refused goes on
    // without it.
    void composeWithoutCommit(const QInputMethodEvent &input);

    QLineEdit *m_box;
    std::size_t m_count;
    bool m_forwarding = false;
};

} // namespace quav
