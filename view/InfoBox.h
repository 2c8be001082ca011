#pragma once

// A small box of text lines over the graph (the schedule and import
// information, the statistics interval figures, the event panel): it keeps
// its lines and paints them from its top, one per text line, on its own
// colours. Its place is kept in twips of the schedule surface (Display), so
// it stays at its minute when the page scrolls. A left press starts a drag
// and a release of the left button drops it with the grab point under the
// pointer; the owner hears of other releases.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace quav::view {

class InfoBox : public QWidget
{
    Q_OBJECT
public:
    InfoBox(const QString &name, QColor background, QColor text, QWidget *parent);

    // The lines shown, each after the given lead (two blanks for the
    // information boxes, none for the event panel).
    void setLines(const std::vector<std::string> &lines, const std::string &lead = {});
    const std::vector<std::string> &lines() const { return m_lines; }
    QString text() const;

    // Place on the schedule surface, twips.
    double LeftTw = 0;
    double TopTw = 0;

    // A release of a button other than a finished left-button drag.
    std::function<void(Qt::MouseButton, QPoint)> released;
    // A left press (the grab point, pixels in the box) and the drop at a
    // left release (the pointer, pixels in the box).
    std::function<void(QPointF)> grabbed;
    std::function<void(QPointF)> dropped;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<std::string> m_lines;
    std::string m_lead;
    QColor m_text;
    bool m_dragging = false;
};

} // namespace quav::view
