#include "view/InfoBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace quav::view {

InfoBox::InfoBox(const QString &name, QColor background, QColor text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    setPalette(pal);
    hide();
}

void InfoBox::setLines(const std::vector<std::string> &lines, const std::string &lead)
{
    m_lines = lines;
    m_lead = lead;
    update();
}

QString InfoBox::text() const
{
    QStringList out;
    for (const std::string &l : m_lines)
        out << QString::fromStdString(l);
    return out.join('\n');
}

void InfoBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(m_text);
    const QFontMetrics fm(font());
    int y = fm.ascent();
    for (const std::string &l : m_lines) {
        p.drawText(1, y, QString::fromStdString(m_lead + l));
        y += fm.height();
    }
}

void InfoBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        if (grabbed)
            grabbed(event->position());
    }
    event->accept();
}

void InfoBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        if (dropped)
            dropped(event->position());
    }
    if (released)
        released(event->button(), event->position().toPoint());
    event->accept();
}

} // namespace quav::view
