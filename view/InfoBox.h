#pragma once

// A small box of text lines over the graph (the schedule and import
// information, the statistics interval figures, the event panel): it keeps
// its lines and paints them from its top, one per text line, on its own
// colours. It floats like the dashboard: its place is kept in twips of the
// schedule surface, a left drag moves it with the grab point under the
// pointer, and a right release asks for its action.

#include "core/PanelPlacement.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace quav::view {

class FloatingPanel;
class ScheduleWindow;

class InfoBox : public QWidget
{
    Q_OBJECT
public:
    InfoBox(ScheduleWindow &window, const QString &name, QColor background, QColor text,
            QWidget *parent);

    FloatingPanel &panel() { return *m_panel; }

    // The lines shown, each after the given lead (two blanks for the
    // information boxes, none for the others).
    void setLines(const std::vector<std::string> &lines, const std::string &lead = {});
    const std::vector<std::string> &lines() const { return m_lines; }
    QString text() const;

    // Every release of a mouse button on the box, whatever else it does.
    std::function<void(Qt::MouseButton)> released;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Clicks on a box stay with it: they never reach the graph below.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the pointer is over the dashboard: a box dropped there
    // goes back where it was, with a beep.
    bool overDashboard(QPoint globalPos) const;

    ScheduleWindow &m_window;
    FloatingPanel *m_panel;
    PanelRect m_before;
    bool m_refused = false;
    std::vector<std::string> m_lines;
    std::string m_lead;
    QColor m_text;
};

} // namespace quav::view
