#pragma once

// Typing as a planner does, through key and mouse events (QtTest): only the
// test programs that link QtTest include this header.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace quav::test {

// Into an entry box: a click into it, the whole text selected, the new text
// typed key by key.
inline void typeInto(QComboBox *box, const QString &text)
{
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

} // namespace quav::test
