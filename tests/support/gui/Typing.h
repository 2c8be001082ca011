#pragma once

// Typing as a planner does, through key and mouse events (QtTest): only the
// test programs that link QtTest include this header.

#include "support/core/TestTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace quav::test {

// Into an entry box: a click into it, the whole text selected, the new text
// typed key by key.
inline void typeInto(QComboBox *box, const QString &text)
{
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Characters typed at the cursor, one key event each, as a keyboard or an
// input method delivers them: a letter beyond the Basic Multilingual Plane
// comes whole, in one event.
inline void typeCharacters(QWidget *box, const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// `text` copied to the clipboard and pasted into `box` with Ctrl+V, as
// the platform delivers the key (through the shortcut map).
inline void pasteWithKeys(QWidget *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// A box of fifty characters that holds 49 rockets takes a fiftieth
// character typed at its end, and no more.
inline void typeBeyondTheFiftiethCharacter(QLineEdit *box)
{
    ASSERT_EQ(box->text().toStdString(), times(Rocket, 49));
    box->end(false);
    typeCharacters(box, QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(box->text().toStdString(), times(Rocket, 49) + "\xC3\xA9");
    typeCharacters(box, "x");
    EXPECT_EQ(box->text().toStdString(), times(Rocket, 49) + "\xC3\xA9")
        << "a full box takes nothing more";
}

} // namespace quav::test
