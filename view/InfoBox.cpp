/*
 * Paints a bordered box of text lines that a FloatingPanel moves, and refuses drops on the
 * dashboard. A left press saves the panel's place, the release decides whether the drop is
 * refused, and the panel's dropped signal then puts the saved place back. The box's own event
 * filter must run before the panel's, so that the verdict is ready when dropped arrives.
 */
#include "view/InfoBox.h"

#include "core/AppState.h"
#include "view/FloatingPanel.h"
#include "view/ScheduleWindow.h"

#include <QMouseEvent>
#include <QPainter>

namespace quav::view {

InfoBox::InfoBox(ScheduleWindow &window, const QString &name, QColor background, QColor text,
                 QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_text(text)
{
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    setPalette(pal);
    m_panel = new FloatingPanel(window, this);
    connect(m_panel, &FloatingPanel::dropped, this, [this] {
        if (!m_refused)
            return;
        m_refused = false;
        m_panel->place = m_before;
        m_panel->apply();
        m_window.app().ui.beep();
    });
    // Installed after the panel's own filter, so it sees releases first.
    installEventFilter(this);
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
    // drawText takes a baseline, so the first line starts one ascent down: with ascent 12 and
    // height 15 the baselines are 12, 27 and 42.
    int y = fm.ascent();
    for (const std::string &l : m_lines) {
        p.drawText(1, y, QString::fromStdString(m_lead + l));
        y += fm.height();
    }
}

void InfoBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void InfoBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

bool InfoBox::overDashboard(QPoint globalPos) const
{
    QWidget *graph = parentWidget();
    auto *dash =
        graph ? graph->findChild<QWidget *>("Dashboard", Qt::FindDirectChildrenOnly) : nullptr;
    // The dashboard's geometry is in its parent's coordinates, so the global point is mapped there
    // first.
    return dash && !dash->isHidden() && dash->geometry().contains(graph->mapFromGlobal(globalPos));
}

bool InfoBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // Another button pressed during a left drag must not overwrite the place to return to.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_before = m_panel->place;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *e = static_cast<QMouseEvent *>(event);
        // Only the dashboard may land on the dashboard.
        m_refused = e->button() == Qt::LeftButton && m_panel->dragging() &&
                    overDashboard(e->globalPosition().toPoint());
        // The callback runs before the panel's filter sees this release, so a refused box has not
        // yet gone back.
        if (released)
            released(e->button());
    }
    return false;
}

} // namespace quav::view
