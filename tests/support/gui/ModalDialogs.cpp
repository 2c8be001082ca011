#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace quav::test {

int closeModalDialogs()
{
    int closed = 0;
    // Hiding a modal dialog ends its event loop, whatever its own reject()
    // or close handling would do; a bound keeps a dialog that refuses to go
    // from looping here for ever.
    for (int i = 0; i < 16; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->hide();
        ++closed;
    }
    return closed;
}

} // namespace quav::test
