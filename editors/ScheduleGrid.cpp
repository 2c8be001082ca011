/*
 * Shows a schedule as days by quarter-hours and lets the planner paint stretches of sleep, work or
 * wake with the mouse. Open() lays the active schedule out in m_cells, which the table model reads
 * for its colours. The viewport's mouse events come through eventFilter: a press anchors a
 * selection, moves stretch it and fill the readouts, and the release opens the edit box. The
 * painting buttons there colour the cells, write them to ActiveStatus and load them back, so the
 * grid shows what was stored. Leaving goes through finish(), which sets Canceled for the caller.
 */
#include "editors/ScheduleGrid.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EditorsHost.h"
#include "core/FixedText.h"
#include "core/Locations.h"
#include "core/Schedule.h"
#include "core/TimeBaseCaption.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "platform/qt/QtPicture.h"
#include "platform/qt/ScreenFit.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quav::editors {

namespace {

const char *const GridTip = "Press and drag Left mouse button to select intervals";
constexpr int DesignGridTop = 120; // the grid's top when the controls above it fit there
constexpr int GridLeft = 20;
// The grid is never laid out with fewer rows in view than this (fewer when
// the schedule has fewer days).
constexpr int LeastRowsInView = 4;

// The low byte is red, then come green and blue: 0xFF8040 gives red 0x40 (64), green 0x80 (128)
// and blue 0xFF (255).
QColor toColor(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The 3-hourly scale above the quarter-hour columns.
class TimeScaleStrip : public QWidget
{
public:
    using QWidget::QWidget;
    std::vector<std::string> labels;
    // The left edge of the first quarter-hour column and the right edge of the last, in this
    // widget's own coordinates; placeTimeScale sets both.
    int x0 = 0, x1 = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const int y = height() - 8;
        const QFontMetrics fm(font());
        for (int k = 0; k < static_cast<int>(labels.size()); ++k) {
            // Eight steps of 12 columns span the day. Multiplying before dividing keeps rounding
            // from adding up: with columns 7 wide the span is 672, so label 1 stands at x0 + 83
            // and label 8 at x0 + 671, each on the last pixel of a column.
            const int x = x0 + (x1 - x0) * k / 8 - 1;
            p.drawLine(x, y - 4, x, y + 4);
            const QString text = QString::fromStdString(labels[static_cast<std::size_t>(k)]);
            p.drawText(x - fm.horizontalAdvance(text) / 2, y - 4 - fm.descent(), text);
        }
    }
};

// Quarter-hour cells are plain coloured boxes: painting them without the
// full item style keeps a screenful of thousands of cells cheap.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Column 0 holds text and, after a copy of rows, a bold font, so it needs the full item
        // style.
        if (index.column() == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    }
};

QLabel *readout(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    return l;
}

} // namespace

// ---- the table model ------------------------------------------------------------

ScheduleGridModel::ScheduleGridModel(AppState &app, GridCells &cells, QObject *parent)
    : QAbstractTableModel(parent)
    , m_app(app)
    , m_cells(cells)
{}

int ScheduleGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cells.placement.rows;
}

int ScheduleGridModel::columnCount(const QModelIndex &parent) const
{
    // The date, then the 24 * 4 quarter-hours of a day as columns 1 to 96.
    return parent.isValid() ? 0 : 97;
}

QVariant ScheduleGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    if (c == 0) {
        if (role == Qt::DisplayRole && r < static_cast<int>(m_dates.size()))
            return QString::fromStdString(m_dates[static_cast<std::size_t>(r)]);
        if (role == Qt::FontRole && r >= m_boldFirst && r <= m_boldLast) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    if (role == Qt::BackgroundRole) {
        // A negative m_row means no selection. The pressed cell may lie on any side of the current
        // one, so both ends are put in order first.
        const bool selected = m_row >= 0 && r >= std::min(m_row, m_rowSel) &&
                              r <= std::max(m_row, m_rowSel) && c >= std::min(m_col, m_colSel) &&
                              c <= std::max(m_col, m_colSel);
        const QColor colour =
            toColor(CellColour(m_cells.placement, m_cells.At(r, c), r, c, m_app.SecondWorkColour));
        // A single selected cell keeps its colour; only a stretch of two or more is darkened
        // towards blue, so white (255, 255, 255) shows as (127, 127, 223).
        if (selected && (m_row != m_rowSel || m_col != m_colSel))
            return QColor(colour.red() / 2, colour.green() / 2,
                          std::min(255, colour.blue() / 2 + 96));
        return colour;
    }
    if (role == Qt::ToolTipRole)
        return QString(GridTip);
    return {};
}

void ScheduleGridModel::setSelection(int row, int col, int rowSel, int colSel)
{
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    refreshCells();
}

void ScheduleGridModel::resetAll()
{
    // The cells are reached by reference and have already changed when this runs; the reset makes
    // the view read the row count and the dates afresh.
    beginResetModel();
    endResetModel();
}

void ScheduleGridModel::refreshCells()
{
    // With no rows the last index would ask for row -1.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 96));
}

// ---- the dialog ---------------------------------------------------------------------

ScheduleGrid::ScheduleGrid(AppState &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName("ScheduleGrid");
    help::SetTopic(this, help::ScheduleGrid);
    setWindowTitle("Schedule grid");
    setModal(true);
    buildControls();
    // Restored from maximised, or made larger, it stays whole on the
    // screen.
    platform::KeepOnScreenWhileShown(*this);
}

void ScheduleGrid::buildControls()
{
    fTB = new QGroupBox("Timebase", this);
    fTB->setObjectName("fTB");
    TB[0] = new QRadioButton("Home (base time)", fTB);
    TB[1] = new QRadioButton("Zulu", fTB);
    TB[0]->setObjectName("TB_0");
    TB[1]->setObjectName("TB_1");
    TB[0]->setChecked(true);
    auto *tbLayout = new QVBoxLayout(fTB);
    tbLayout->addWidget(TB[0]);
    tbLayout->addWidget(TB[1]);
    // Only a click is followed, not a change of state, so the setChecked calls here, in Open and
    // in TB_Click do not lay the grid out again.
    for (int i = 0; i < 2; ++i)
        connect(TB[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { TB_Click(i); });

    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one; with both flags off it presses none of these.
    auto button = [this](QWidget *parent, const char *name, const char *caption,
                         void (ScheduleGrid::*slot)()) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    cmdOK = button(this, "cmdOK", "OK", &ScheduleGrid::cmdOK_Click);
    cmdCopy = button(this, "cmdCopy", "Copy to Clipboard", &ScheduleGrid::cmdCopy_Click);
    cmdCopy->setToolTip("Place a copy of the schedule grid on the clipboard");
    cmdCancel = button(this, "cmdCancel", "Cancel", &ScheduleGrid::cmdCancel_Click);

    frmTimes = new QFrame(this);
    frmTimes->setObjectName("frmTimes");
    const char *timeCaptions[] = {"Base", "Local", "Zulu"};
    QLabel **timeBoxes[] = {&lblBase, &lblLocal, &lblZulu};
    const char *timeNames[] = {"lblBase", "lblLocal", "lblZulu"};
    // placeControls finds the captions by position: 0 to 2 belong to the clocks and 3 to 5 to the
    // interval, so this loop has to stay ahead of the next one.
    for (int i = 0; i < 3; ++i) {
        m_readoutCaptions.push_back(new QLabel(timeCaptions[i], frmTimes));
        *timeBoxes[i] = readout(frmTimes, timeNames[i]);
    }
    frmTimes->hide();

    frmInterval = new QFrame(this);
    frmInterval->setObjectName("frmInterval");
    const char *intervalCaptions[] = {"Start", "End", "Duration"};
    QLabel **intervalBoxes[] = {&lblStart, &lblEndInterval, &lblDuration};
    const char *intervalNames[] = {"lblStart", "lblEndInterval", "lblDuration"};
    for (int i = 0; i < 3; ++i) {
        m_readoutCaptions.push_back(new QLabel(intervalCaptions[i], frmInterval));
        *intervalBoxes[i] = readout(frmInterval, intervalNames[i]);
    }
    frmInterval->hide();

    SchGrid = new QTableView(this);
    SchGrid->setObjectName("SchGrid");
    m_model = new ScheduleGridModel(m_app, m_cells, SchGrid);
    SchGrid->setModel(m_model);
    SchGrid->setItemDelegate(new CellDelegate(SchGrid));
    // The view's own selection, editing and focus are off: the dialog keeps the selection itself
    // in m_row, m_col, m_rowSel and m_colSel and hands it to the model to paint.
    SchGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SchGrid->setFocusPolicy(Qt::NoFocus);
    SchGrid->horizontalHeader()->hide();
    SchGrid->verticalHeader()->hide();
    SchGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SchGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A style's usual least section width can exceed a narrow quarter-hour column and would
    // override the width layoutGrid works out.
    SchGrid->horizontalHeader()->setMinimumSectionSize(1);
    SchGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SchGrid->setShowGrid(true);
    SchGrid->setToolTip(GridTip);
    // Without tracking, moves would arrive only with a button down, and the clocks and the event
    // label would not follow a mere hover.
    SchGrid->viewport()->setMouseTracking(true);
    SchGrid->viewport()->installEventFilter(this);
    // The edit box stands where the button was released, so after a scroll it would lie beside
    // other rows. The selection itself stays until a later press or hover clears it.
    connect(SchGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { frmEdit->hide(); });

    TimeScale = new TimeScaleStrip(this);
    TimeScale->setObjectName("TimeScale");

    frmEdit = new QFrame(this);
    frmEdit->setObjectName("frmEdit");
    frmEdit->setFrameShape(QFrame::Box);
    frmEdit->setAutoFillBackground(true);
    cmdSleep = button(frmEdit, "cmdSleep", "Sleep", &ScheduleGrid::cmdSleep_Click);
    cmdWork = button(frmEdit, "cmdWork", "Work", &ScheduleGrid::cmdWork_Click);
    cmdClear = button(frmEdit, "cmdClear", "Clear", &ScheduleGrid::cmdClear_Click);
    cmdNoChange = button(frmEdit, "cmdNoChange", "Cancel", &ScheduleGrid::cmdNoChange_Click);
    cmdCopyRows = button(frmEdit, "cmdCopyRows", "Copy Rows", &ScheduleGrid::cmdCopyRows_Click);
    cmdPasteRows = button(frmEdit, "cmdPasteRows", "Paste Rows", &ScheduleGrid::cmdPasteRows_Click);
    cmdCopyRows->setEnabled(false);
    auto *editLayout = new QVBoxLayout(frmEdit);
    editLayout->setSpacing(2);
    editLayout->setContentsMargins(4, 4, 4, 4);
    for (QPushButton *b : {cmdSleep, cmdWork, cmdClear, cmdNoChange, cmdCopyRows, cmdPasteRows})
        editLayout->addWidget(b);
    frmEdit->resize(frmEdit->sizeHint());
    frmEdit->hide();

    lblEvent = new QLabel(this);
    lblEvent->setObjectName("lblEvent");
    lblEvent->setAutoFillBackground(true);
    QPalette pal = lblEvent->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pal.setColor(QPalette::WindowText, Qt::black);
    lblEvent->setPalette(pal);
    lblEvent->setFrameShape(QFrame::Box);
    lblEvent->hide();
    // Comes last, since it measures the size hints of the controls made above.
    placeControls();
}

void ScheduleGrid::placeControls()
{
    // Everything above the grid is placed from its own size hint, left to
    // right: the time base frame, the buttons, the clocks and the interval
    // readouts; the grid starts below the lowest of them and the time scale.
    const QFontMetrics fm(font());
    const int gap = fm.horizontalAdvance(QLatin1Char('0'));
    const int top = gap;
    fTB->setGeometry(QRect(QPoint(GridLeft, top), fTB->sizeHint()));
    QSize button(0, 0);
    for (QPushButton *b : {cmdOK, cmdCopy, cmdCancel})
        button = button.expandedTo(b->sizeHint());
    button.setWidth(std::max(button.width(), 130));
    const int x0 = fTB->geometry().right() + 1 + 2 * gap;
    cmdOK->setGeometry(QRect(QPoint(x0, top), button));
    cmdCopy->setGeometry(QRect(QPoint(x0, top + button.height() + gap), button));
    cmdCancel->setGeometry(QRect(QPoint(x0 + button.width() + gap, top), button));

    // The readouts are as wide as the longest text each can show.
    const int frame = 2 * lblBase->frameWidth() + fm.horizontalAdvance(QLatin1Char('x'));
    const int clock = fm.horizontalAdvance(QStringLiteral("00:00+")) + frame;
    const int duration = fm.horizontalAdvance(QStringLiteral("00000 min, 000 days")) + frame;
    const int caption = fm.height();
    const int box = fm.height() + 2 * lblBase->frameWidth() + 4;
    // Sets three captions above their boxes, left to right, and returns the panel's right edge,
    // from which the next panel is placed. The last gap is taken off again: three boxes of 50 with
    // a gap of 8 bring x to 174 and the panel to a width of 166.
    auto place = [&](QFrame *panel, std::array<QLabel *, 3> boxes, int firstCaption,
                     std::array<int, 3> widths, int left) {
        int x = 0;
        for (int i = 0; i < 3; ++i) {
            m_readoutCaptions[static_cast<std::size_t>(firstCaption + i)]->setGeometry(
                x, 0, widths[static_cast<std::size_t>(i)], caption);
            boxes[static_cast<std::size_t>(i)]->setGeometry(
                x, caption + 2, widths[static_cast<std::size_t>(i)], box);
            x += widths[static_cast<std::size_t>(i)] + gap;
        }
        panel->setGeometry(left, top, x - gap, caption + 2 + box);
        return left + x - gap;
    };
    const int timesRight = place(frmTimes, {lblBase, lblLocal, lblZulu}, 0, {clock, clock, clock},
                                 cmdCancel->geometry().right() + 1 + 2 * gap);
    m_controlsRight = place(frmInterval, {lblStart, lblEndInterval, lblDuration}, 3,
                            {clock, clock, duration}, timesRight + 2 * gap);

    int bottom = 0;
    // cmdOK can be left out, as it shares its top and height with cmdCancel.
    for (QWidget *w :
         std::initializer_list<QWidget *>{fTB, cmdCopy, cmdCancel, frmTimes, frmInterval})
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    // The scale has to fit between the controls and the grid. With the lowest control ending at
    // 85, a scale 36 high and a gap of 7, the sum is 85 + 36 + 3 = 124, which beats the design's
    // 120; a smaller sum leaves the grid at 120.
    m_gridTop = std::max(DesignGridTop, bottom + scaleHeight() + gap / 2);
}

int ScheduleGrid::scaleHeight() const
{
    // Leaves room for a label above its tick: paintEvent centres the tick 8 pixels from the bottom
    // and sets the text above it. A font 16 high gives 36.
    return 2 * QFontMetrics(font()).height() + 4;
}

int ScheduleGrid::widestScaleLabel() const
{
    // Of every time base and daylight-saving state the scale may show.
    const QFontMetrics fm(font());
    // Taking all four combinations keeps the lower bound of the column width the same whichever
    // clock is shown.
    int widest = 0;
    for (bool zulu : {false, true})
        for (bool dst : {false, true})
            for (const std::string &label : TimeScaleLabels(zulu, dst))
                widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(label)));
    return widest;
}

int ScheduleGrid::leastColumnWidth() const
{
    // Neighbouring scale labels are 12 columns apart and must not touch.
    const int needed =
        widestScaleLabel() + QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
    // Rounds up to whole pixels per column: a need of 61 gives 72 / 12 = 6, so 12 columns span 72,
    // while plain division would give 5 and a span of only 60.
    return std::max(2, (needed + 11) / 12);
}

QSize ScheduleGrid::leastSize() const
{
    // An empty placement still counts as one row.
    const int rows = std::max(1, std::min<int>(LeastRowsInView, m_cells.placement.rows));
    const int columns = dateColumnWidth() + 96 * leastColumnWidth();
    // Two things claim room at the right: the scroll bar with its margin, and the part of the last
    // scale label past the final tick. The larger claim counts, and the controls above the grid
    // may ask for more still.
    const int width =
        std::max(2 * GridLeft + columns + 2 + SchGrid->verticalScrollBar()->sizeHint().width(),
                 GridLeft + columns + 1 + scaleOverhang());
    return {std::max(width, m_controlsRight + GridLeft), heightForRows(rows)};
}

int ScheduleGrid::heightForRows(int rows) const
{
    // The grid's frame and the margin below it.
    return m_gridTop + rows * rowHeight() + 2 + 10;
}

int ScheduleGrid::dateColumnWidth() const
{
    // Measured on a sample text rather than on the dates shown, so the column keeps its width from
    // one schedule or clock to the next.
    return QFontMetrics(SchGrid->font()).horizontalAdvance("WWW  MM/dd/yyyy   ");
}

QSize ScheduleGrid::boundedToScreen(QSize size) const
{
    // With its frame, whole on the screen's free area.
    if (const QSize room = platform::RoomOnScreen(*this); room.isValid())
        size = size.boundedTo(room);
    return size;
}

// Raises the minimum size to the larger of leastSize and a quarter of the free screen area each
// way, cut to what the screen holds; a free area of 1920 by 1040 gives a quarter of 480 by 260.
// True means the size stayed as it was. False means the dialog was resized here, and while it is
// shown the resize event this brings does the layout, so the outer resizeEvent leaves it alone.
bool ScheduleGrid::holdLeastSize()
{
    QSize least = leastSize();
    if (const QRect area = platform::FreeArea(*this); !area.isEmpty())
        least = least.expandedTo(area.size() / 4);
    least = boundedToScreen(least);
    // Taken before setMinimumSize, which can itself enlarge the dialog.
    const QSize before = size();
    // A dialog smaller than that grows to it at once, and so does one a
    // window manager made smaller all the same.
    if (least != minimumSize())
        setMinimumSize(least);
    if (width() < least.width() || height() < least.height())
        resize(size().expandedTo(least));
    return size() == before;
}

int ScheduleGrid::rowHeight() const
{
    return QFontMetrics(SchGrid->font()).height() + 4;
}

void ScheduleGrid::Open(Schedule &doc)
{
    // Kept as a bare pointer: the schedule has to stay alive for as long as the dialog uses it.
    m_doc = &doc;
    // The time base that Cancel goes back to and that GridChanged compares with. It is kept
    // exactly, although the buttons show each base other than 2 as home time.
    eTB = m_app.TimeBase;
    TB[m_app.TimeBase == 2 ? 1 : 0]->setChecked(true);
    fTB->show();
    frmEdit->hide();
    lblEvent->hide();
    m_rowsCopied = false;
    m_copiedRows.clear();
    // The range from -1 to -2 is empty, so no row is bold.
    m_model->setBoldRows(-1, -2);
    cmdCopyRows->setEnabled(false);
    cmdPasteRows->setEnabled(false);
    SchGrid->setToolTip(GridTip);
    // Has to be cleared before Relayout: the last finish() left it true, and layoutGrid does
    // nothing while it is set.
    m_closing = false;
    Canceled = false;
    m_minutesChanged = false;
    m_selecting = false;
    m_anchorRow = m_anchorCol = -1;
    m_lastRow = m_lastCol = -1;
    m_row = m_rowSel = 0;
    m_col = m_colSel = 1;
    Relayout();
    // The size it opens at where no window manager maximises it: all the
    // days when the screen holds them, never less than the least size.
    if (!isVisible()) {
        const QSize size =
            boundedToScreen({leastSize().width(), heightForRows(m_cells.placement.rows)});
        resize(size.expandedTo(minimumSize()));
        // A hidden dialog gets its resize event only when it is shown, so the layout is called for
        // directly.
        layoutGrid();
        // In the middle of the screen, whole on it, where it is restored.
        platform::FitOnScreen(*this, TopAt::Middle);
    }
    // Taken once the cells hold the schedule as loaded; GridChanged measures later painting
    // against it.
    SaveEState();
}

// ---- loading and layout -----------------------------------------------------------

void ScheduleGrid::Relayout()
{
    const bool zulu = m_app.TimeBase == 2;
    // The placement goes first, because its row count is what the dates, the least size and the
    // layout work from. ShowDates ends in a model reset, so the view knows its new rows before
    // layoutGrid sizes them.
    m_cells.Reset(PlaceBlocks(MaxE, nDays, zulu, ZDelta));
    LoadSchedule();
    ShowDates();
    holdLeastSize();
    layoutGrid();
}

bool ScheduleGrid::fromConverter() const
{
    return m_doc && m_doc->XTW;
}

void ScheduleGrid::LoadSchedule()
{
    // The editing commands come here right after StoreGrid, so the cells show what the minutes now
    // hold rather than what was painted.
    m_cells.Load(m_app.ActiveStatus, MaxE, m_doc && m_doc->NonCrewWork);
    m_model->refreshCells();
}

void ScheduleGrid::ShowDates()
{
    const bool zulu = m_app.TimeBase == 2;
    // The day of the first schedule minute on the clock shown, base or Zulu,
    // by the calendar (a fraction of a day added to a date-time before 30
    // December 1899 as a plain number names another day); then one day a
    // row.
    const DateTime first =
        DayOf(zulu ? AddMinutes(Date0, -static_cast<double>(ZDelta) * 60.0) : Date0);
    // If Date0 is midnight and ZDelta is 9, the schedule starts at 15:00 Zulu on the day before,
    // and the rows begin with that day; with -5 it starts at 05:00 on the same day.
    std::vector<std::string> dates;
    for (int r = 0; r < m_cells.placement.rows; ++r) {
        const DateTime d = first + r;
        dates.push_back(ToUpper(FormatDateTime(d, "ddd")) + " " + FormatDateTime(d, "Short Date") +
                        (zulu ? "z" : ""));
    }
    m_model->setDates(std::move(dates));
    m_model->resetAll();
}

void ScheduleGrid::layoutGrid()
{
    if (m_closing)
        return;
    const QRect inner = rect();
    const int gridWidth = std::max(0, inner.width() - 2 * GridLeft);
    const int dateWidth = dateColumnWidth();
    // Whole pixels only: a grid width of 1160 less 150 for the dates leaves 1010, so each of the
    // 96 columns gets 10 and 50 pixels stay free at the right. In a narrow dialog the least width
    // wins.
    const int columnWidth = std::max(leastColumnWidth(), (gridWidth - dateWidth) / 96);
    const int rowHeight = this->rowHeight();
    SchGrid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    SchGrid->horizontalHeader()->resizeSection(0, dateWidth);
    for (int c = 1; c <= 96; ++c)
        SchGrid->horizontalHeader()->resizeSection(c, columnWidth);
    SchGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int rowsHeight = m_cells.placement.rows * rowHeight;
    int height = std::max(0, inner.height() - m_gridTop - 10);
    // Decided before the height is cut to the rows. With 10 rows of 20 and 150 pixels free the
    // grid scrolls and is widened by the scroll bar; with 300 free it stops at 202, the rows and
    // the frame.
    const bool scrolls = height < rowsHeight;
    height = std::min(height, rowsHeight + 2);
    const int width = dateWidth + 96 * columnWidth + 2 +
                      (scrolls ? SchGrid->verticalScrollBar()->sizeHint().width() : 0);
    SchGrid->setGeometry(GridLeft, m_gridTop, width, std::max(height, 0));
    placeTimeScale();
}

void ScheduleGrid::placeTimeScale()
{
    auto *strip = static_cast<TimeScaleStrip *>(TimeScale);
    const bool zulu = m_app.TimeBase == 2;
    const bool startsInDST =
        m_app.ActiveStatus.contains(FirstMinute) && (m_app.ActiveStatus[FirstMinute] & Flag::DST);
    m_scaleLabels = TimeScaleLabels(zulu, startsInDST);
    strip->labels = m_scaleLabels;
    // The strip shares the grid's left edge, so a column's position in the grid serves here too,
    // plus one pixel for the grid's frame.
    const int dateWidth = SchGrid->columnWidth(0);
    strip->x0 = dateWidth + 1;
    strip->x1 = dateWidth + 1 + 96 * SchGrid->columnWidth(1);
    const int h = scaleHeight();
    // As wide as the columns and the part of the last label past its tick,
    // within the dialog.
    const int width = std::min(strip->x1 + scaleOverhang(), rect().width() - GridLeft);
    strip->setGeometry(GridLeft, m_gridTop - h, std::max(0, width), h);
    strip->update();
}

int ScheduleGrid::scaleOverhang() const
{
    // A label is centred on its tick: the wider half of the widest label,
    // and a pixel to spare.
    const int widest = widestScaleLabel();
    // A label 31 wide reaches 31 - 15 = 16 pixels past its tick, so 17 are kept.
    return widest - widest / 2 + 1;
}

void ScheduleGrid::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The whole dialog is painted again at every new size. Each opening is
    // laid out while the dialog is hidden, and the dialog shows at its own
    // size before the window manager maximises it; the window's backing
    // store still has the maximised size of the last opening, so only what
    // was painted at the small size would be new, and the strip the last
    // opening's rows covered (Zulu time's extra row, a longer schedule)
    // would keep their pixels.
    update();
    if (isMinimized() || m_closing)
        return;
    // Never smaller than a quarter of the screen either way: the least size
    // the window manager holds while the planner drags an edge. A dialog
    // that grows to it is laid out at its new size.
    if (!holdLeastSize())
        return;
    layoutGrid();
}

void ScheduleGrid::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Dragged onto a screen of another size: a quarter of that one.
    if (isVisible() && !isMinimized() && !m_closing)
        holdLeastSize();
}

std::vector<std::uint32_t> ScheduleGrid::colours() const
{
    // Row by row, with the colours CellColour gives and without the selection's darkening, so a
    // highlight alone does not count as a change.
    std::vector<std::uint32_t> out;
    const GridPlacement &p = m_cells.placement;
    out.reserve(static_cast<std::size_t>(p.Cells()));
    for (int r = 0; r < p.rows; ++r)
        for (int c = 1; c <= 96; ++c)
            out.push_back(CellColour(p, m_cells.At(r, c), r, c, m_app.SecondWorkColour));
    return out;
}

void ScheduleGrid::SaveEState()
{
    m_saved = colours();
}

bool ScheduleGrid::GridChanged() const
{
    // Colours, and beyond them any minute a write-back changed (repainting a
    // cell in its own colour still rounds the schedule to 15-minute blocks)
    // and a switch of the time base.
    return m_minutesChanged || m_app.TimeBase != eTB || colours() != m_saved;
}

// ---- selection and pointer readouts ---------------------------------------------------

int ScheduleGrid::rowAt(QPoint at) const
{
    // QTableView answers -1 where no row lies, and the mouse handlers test for that.
    return SchGrid->rowAt(at.y());
}
int ScheduleGrid::columnAt(QPoint at) const
{
    return SchGrid->columnAt(at.x());
}

int ScheduleGrid::gridHeight() const
{
    return m_cells.placement.rows * SchGrid->verticalHeader()->defaultSectionSize();
}

void ScheduleGrid::updateSelection()
{
    // After the release m_selecting is off but the anchor is still set, which keeps the stretch
    // highlighted while the edit box waits for a choice.
    if (m_anchorRow < 0 && !m_selecting)
        m_model->setSelection(-1, -1, -1, -1);
    else
        m_model->setSelection(m_row, m_col, m_rowSel, m_colSel);
}

void ScheduleGrid::CancelSelect()
{
    frmInterval->hide();
    frmTimes->hide();
    lblStart->clear();
    lblEndInterval->clear();
    lblDuration->clear();
    // Shrinks the selection to the pressed cell and leaves m_row and m_col in place, so a command
    // that needs the whole stretch has to use it before calling this.
    m_colSel = m_col;
    m_rowSel = m_row;
    m_selecting = false;
    m_anchorRow = -1;
    m_anchorCol = -1;
    updateSelection();
}

void ScheduleGrid::gridMouseDown(QPoint at, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // Column 0 is let through: a click on a date opens the edit box for pasting rows, although
    // HighlightCells paints nothing from there.
    const int row = rowAt(at), col = columnAt(at);
    if (row < 0 || col < 0)
        return; // below the rows
    frmEdit->hide();
    CancelSelect();
    // The clock box still holds the reading of the last cell the pointer moved over, normally the
    // pressed one, and so gives the start of the interval. It is copied after CancelSelect, which
    // empties lblStart.
    lblStart->setText(TB[0]->isChecked() ? lblBase->text() : lblZulu->text());
    lblEndInterval->clear();
    lblDuration->clear();
    m_row = m_rowSel = m_anchorRow = row;
    m_col = m_colSel = m_anchorCol = col;
    // The next move reads the end out even within the pressed cell.
    m_lastRow = m_lastCol = -1;
    frmInterval->show();
    m_selecting = true;
    updateSelection();
}

void ScheduleGrid::ShowEventLabel(std::int32_t minute, QPoint at)
{
    // Events are numbered from 1 here, and the count is held to the array's upper bound as well.
    const long count = std::min<long>(m_app.ActiveHeader.EventCount, m_app.ActiveEvents.upper());
    for (long i = std::max<long>(1, m_app.ActiveEvents.lower()); i <= count; ++i) {
        const EventRecord &e = m_app.ActiveEvents[i];
        // A cell covers 15 minutes, so one that begins at minute 601 takes events from 601 to 615.
        // The first match in list order is the one shown.
        if (e.MinuteIndex < minute || e.MinuteIndex > minute + 14)
            continue;
        std::string line1;
        if (e.EventType == 2)
            line1 = "C: ";
        else if (e.EventType == 3 || e.EventType == -3)
            line1 = "W: ";
        line1 += e.Description.raw()[0] == '\0' ? std::string("no description")
                                                : Trim(e.Description.text());
        LocationRecord place;
        place.Lat = e.Lat;
        place.Lon = e.Lon;
        const std::string line2 = PublicStuff::LookUpPlace(m_app, place, fromConverter());
        lblEvent->setText(QString::fromStdString(line1 + "\n" + line2));
        lblEvent->adjustSize();
        const QPoint p = SchGrid->viewport()->mapTo(this, at);
        // Above the pointer and a little to its left, but pulled back when the label would cross
        // the dialog's right edge.
        int left = p.x() - 30;
        if (left + lblEvent->width() > width())
            left = width() - lblEvent->width() - 20;
        lblEvent->move(left, p.y() - 30 - lblEvent->height());
        lblEvent->show();
        lblEvent->raise();
        return;
    }
    lblEvent->hide();
}

void ScheduleGrid::gridMouseMove(QPoint at, Qt::MouseButtons buttons)
{
    // While the edit box waits for a choice, the selection it will act on must not move.
    if (frmEdit->isVisible())
        return;
    const int row = rowAt(at), col = columnAt(at);
    // The grid control extends a drag selection before its handler runs.
    if ((buttons & Qt::LeftButton) && m_selecting && row >= 0 && col >= 1) {
        m_rowSel = row;
        m_colSel = col;
        updateSelection();
    }
    const std::int32_t minute =
        (row >= 0 && col >= 1) ? CellToEp(m_cells.placement, col - 1, row) : 0;
    // Minute 0 means there is nothing to read out, as over the dates or off the grid; the
    // highlight above has been stretched by then all the same. A move within one cell brings
    // nothing new either. m_lastCol counts quarter-hours from 0, one less than the grid column.
    if (minute == 0 || (row == m_lastRow && col - 1 == m_lastCol))
        return;
    m_lastRow = row;
    m_lastCol = col - 1;

    ShowEventLabel(minute, at);
    // A drag to the left of the pressed cell or above it breaks the selection off, unless an event
    // label is showing. The highlight goes when the pointer reaches another cell, through the last
    // CancelSelect below, and the release opens no edit box because m_selecting is off.
    if (!lblEvent->isVisible() && m_selecting &&
        (m_colSel < m_anchorCol || m_rowSel < m_anchorRow)) {
        frmInterval->hide();
        m_selecting = false;
        return;
    }

    if (!m_doc)
        return;
    // The clock texts below are read from m_app after this call, so it has to stay ahead of them.
    // It is given a copy, and minute still names the hovered cell for the daylight-saving test.
    std::int32_t m = minute;
    m_doc->EpochToDate(m);
    const bool startsInDST =
        m_app.ActiveStatus.contains(FirstMinute) && (m_app.ActiveStatus[FirstMinute] & Flag::DST);
    const bool hoveredDST =
        m_app.ActiveStatus.contains(minute) && (m_app.ActiveStatus[minute] & Flag::DST);
    lblBase->setText(QString::fromStdString(FormatDateTime(m_app.BaseDateTime, "HH:mm") +
                                            (startsInDST ? "+" : "")));
    lblLocal->setText(QString::fromStdString(FormatDateTime(m_app.LocalDateTime, "HH:mm") +
                                             (hoveredDST ? "+" : "")));
    lblZulu->setText(QString::fromStdString(FormatDateTime(m_app.ZuluDateTime, "HH:mm") + "z"));

    // A hover without the left button drops any old selection. CancelSelect hides the clocks as
    // well, which is why frmTimes is shown only after this.
    if (!(buttons & Qt::LeftButton)) {
        CancelSelect();
    } else if (m_selecting) {
        if (m_colSel >= m_col || m_rowSel >= m_row) {
            std::string end;
            // The interval runs to the end of the cell under the pointer, 15 minutes past its
            // start: over the cell of 09:45 the end reads 10:00.
            if (TB[0]->isChecked())
                end = FormatDateTime(AddMinutes(m_app.BaseDateTime, 15), "HH:mm") +
                      (hoveredDST ? "+" : "");
            else
                end = FormatDateTime(AddMinutes(m_app.ZuluDateTime, 15), "HH:mm") + "z";
            lblEndInterval->setText(QString::fromStdString(end));
            const int minutes = SelectionMinutes(lblStart->text().toStdString(), end);
            lblDuration->setText(
                QString::fromStdString(DurationText(minutes, m_rowSel - m_row + 1)));
            frmInterval->show();
        }
    } else {
        CancelSelect();
    }
    // Column 0 has to stay at the left edge, since the time scale above does not scroll with the
    // grid.
    SchGrid->horizontalScrollBar()->setValue(0);
    frmTimes->show();
    SchGrid->setToolTip(GridTip);
}

void ScheduleGrid::gridMouseUp(QPoint at, Qt::MouseButton button)
{
    if (!m_selecting)
        return;
    m_selecting = false;
    const int rowHeight = SchGrid->verticalHeader()->defaultSectionSize();
    const int columnWidth = SchGrid->columnWidth(1);
    // Allows one row or column of slack around the grid: with rows of 20, a release up to 20
    // pixels above it still counts. Further out the selection is dropped, as by the edit box's
    // Cancel.
    const bool onGrid = at.y() >= -rowHeight && at.x() <= SchGrid->width() + columnWidth &&
                        at.x() >= -columnWidth && at.y() <= rowHeight + gridHeight();
    if (!onGrid) {
        cmdNoChange_Click();
        return;
    }
    // Paste is offered for a release on the date column once rows have been copied, and Copy when
    // the stretch covers the whole day, from column 1 to column 96.
    cmdPasteRows->setEnabled(at.x() > 0 && at.x() < SchGrid->columnWidth(0) && m_rowsCopied);
    cmdCopyRows->setEnabled(std::max(m_col, m_colSel) == 96 && std::min(m_col, m_colSel) == 1);
    m_anchorRow = m_row;
    if (button == Qt::LeftButton) {
        const QPoint p = SchGrid->viewport()->mapTo(this, at);
        // Half a column and half a row back from the pointer. Near the right or bottom edge the
        // box is moved inwards, and the final move keeps it from passing the top left corner.
        int left = p.x() - columnWidth / 2;
        if (left + frmEdit->width() > width())
            left = width() - frmEdit->width() - 10;
        int top = p.y() - rowHeight / 2;
        if (top + frmEdit->height() > height())
            top = height() - frmEdit->height() - 10;
        frmEdit->move(std::max(left, 0), std::max(top, 0));
        frmEdit->show();
        frmEdit->raise();
    }
    SchGrid->horizontalScrollBar()->setValue(0);
}

bool ScheduleGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SchGrid->viewport()) {
        // Returning true keeps these events from the table view, so its own mouse handling does
        // not mix with the dialog's selection.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            gridMouseDown(e->position().toPoint(), e->button());
            return true;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            gridMouseMove(e->position().toPoint(), e->buttons());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(event);
            gridMouseUp(e->position().toPoint(), e->button());
            return true;
        }
        // Qt sends the second press of a double click as this event. Swallowed, it starts no new
        // selection.
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- painting and the write-back ---------------------------------------------------------

void ScheduleGrid::HighlightCells(GridCell cell)
{
    // A press on the date column leaves m_col at 0, where there is no quarter-hour to paint.
    if (m_row < 0 || m_col < 1)
        return;
    m_cells.Paint(m_row, m_col, m_rowSel, m_colSel, cell);
    m_model->refreshCells();
}

void ScheduleGrid::StoreGrid()
{
    // Writes straight into ActiveStatus. Once set, m_minutesChanged stays set until the next Open,
    // even if later painting brings the old colours back.
    const bool changed = fromConverter() ? m_cells.StoreSleepOnly(m_app.ActiveStatus, MaxE)
                                         : m_cells.StoreAll(m_app.ActiveStatus, MaxE);
    m_minutesChanged = m_minutesChanged || changed;
}

void ScheduleGrid::cmdSleep_Click()
{
    // The picker opens where the edit box was, a little to its right, and
    // keeps inside the dialog's right edge.
    const QPoint box = frmEdit->mapToGlobal(QPoint(10, 0));
    const QRect dialog = frameGeometry();
    frmEdit->hide();
    // Begins with the code chosen last, which is painted again when there is no editors host to
    // ask.
    std::int32_t code = m_app.ScheduleGridSQVal;
    if (m_app.Editors)
        code = m_app.Editors->ChooseSleepEnvironment(
            m_app.SQSelected * 4, PickerPlace{{box.x(), box.y()}, dialog.x() + dialog.width()});
    m_app.ScheduleGridSQVal = code;
    // The order counts here and in the two commands below: painting needs the stretch that
    // CancelSelect gives up, storing takes the painted cells, and loading shows the outcome.
    HighlightCells(SleepCell(code));
    StoreGrid();
    LoadSchedule();
    CancelSelect();
}

void ScheduleGrid::cmdWork_Click()
{
    frmEdit->hide();
    HighlightCells(GridCell::Work);
    StoreGrid();
    LoadSchedule();
    CancelSelect();
}

void ScheduleGrid::cmdClear_Click()
{
    frmEdit->hide();
    HighlightCells(GridCell::Wake);
    StoreGrid();
    LoadSchedule();
    CancelSelect();
}

void ScheduleGrid::cmdNoChange_Click()
{
    frmEdit->hide();
    CancelSelect();
}

void ScheduleGrid::cmdCopyRows_Click()
{
    const int first = std::min(m_row, m_rowSel), last = std::max(m_row, m_rowSel);
    // A new copy replaces the last one. The rows then serve any number of pastes until Open
    // empties the list.
    m_copiedRows.clear();
    for (int r = first; r <= last; ++r)
        m_copiedRows.push_back(m_cells.Row(r));
    m_model->setBoldRows(first, last);
    m_row = m_rowSel = first;
    m_rowsCopied = true;
    frmEdit->hide();
    CancelSelect();
}

void ScheduleGrid::cmdPasteRows_Click()
{
    if (!m_rowsCopied)
        return;
    for (int k = 0; k < static_cast<int>(m_copiedRows.size()); ++k) {
        // Rows are filled downwards from the pressed one, and those past the end are dropped:
        // three rows pasted at row 8 of a grid whose last row is 9 fill rows 8 and 9.
        const int target = m_row + k;
        if (target >= m_cells.placement.rows)
            break;
        m_cells.PasteRow(target, m_copiedRows[static_cast<std::size_t>(k)]);
    }
    StoreGrid();
    LoadSchedule();
    frmEdit->hide();
    CancelSelect();
}

void ScheduleGrid::cmdCopy_Click()
{
    // The time scale and the rows on the screen.
    const int rowHeight = SchGrid->verticalHeader()->defaultSectionSize();
    int visibleRows = 0;
    for (int r = 0; r < m_cells.placement.rows; ++r) {
        const int y = SchGrid->rowViewportPosition(r);
        // Only rows wholly in view are counted: a viewport of 205 pixels holds ten rows of 20, and
        // an eleventh would end at 220.
        if (y >= 0 && y + rowHeight <= SchGrid->viewport()->height())
            ++visibleRows;
    }
    // Two digits wider than the grid, to take in scale text that reaches past its right edge.
    const QRect area(SchGrid->x(), TimeScale->y(),
                     SchGrid->width() + 2 * fontMetrics().horizontalAdvance("0"),
                     TimeScale->height() + visibleRows * rowHeight + 2);
    m_app.ui.clipboardClear();
    m_app.ui.clipboardSetPicture(platform::fromQImage(grab(area).toImage()));
}

void ScheduleGrid::TB_Click(int index)
{
    // Goes first, because Relayout reads TimeBase. Relayout loads the cells again from
    // ActiveStatus, where earlier painting is already stored, so the switch loses none of it.
    SetTimeBase(m_app, index == 1 ? 2 : 0);
    TB[static_cast<std::size_t>(index)]->setChecked(true);
    frmEdit->hide();
    CancelSelect();
    Relayout();
}

// ---- leaving --------------------------------------------------------------------------------

void ScheduleGrid::finish(bool canceled)
{
    Canceled = canceled;
    // Only the time base is put back here. Painted minutes remain in ActiveStatus, and Canceled
    // tells the caller how the dialog ended.
    if (canceled)
        SetTimeBase(m_app, eTB);
    // Set before the dialog closes, so that a close event on the way out asks nothing and a resize
    // lays nothing out.
    m_closing = true;
    frmEdit->hide();
    // The base class is named outright: this class's own reject() only runs queryUnload, which
    // returns at once while m_closing is set, and the dialog would stay open.
    if (canceled)
        QDialog::reject();
    else
        QDialog::accept();
}

void ScheduleGrid::cmdOK_Click()
{
    // Asked only when something changed and the schedule's XTW is not set. No counts as a full
    // Cancel, not as a return to the grid.
    if (GridChanged() && !fromConverter()) {
        const auto answer =
            m_app.ui.message(ResolutionQuestion(), "Set schedule resolution to 15 minutes?",
                             platform::Buttons::YesNo, platform::Icon::Question);
        if (answer == platform::Answer::No) {
            cmdCancel_Click();
            return;
        }
    }
    finish(false);
}

void ScheduleGrid::cmdCancel_Click()
{
    finish(true);
}

bool ScheduleGrid::queryUnload()
{
    if (m_closing)
        return true;
    if (GridChanged()) {
        const auto answer = m_app.ui.message("Do you want to save schedule changes?", "QUAV",
                                             platform::Buttons::YesNo, platform::Icon::Question);
        // Yes goes on to cmdOK_Click, which may ask about the resolution and can still end as a
        // cancel. Either answer closes the dialog.
        if (answer == platform::Answer::Yes)
            cmdOK_Click();
        else
            cmdCancel_Click();
    } else {
        cmdCancel_Click();
    }
    return true;
}

void ScheduleGrid::closeEvent(QCloseEvent *event)
{
    // The result can be ignored, as queryUnload returns true on every path and finish() has run by
    // then.
    queryUnload();
    event->accept();
}

void ScheduleGrid::reject()
{
    // Escape takes the close box's path.
    queryUnload();
}

} // namespace quav::editors
