// Every widget test program draws in the one test font, whatever other font
// packages the machine has (a machine with metric-compatible Arial or
// Helvetica substitutes must measure text as one without them).

#include "support/gui/TestFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

TEST(TestFonts, EveryFamilyTheProgramAsksForIsTheTestFont)
{
    for (const char *asked : {"Arial", "Helvetica", "Sans Serif", "MS Sans Serif"}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(QFontInfo(QFont(asked, 8)).family(), quav::test::TestFontFamily);
    }
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), quav::test::TestFontFamily);
}
