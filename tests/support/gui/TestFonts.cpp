#include "support/gui/TestFonts.h"

#include <QApplication>
#include <QFont>
#include <QString>

namespace quav::test {

void UseFixedFonts()
{
    // The families the program's windows, graph and printouts ask for by
    // name, and the generic ones a font without a family resolves through.
    for (const char *asked :
         {"Arial", "Helvetica", "MS Sans Serif", "Sans Serif", "sans-serif", "Sans"})
        QFont::insertSubstitution(QString::fromLatin1(asked), QString::fromLatin1(TestFontFamily));
    QApplication::setFont(QFont(QString::fromLatin1(TestFontFamily), 9));
}

} // namespace quav::test
