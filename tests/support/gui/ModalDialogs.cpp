#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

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

void answerModal(const char *button, std::vector<std::pair<const char *, const char *>> typing)
{
    QTimer::singleShot(0, [button, typing] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog to answer with " << button;
            return;
        }
        for (const auto &[name, text] : typing) {
            auto *box = dialog->findChild<QLineEdit *>(name);
            if (box)
                box->setText(text);
            else
                ADD_FAILURE() << "no box " << name;
        }
        auto *pressed = dialog->findChild<QPushButton *>(button);
        if (!pressed) {
            ADD_FAILURE() << "no button " << button;
            closeModalDialogs();
            return;
        }
        pressed->click();
    });
}

} // namespace quav::test
