/*
 * Shows a set of figures on a panel over the schedule window: child labels carry captions and
 * flags, a table holds the details, and the rest is painted straight onto the panel. The
 * constructor builds and places the children once, hidden, with no figures. Each call of
 * showFigures then stores the new figures, moves and fills the children, fits the width to the
 * table and asks for a repaint, which reads the stored figures back. Places are reckoned in twips
 * and turned into pixels through the window's scale, and frame() gives the layout and the painting
 * the same measurements.
 */
#include "view/Dashboard.h"

#include "core/AppState.h"
#include "platform/qt/QPainterCanvas.h"
#include "view/FloatingPanel.h"
#include "view/ScheduleWindow.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace quav::view {

namespace {

constexpr const char *Tip = "Right-click to Print or Copy to the Windows Clipboard";

// Design places in twips.
constexpr double DesignWidth = 4215;
constexpr double CaptionTop = 360;
constexpr double CaptionHeight = 165;
constexpr double FlagTop = 720;
constexpr double FlagWidth = 450;
constexpr double FlagHeight = 570;
constexpr double FlagCaptionHeight = 405;
constexpr double FlagCaptionWidth = 495;
constexpr double ButtonHeight = 330;
// The factor index i runs in step through FlagLeft, Captions, FlagTips, the first labels of
// m_text1, m_flags and the figures' lit array, so a factor keeps one position in all of them.
// Flags stand 600 twips apart, so a caption of 495 leaves 105 clear, and the last one ends at
// 4095, inside the design width of 4215.
constexpr std::array<double, 5> FlagLeft{1200, 1800, 2400, 3000, 3600};

const std::array<const char *, FatigueFactorCount> Captions{
    "Recent\nSleep", "Chronic\nDebt", "Hours\nAwake", "Time\nof Day", "Out of\nPhase"};
const std::array<const char *, FatigueFactorCount> FlagTips{
    "Less than 8 hr sleep in last 24 hr", "Chronic sleep debt", "More than 17 hr awake",
    "Bad time of day", "Out of phase"};

// A red pennant on a pole: the sign that a fatigue factor is present.
QPixmap flagPicture(int width, int height)
{
    QPixmap pm(width, height);
    // A new pixmap's contents are undefined until filled; the transparent fill lets the panel's
    // background show around the pennant.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double pole = width * 0.2;
    p.setPen(QPen(QColor(64, 64, 64), std::max(1.0, width / 20.0)));
    p.drawLine(QPointF(pole, height * 0.08), QPointF(pole, height * 0.95));
    QPainterPath cloth;
    cloth.moveTo(pole, height * 0.1);
    cloth.cubicTo(width * 0.5, height * 0.02, width * 0.7, height * 0.25, width * 0.95,
                  height * 0.15);
    cloth.lineTo(width * 0.95, height * 0.5);
    // The lower edge runs back along the same wave as the upper one, 0.35 of the height further
    // down (0.15 becomes 0.5, 0.1 becomes 0.45), so the cloth keeps an even depth.
    cloth.cubicTo(width * 0.7, height * 0.6, width * 0.5, height * 0.37, pole, height * 0.45);
    cloth.closeSubpath();
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QColor(220, 20, 20));
    p.drawPath(cloth);
    return pm;
}

} // namespace

QFont DashboardFont()
{
    QFont f("Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    // 6.75 points come to 9 pixels at 96 dots per inch. paintEvent gives its canvas the same
    // family and size, so a change here belongs there too.
    f.setPointSizeF(6.75);
    return f;
}

Dashboard::Dashboard(ScheduleWindow &window, QWidget *display) : QWidget(display), m_window(window)
{
    setObjectName("Dashboard");
    setToolTip(Tip);
    setFont(DashboardFont());
    setAutoFillBackground(true);
    // Qt does not erase the widget before a paint event under this attribute, so paintEvent has to
    // cover the whole rectangle itself, even when there are no figures.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto textBox = [this](int i, double left, double top, double width, double height,
                          const QString &text) {
        auto *t = new QLabel(text, this);
        t->setObjectName(QString("Text1_%1").arg(i));
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        t->setFont(DashboardFont());
        t->setGeometry(px(left), py(top), px(width), py(height));
        // The design widths suit a narrower font than a desktop's sans
        // serif: a caption too narrow for its longest word ("Chronic") grows
        // about its centre, never past the panel's left edge.
        const int need = t->minimumSizeHint().width();
        if (need > t->width())
            t->setGeometry(std::max(0, t->x() - (need - t->width()) / 2), t->y(), need,
                           t->height());
        m_text1[static_cast<std::size_t>(i)] = t;
    };
    // Entries 0 to 4 of m_text1 are the flag captions; 5 is the low label, which gets its text in
    // showFigures, and 6 is the caption that frame() measures.
    textBox(6, 0, CaptionTop, 975, CaptionHeight, "Effectiveness");
    for (int i = 0; i < FatigueFactorCount; ++i)
        textBox(i, FlagLeft[static_cast<std::size_t>(i)], CaptionTop, FlagCaptionWidth,
                FlagCaptionHeight, Captions[static_cast<std::size_t>(i)]);
    textBox(5, 0, 1200, 975, CaptionHeight, QString());

    const QPixmap picture = flagPicture(px(FlagWidth), py(FlagHeight));
    for (int i = 0; i < FatigueFactorCount; ++i) {
        auto *f = new QLabel(this);
        f->setObjectName(QString("flag_%1").arg(i));
        f->setToolTip(FlagTips[static_cast<std::size_t>(i)]);
        f->setPixmap(picture);
        f->setGeometry(px(FlagLeft[static_cast<std::size_t>(i)]), py(FlagTop), px(FlagWidth),
                       py(FlagHeight));
        f->hide();
        m_flags[static_cast<std::size_t>(i)] = f;
    }

    m_details = new QTableWidget(6, 5, this);
    m_details->setObjectName("Details");
    m_details->setFont(DashboardFont());
    m_details->horizontalHeader()->hide();
    m_details->verticalHeader()->hide();
    m_details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_details->setSelectionMode(QAbstractItemView::NoSelection);
    m_details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_details->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_details->setFocusPolicy(Qt::NoFocus);
    // Provisional widths: sizeColumns replaces them whenever figures are shown.
    for (int c = 0; c < 5; ++c)
        m_details->setColumnWidth(c, QFontMetrics(m_window.font()).horizontalAdvance("XXXXXXX"));
    int rowsHeight = 0;
    for (int r = 0; r < 6; ++r) {
        m_details->setRowHeight(r, QFontMetrics(DashboardFont()).height() + 4);
        // With the scroll bars off, a row outside the table's height could not be reached by them,
        // so the height is summed from the row heights read back from the table.
        rowsHeight += m_details->rowHeight(r);
    }
    m_details->setGeometry(px(120), py(1440), px(3975), rowsHeight + 4);
    m_details->hide();

    m_cmdSize = new QPushButton("^ Details ^", this);
    m_cmdSize->setObjectName("cmdSize");
    m_cmdSize->setFont(DashboardFont());

    // Height as the window sets it up: the flags, then one and a half
    // button heights; the button near the bottom edge.
    const double tppY = m_window.tppY();
    // This gives 720 + 570 + 495 = 1785 twips. At 15 twips per pixel the button is 22 pixels high
    // from y 94, which leaves 3 of the panel's 119 pixels below it. The table starts at 1440
    // twips, behind the button's place, and stays hidden here.
    const double height = FlagTop + FlagHeight + 1.5 * ButtonHeight;
    m_cmdSize->setGeometry(0, py(height - ButtonHeight - 3 * tppY), px(DesignWidth),
                           py(ButtonHeight));

    m_panel = new FloatingPanel(window, this);
    for (QLabel *t : m_text1)
        m_panel->watch(t);
    for (QLabel *f : m_flags)
        m_panel->watch(f);
    // The place is kept in twips, and frame() takes its width from here, so frame() needs both the
    // panel and the labels to exist.
    m_panel->place = {0, 0, DesignWidth, height};
    m_panel->apply();
    setProperty("Tag", "S");
    QWidget::hide();
}

int Dashboard::px(double twips) const
{
    // Rounds to the nearest pixel: at 15 twips per pixel, 975 twips give 65.
    return static_cast<int>(std::lround(twips / m_window.tppX()));
}

int Dashboard::py(double twips) const
{
    return static_cast<int>(std::lround(twips / m_window.tppY()));
}

DashboardFrame Dashboard::frame() const
{
    DashboardFrame f;
    f.width = m_panel->place.width;
    // Read back from the label and turned into twips, so the frame follows the label's actual
    // place rather than the design constants.
    f.captionTop = m_text1[6]->y() * m_window.tppY();
    f.captionHeight = m_text1[6]->height() * m_window.tppY();
    f.tppX = m_window.tppX();
    f.tppY = m_window.tppY();
    f.foreColour = 0;
    return f;
}

void Dashboard::showFigures(const std::optional<DashboardFigures> &figures)
{
    // Stored before anything else, since paintEvent draws from this copy; an empty value also
    // clears the earlier figures before the panel hides.
    m_figures = figures;
    if (!figures) {
        hide();
        return;
    }
    const DashboardFigures &f = *figures;
    for (int i = 0; i < FatigueFactorCount; ++i)
        m_flags[static_cast<std::size_t>(i)]->setVisible(f.lit[static_cast<std::size_t>(i)]);

    const double tppX = m_window.tppX();
    const double tppY = m_window.tppY();
    const GaugePlace g = GaugeAt(frame());
    QLabel *low = m_text1[5];
    if (f.lowLabel.empty()) {
        low->hide();
    } else {
        low->setText(QString::fromStdString(f.lowLabel));
        // The gauge's centre is in twips and the label's width in pixels, so the width is
        // converted before halving. With g.x at 1500, a label 60 pixels wide and 15 twips per
        // pixel, the left edge is (1500 - 450) / 15 = 70. The top lies 3 pixels below the gauge's
        // radius.
        low->move(static_cast<int>(std::lround((g.x - low->width() * tppX / 2) / tppX)),
                  static_cast<int>(std::lround((g.y + g.radius + 3 * tppY) / tppY)));
        low->show();
    }
    QLabel *caption = m_text1[6];
    caption->move(static_cast<int>(std::lround((g.x - caption->width() * tppX / 2) / tppX)),
                  caption->y());

    // The grid: headings merged over their columns, the limit column grey.
    m_details->clearSpans();
    // Deletes the items of the previous call; the table owns those set below.
    m_details->clearContents();
    const QColor fixed(231, 231, 255);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(QString::fromStdString(
                f.details[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            // The heading row is tested first, so its last cell takes the heading colour and not
            // the limit column's grey.
            if (r == 0) {
                item->setBackground(fixed);
                item->setTextAlignment(Qt::AlignCenter);
            } else if (c == 4) {
                item->setBackground(QColor(192, 192, 192));
                item->setTextAlignment(Qt::AlignCenter);
            }
            m_details->setItem(r, c, item);
        }
    // The headings come from columns 0 and 2 of the first row; the cells they span are covered.
    m_details->setSpan(0, 0, 1, 2);
    m_details->setSpan(0, 2, 1, 3);
    sizeColumns();
    update();
}

void Dashboard::sizeColumns()
{
    // Columns as wide as their longest text in the window's own font.
    const QFontMetricsF fm(m_window.font());
    const std::array<const char *, 5> samples{"Mean Cognitive", "xxxxxx", "Chronic Sleep Debt",
                                              "xxxxxx", "0000z-0000z"};
    const double tppX = m_window.tppX();
    double sum = 0;
    for (int c = 0; c < 5; ++c) {
        const double w =
            std::round(fm.horizontalAdvance(samples[static_cast<std::size_t>(c)]) * tppX);
        // The sum stays in twips while the table takes whole pixels. If the columns sum to 300
        // pixels, the table is 304 wide from x 5, the panel 314 and the button 310.
        m_details->setColumnWidth(c, static_cast<int>(std::lround(w / tppX)));
        sum += w;
    }
    const double detailsWidth = sum + 4 * tppX;
    m_details->setGeometry(px(5 * tppX), m_details->y(), px(detailsWidth), m_details->height());
    m_panel->place.width = detailsWidth + 10 * tppX;
    m_cmdSize->resize(px(m_panel->place.width - 4 * tppX), m_cmdSize->height());
    // Applied only once the new width is in place.
    m_panel->apply();
}

void Dashboard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Fills everything first, so without figures the panel is plain background.
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_figures)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // The canvas is given its size in twips, the unit that frame() uses.
    platform::QPainterCanvas canvas(p, false, width() * m_window.tppX(),
                                    height() * m_window.tppY());
    canvas.font = platform::Font{"Sans Serif", 6.75, false};
    DrawDashboard(canvas, frame(), *m_figures);
}

} // namespace quav::view
