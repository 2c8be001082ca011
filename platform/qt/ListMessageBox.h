#pragma once

// A message over a list that may be long (the texts a save wrote with the
// nearest letters of its code page): the message at the top, the list in a
// part of its own that scrolls, and an OK button at the bottom. The box
// takes the size its contents want, up to the free area of its screen, and
// opens whole on that area, so that OK can be reached on a short screen
// however long the list.

#include "platform/qt/WantedSize.h"

#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QStringList>

namespace quav::platform {

class ListMessageBox : public QDialog
{
public:
    ListMessageBox(QWidget *parent, const QString &title, const QString &text,
                   const QStringList &list, QMessageBox::Icon icon);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sized for its list within the room of its screen, and placed on it.
    void fitOnScreen();

    WantedSize<QListWidget> *m_list = nullptr;
};

} // namespace quav::platform
