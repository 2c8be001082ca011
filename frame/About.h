#pragma once

// The About box: a 600 x 400 picture without a frame, shown modally. It
// closes itself ten seconds after it was shown, or when a click is released
// in its top-right corner. It is hidden, not destroyed, between showings.

#include <QDialog>

class QLabel;
class QTimer;

namespace quav {

class About : public QDialog
{
    Q_OBJECT
public:
    About(const QString &versionText, QWidget *parent = nullptr);

    QTimer *Timer1() const { return m_timer; }

protected:
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void closeBox();

    QLabel *m_picture;
    QTimer *m_timer;
};

} // namespace quav
