#pragma once

// The splash window: one 600 x 400 picture without a frame, centred on the
// screen. A click released in its top-right corner unloads it; commands that
// start work unload it too (the main window's unloadSplash).

#include <QWidget>

class QLabel;

namespace quav {

class Splash : public QWidget
{
    Q_OBJECT
public:
    Splash(const QString &versionText, QWidget *parent = nullptr);

    // The picture's close corner: x >= 571 and y <= 23 (pixels).
    static bool InCloseCorner(const QPoint &p) { return p.x() >= 571 && p.y() <= 23; }

    // Sizes the window to its picture and centres it vertically on the screen.
    void Form_Activate();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_picture;
};

} // namespace quav
