#pragma once

// QUAV's own pictures, drawn in code so that they scale cleanly and need no
// image files: the toolbar images, the product and customer logos, and the
// splash and About pictures.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quav::art {

// Toolbar image list, 1-based: images 1..17 belong to the command buttons
// in toolbar order (image 13 is Recalculate), image 18 is the alternate
// Recalculate picture of the reminder.
constexpr int ToolbarImageCount = 18;
constexpr int ToolbarImageSize = 24;
QIcon toolbarImage(int index);

// The program's window icon.
QIcon programIcon();
// The window icon of a schedule imported from an actigraph recording: a
// wrist-worn recorder with an activity trace on its face.
QIcon actigraphIcon();

// The product logo shown on the tool strip.
QPixmap productLogo();
// A customer logo for a configuration's logo tag ("dv", "cvl", "tsk").
QPixmap customerLogo(const QString &tag);
// The maker's logo at the right end of the tool strip.
QPixmap makerLogo();

// 600 x 400 pictures; the top-right 29 x 24 corner carries a close mark.
QPixmap splashPicture(const QString &versionText);
QPixmap aboutPicture(const QString &versionText);

} // namespace quav::art
