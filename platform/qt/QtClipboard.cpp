#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quav::platform {

void QtClipboard::clear()
{
    if (QClipboard *c = QGuiApplication::clipboard())
        c->clear();
}

void QtClipboard::setText(const std::string &text)
{
    if (QClipboard *c = QGuiApplication::clipboard())
        c->setText(QString::fromStdString(text));
}

std::string QtClipboard::text() const
{
    QClipboard *c = QGuiApplication::clipboard();
    return c ? c->text().toStdString() : std::string();
}

} // namespace quav::platform
