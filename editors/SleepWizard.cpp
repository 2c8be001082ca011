#include "editors/SleepWizard.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "editors/IntervalTableModel.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/ListWidth.h"
#include "platform/qt/GridText.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingPart.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace quav::editors {

namespace {

// Design positions are in twips; the screen has 15 twips a pixel.
int px(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

// The right-click output list: a short fixed menu without scroll bars, so
// the least it can be is the size that shows every entry whole (a scroll
// area's own least size makes room for scroll bars it never shows).
class OutputList : public QListWidget
{
public:
    using QListWidget::QListWidget;
    QSize minimumSizeHint() const override
    {
        return {sizeHintForColumn(0) + 2 * frameWidth(),
                sizeHintForRow(0) * count() + 2 * frameWidth()};
    }
};

QPushButton *makeButton(QWidget *parent, const char *name, const char *caption, int left, int top,
                        const char *tip = nullptr)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(px(left), px(top), px(1455), px(375));
    // No default button: Enter in a box runs that box's rule, never OK.
    b->setAutoDefault(false);
    b->setDefault(false);
    if (tip)
        b->setToolTip(QString::fromUtf8(tip));
    return b;
}

QComboBox *makeBox(QWidget *parent, const char *name, bool editable, const char *tip = nullptr)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
    } else {
        // A list to pick from has a grey face. Only the face: its drop-down
        // list shows the highlighted item in the highlight colours, as every
        // other list does (a style sheet would colour the list's selection
        // too, grey under white text).
        QPalette grey = c->palette();
        grey.setColor(QPalette::Button, QColor(224, 224, 224));
        c->setPalette(grey);
    }
    c->setMaxVisibleItems(12);
    if (tip)
        c->setToolTip(QString::fromUtf8(tip));
    return c;
}

QLabel *makeLabel(QWidget *parent, const char *name, const char *caption, int left, int top)
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

} // namespace

SleepWizard::SleepWizard(AppState &app, QWidget *parent) : QDialog(parent), m_app(app), m_store(app)
{
    setObjectName("SleepWizard");
    help::SetTopic(this, help::IntervalTables);
    setWindowTitle("Edit Sleep and Work intervals");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Widened by its tables, or restored from maximised, it stays whole on
    // the screen it stands on.
    platform::KeepOnScreenWhileShown(*this);
    resize(px(10665), px(6645));
    setMouseTracking(true);

    cmdOK = makeButton(this, "cmdOK", "OK", 240, 240);
    cmdCancel = makeButton(this, "cmdCancel", "Cancel", 240, 720);
    cmdNew = makeButton(this, "cmdNew", "Add Interval", 6360, 360, "Add new interval at end");
    cmdInsert = makeButton(this, "cmdInsert", "Insert Interval", 7920, 360, "Insert interval ");
    cmdDelete =
        makeButton(this, "cmdDelete", "Delete Interval", 6360, 840, "Deletes selected interval");
    cmdDuplicate =
        makeButton(this, "cmdDuplicate", "Duplicate Interval", 7920, 840, "Duplicate at end");
    connect(cmdOK, &QPushButton::clicked, this, &SleepWizard::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SleepWizard::cmdCancel_Click);
    connect(cmdNew, &QPushButton::clicked, this,
            [this] { act([this] { m_store.AddInterval(); }); });
    connect(cmdInsert, &QPushButton::clicked, this,
            [this] { act([this] { m_store.InsertInterval(); }); });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { act([this] { m_store.DeleteInterval(); }); });
    connect(cmdDuplicate, &QPushButton::clicked, this,
            [this] { act([this] { m_store.DuplicateInterval(); }); });

    auto *tables = new QWidget;
    m_tablesPart = new platform::ScrollingPart(tables, Qt::Horizontal, this);
    m_tablesPart->setObjectName("tablesPart");
    // The row editor and the output list lie over the tables where they
    // have scrolled to.
    connect(m_tablesPart->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const QScopedValueRollback following(m_followingTables, true);
        placeEditor();
    });
    lSleep = makeLabel(tables, "lSleep", "Sleep Intervals", 240, 1320);
    lWork = makeLabel(tables, "lWork", "Work Intervals", 4680, 1320);
    lSleep->installEventFilter(this);
    lWork->installEventFilter(this);

    m_sleepModel = new IntervalTableModel(m_store.SleepTable, this);
    m_workModel = new IntervalTableModel(m_store.WorkTable, this);
    SleepTable = makeTable(tables, "SleepTable", m_sleepModel, 0);
    WorkTable = makeTable(tables, "WorkTable", m_workModel, 1);
    SleepTable->setGeometry(px(240), px(1680), px(3615), px(2415));
    WorkTable->setGeometry(px(4320), px(1680), px(3615), px(2415));

    frmTimes = new QFrame(this);
    frmTimes->setObjectName("frmTimes");
    frmTimes->setGeometry(px(1920), px(240), px(4335), px(1095));
    const char *clockNames[] = {"Base", "Local", "Zulu"};
    for (int i = 0; i < 3; ++i) {
        makeLabel(frmTimes, "", clockNames[i], 0, 120 + 360 * i);
        lbltime[i] = new QLabel(frmTimes);
        lbltime[i]->setObjectName(QString("lbltime_%1").arg(i));
        lbltime[i]->setGeometry(px(600), px(120 + 360 * i), px(975), px(255));
        lbltime[i]->setFrameShape(QFrame::Box);
        lbltime[i]->setStyleSheet("QLabel { background-color: rgb(192, 255, 255); }");
        lbltime[i]->setAlignment(Qt::AlignCenter);
    }
    lblBase = makeLabel(frmTimes, "lblBase", "", 1680, 120);
    lblLocal = makeLabel(frmTimes, "lblLocal", "", 1680, 480);
    frmTimes->hide();
    placeButtons();

    fEdit = new QFrame(this);
    fEdit->setObjectName("fEdit");
    fEdit->setFrameShape(QFrame::NoFrame);
    sDay = makeBox(fEdit, "sDay", false, "Pick date from list");
    iStart = makeBox(fEdit, "iStart", true);
    iEnd = makeBox(fEdit, "iEnd", true);
    Dur = makeBox(fEdit, "Dur", true, "Enter the interval duration in minutes or pick from list");
    Frag = makeBox(fEdit, "Frag", false);
    for (const char *item : SleepWizardStore::DurationItems)
        Dur->addItem(item);
    for (const char *item : SleepWizardStore::EnvironmentNames)
        Frag->addItem(item);
    for (QComboBox *box : rowBoxes())
        box->installEventFilter(this);
    fEdit->hide();

    // The rules run on what the planner does only.
    connect(iStart->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { act([&] { m_store.StartChanged(t.toStdString()); }); });
    connect(iStart, &QComboBox::activated, this, [this](int i) {
        act([&] { m_store.StartChanged(iStart->itemText(i).toStdString()); });
    });
    connect(iStart->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { act([&] { m_store.StartChanged(iStart->currentText().toStdString()); }); });
    connect(iEnd->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { act([&] { m_store.EndChanged(t.toStdString()); }); });
    connect(iEnd, &QComboBox::activated, this,
            [this](int i) { act([&] { m_store.EndChanged(iEnd->itemText(i).toStdString()); }); });
    connect(iEnd->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { act([&] { m_store.EndChanged(iEnd->currentText().toStdString()); }); });
    connect(Dur->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { act([&] { m_store.DurChanged(t.toStdString()); }); });
    connect(Dur, &QComboBox::activated, this,
            [this](int i) { act([&] { m_store.DurChanged(Dur->itemText(i).toStdString()); }); });
    connect(Dur->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { act([&] { m_store.DurChanged(Dur->currentText().toStdString()); }); });
    connect(sDay, &QComboBox::activated, this,
            [this](int i) { act([&] { m_store.DayClicked(i); }); });
    connect(Frag, &QComboBox::activated, this,
            [this](int i) { act([&] { m_store.FragClicked(Frag->itemText(i).toStdString()); }); });

    lstOut = new OutputList(this);
    lstOut->setObjectName("lstOut");
    lstOut->addItems({"Copy to Clipboard", "Save in File", "Print"});
    // All three entries in view and whole, without scroll bars.
    lstOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QSize entries = lstOut->minimumSizeHint();
    lstOut->setGeometry(px(1200), px(2160), std::max(px(1572), entries.width()), entries.height());
    lstOut->hide();
    connect(lstOut, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int mode = lstOut->row(item);
        lstOut->hide();
        act([&] { m_store.OutputIntervals(mode); });
    });

    fEdit->raise();
    lstOut->raise();
}

SleepWizard::~SleepWizard()
{
    // The views outlive the store in the base destructor; let them go first.
    delete SleepTable;
    delete WorkTable;
    SleepTable = WorkTable = nullptr;
    // The boxes lose the focus while they are destroyed; the store is gone by then.
    for (QObject *watched :
         std::initializer_list<QObject *>{sDay, iStart, iEnd, Dur, Frag, lSleep, lWork}) {
        watched->removeEventFilter(this);
        // A box that loses the focus reports its text as finished (a typed
        // text from its list as picked); nothing of the dialog may run then.
        watched->blockSignals(true);
    }
}

void SleepWizard::placeButtons()
{
    // The design's button size, or more where a caption needs it; the
    // buttons keep their places relative to one another.
    QSize size(px(1455), px(375));
    for (QPushButton *b : {cmdOK, cmdCancel, cmdNew, cmdInsert, cmdDelete, cmdDuplicate})
        size = size.expandedTo(b->sizeHint());
    const int gapX = px(7920 - 6360 - 1455);
    const int gapY = px(720 - 240 - 375);
    cmdOK->setGeometry(QRect(QPoint(px(240), px(240)), size));
    cmdCancel->setGeometry(QRect(QPoint(px(240), px(240) + size.height() + gapY), size));
    // The clocks right of OK and Cancel, as wide as the place names they
    // may show; the row commands right of the clocks.
    const int clocksLeft =
        std::max(px(1920), cmdOK->geometry().right() + 1 + px(1920 - 240 - 1455));
    frmTimes->setGeometry(clocksLeft, px(240), clocksWidth(), px(1095));
    const int left = std::max(px(6360), frmTimes->geometry().right() + 1 + px(6360 - 1920 - 4335));
    cmdNew->setGeometry(QRect(QPoint(left, px(360)), size));
    cmdInsert->setGeometry(QRect(QPoint(left + size.width() + gapX, px(360)), size));
    cmdDelete->setGeometry(QRect(QPoint(left, px(360) + size.height() + gapY), size));
    cmdDuplicate->setGeometry(
        QRect(QPoint(left + size.width() + gapX, px(360) + size.height() + gapY), size));
    const int below =
        std::max(cmdDelete->geometry().bottom() + 1 + gapY, frmTimes->geometry().bottom() + 1);
    // The labels head the part that holds the tables.
    m_tablesTop = std::max(px(1320), below);
}

int SleepWizard::clocksWidth() const
{
    int widest = std::max(lblBase->sizeHint().width(), lblLocal->sizeHint().width());
    // Measured as the labels measure themselves, so that showing a name
    // found here never moves anything.
    QLabel probe;
    probe.setFont(lblBase->font());
    for (const std::string &place : m_clockPlaces) {
        probe.setText(QString::fromStdString(place));
        widest = std::max(widest, probe.sizeHint().width());
    }
    // A margin after the names as wide as the one above the clocks.
    return std::max(px(4335), lblBase->x() + widest + px(120));
}

int SleepWizard::boxWidth(QComboBox *box, const QStringList &texts) const
{
    // A box is as wide as its widest text, list item or the text it may be
    // given, with its frame and arrow; its drop-down list as wide as its
    // widest item.
    const QFontMetrics fm(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
    for (const QString &t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = true;
    // An editable box's line edit keeps a few pixels clear round its text.
    const int extra = box->isEditable() ? fm.horizontalAdvance(QLatin1Char('x')) : 0;
    const int forTexts =
        box->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest + extra, fm.height()), box)
            .width();
    return std::max(forTexts, box->minimumSizeHint().width());
}

std::array<QComboBox *, 5> SleepWizard::rowBoxes() const
{
    return {sDay, iStart, iEnd, Dur, Frag};
}

int SleepWizard::tallestBox() const
{
    int h = 0;
    for (QComboBox *box : rowBoxes())
        h = std::max(h, box->minimumSizeHint().height());
    return h;
}

void SleepWizard::fitDropDowns()
{
    for (QComboBox *box : rowBoxes())
        box->view()->setMinimumWidth(ListWidthForEntries(*box->view()));
}

QTableView *SleepWizard::makeTable(QWidget *parent, const char *name, IntervalTableModel *model,
                                   int tableNum)
{
    auto *t = new QTableView(parent);
    t->setObjectName(name);
    t->setModel(model);
    t->verticalHeader()->hide();
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(false);
    // Scrolled by pixels: a row brought into view is then wholly in view
    // (scrolling by rows may leave the last row cut at the bottom edge).
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    t->horizontalHeader()->setSectionsClickable(true);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setMinimumSectionSize(1);
    // Rows as tall as the row editor's boxes, so the editor covers its row.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(QComboBox().sizeHint().height());
    connect(t, &QTableView::pressed, this, [this] { lstOut->hide(); });
    connect(t, &QTableView::clicked, this, [this, tableNum](const QModelIndex &index) {
        act([&] { m_store.ClickCell(tableNum, index.row() + 1, index.column()); });
    });
    connect(t, &QTableView::doubleClicked, this,
            [this, tableNum] { act([&] { m_store.SetActiveTable(tableNum); }); });
    connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, tableNum](int column) {
                lstOut->hide();
                act([&] { m_store.ClickCell(tableNum, 0, column); });
            });
    connect(t, &QTableView::customContextMenuRequested, this,
            [this, t, tableNum](const QPoint &pos) {
                ShowOutMenu(tableNum, t->viewport()->mapTo(t, pos));
            });
    connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_scrollingToRow)
            act([this] { m_store.Scrolled(); });
    });
    connect(t->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_scrollingToRow)
            act([this] { m_store.Scrolled(); });
    });
    return t;
}

template <typename F> void SleepWizard::act(F &&action)
{
    action();
    showStore();
}

void SleepWizard::Form_Activate(Schedule &doc)
{
    m_closedByBox = false;
    lstOut->hide();
    m_store.Activate(doc);
    // Room for every place name the clocks may show, made once at opening
    // so that nothing moves while the planner clicks about.
    m_clockPlaces = m_store.ClockPlaces();
    placeButtons();
    // Fresh column widths at every opening; texts only ever widen them.
    const QFontMetrics metrics(font());
    for (QTableView *t : {SleepTable, WorkTable}) {
        for (int c = 0; c < t->model()->columnCount(); ++c)
            t->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("    ")));
        t->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("0000")));
        t->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("XX/XX/XX____")));
        t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    }
    // Rows as tall as the tallest box of the row editor (measured once the
    // boxes have their style), so that the editor covers its row and every
    // box has its full height.
    for (QComboBox *box : rowBoxes())
        box->ensurePolished();
    const int rowHeight = tallestBox();
    for (QTableView *t : {SleepTable, WorkTable}) {
        // A row's cells are one pixel less than the row where grid lines show.
        const int row = rowHeight + (t->showGrid() ? 1 : 0);
        t->verticalHeader()->setDefaultSectionSize(
            std::max(row, t->verticalHeader()->defaultSectionSize()));
    }
    showStore();
    layoutDialog();
}

void SleepWizard::fitColumns(int tableNum)
{
    QTableView *t = view(tableNum);
    const IntervalGrid &g = m_store.grid(tableNum);
    const QFontMetrics metrics(font());
    for (int c = 0; c < g.columns(); ++c) {
        if (c == g.sourceColumn())
            continue;
        std::string widest = g.captions[static_cast<std::size_t>(c)];
        int widestPx = metrics.horizontalAdvance(QString::fromStdString(widest));
        for (const auto &row : g.cells) {
            const int w =
                metrics.horizontalAdvance(QString::fromStdString(row[static_cast<std::size_t>(c)]));
            if (w > widestPx) {
                widestPx = w;
                widest = row[static_cast<std::size_t>(c)];
            }
        }
        PublicStuff::FitGridColumn(t, static_cast<std::int16_t>(c), widest, this);
    }
    // The row editor's boxes lie over columns 1 to 5 and take their widths,
    // so each of those columns is also as wide as its box needs to be; a
    // column is never made narrower.
    const std::array<QComboBox *, 5> boxes = rowBoxes();
    for (int c = 1; c <= 5 && c < g.columns(); ++c) {
        if (c == g.sourceColumn())
            continue;
        QStringList texts;
        for (const auto &row : g.cells)
            texts << QString::fromStdString(row[static_cast<std::size_t>(c)]);
        const int need = boxWidth(boxes[static_cast<std::size_t>(c - 1)], texts);
        if (t->columnWidth(c) < need)
            t->setColumnWidth(c, need);
    }
    t->setColumnHidden(g.sourceColumn(), true);
}

void SleepWizard::layoutDialog()
{
    // Room for the columns, the vertical scroll bar and the frame, so that
    // no table ever needs a horizontal scroll bar.
    auto tableWidth = [](QTableView *t) {
        int w = 0;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            if (!t->isColumnHidden(c))
                w += t->columnWidth(c);
        return w +
               std::max(px(375), t->verticalScrollBar()->sizeHint().width() + 2 * t->frameWidth());
    };
    // The labels and the tables lie in their part as they would in the
    // dialog, less the part's top.
    const int margin = cmdOK->x();
    lSleep->move(margin, 0);
    const int top = std::max(px(1680), m_tablesTop + lSleep->height() + px(105)) - m_tablesTop;
    const int sleepWidth = tableWidth(SleepTable);
    const int workWidth = tableWidth(WorkTable);
    const int whole = margin + sleepWidth + 10 + workWidth + margin;
    // As wide as both tables where the screen has room, never narrower
    // than the buttons and the clocks; the tables scroll across the rest.
    const int least = cmdDuplicate->geometry().right() + 1 + margin;
    setMinimumWidth(least);
    int wanted = std::max(least, whole);
    if (const QSize room = platform::RoomOnScreen(*this); room.isValid())
        wanted = std::max(least, std::min(wanted, room.width()));
    // Widened, it is kept whole on the screen it stands on where it would
    // be cut (KeepOnScreenWhileShown); nothing else the planner does in it
    // moves it from where the planner put it.
    if (this->width() < wanted)
        resize(wanted, this->height());
    const int bar =
        whole > this->width()
            ? m_tablesPart->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tablesPart)
            : 0;
    const int partHeight = this->height() - m_tablesTop;
    const int minimum = 4 * SleepTable->horizontalHeader()->height();
    const int height = std::max(minimum, partHeight - bar - top - 10);
    SleepTable->setGeometry(margin, top, sleepWidth, height);
    WorkTable->setGeometry(SleepTable->x() + SleepTable->width() + 10, top, workWidth, height);
    lWork->move(WorkTable->x(), 0);
    m_tablesPart->widget()->resize(std::max(whole, this->width()), top + height + 10);
    m_tablesPart->setGeometry(0, m_tablesTop, this->width(), partHeight);
}

void SleepWizard::setBoxText(QComboBox *box, const std::string &text)
{
    const QString t = QString::fromStdString(text);
    if (box->isEditable()) {
        if (box->currentText() != t) {
            const QSignalBlocker block(box);
            const QSignalBlocker blockEdit(box->lineEdit());
            box->setEditText(t);
        }
        return;
    }
    const int i = box->findText(t);
    if (i >= 0 && i != box->currentIndex()) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(i);
    }
}

void SleepWizard::fillList(QComboBox *box, const std::vector<std::string> &items)
{
    bool same = box->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i).toStdString() == items[static_cast<std::size_t>(i)];
    if (same)
        return;
    const QSignalBlocker block(box);
    const QString text = box->currentText();
    box->clear();
    for (const std::string &item : items)
        box->addItem(QString::fromStdString(item));
    if (box->isEditable())
        box->setEditText(text);
}

void SleepWizard::scrollToRow(QTableView *t, const QModelIndex &index,
                              QAbstractItemView::ScrollHint hint)
{
    // The view follows its scroll bar's signals, so they stay on; only the
    // rule that a scroll puts the row editor away does not run.
    m_scrollingToRow = true;
    t->scrollTo(index, hint);
    m_scrollingToRow = false;
}

void SleepWizard::placeEditor()
{
    const RowEditor &e = m_store.editor;
    IntervalGrid &g = m_store.activeGrid();
    QTableView *t = view(m_store.ActiveTableNum);
    if (!e.visible || !g.isDataRow(g.Highlight)) {
        fEdit->hide();
        return;
    }
    const QModelIndex first = t->model()->index(g.Highlight - 1, 1);
    // The editor opens on its row in view: a row that a command added below
    // the rows in view (Add, Duplicate) is scrolled to. It is not the
    // planner's scrolling, which puts the editor away.
    if (!t->viewport()->rect().contains(t->visualRect(first))) {
        // The scroll range takes in the rows just added first.
        t->doItemsLayout();
        scrollToRow(t, first, QAbstractItemView::EnsureVisible);
    }
    const QRect rect = t->visualRect(first);
    if (!rect.isValid() || !t->viewport()->rect().intersects(rect)) {
        fEdit->hide();
        return;
    }
    // The boxes lie over the row's Date, Start, End and Duration cells and,
    // for sleep, its Environment cell.
    int x = 0;
    const int h = std::max(rect.height(), tallestBox());
    const std::array<QComboBox *, 5> boxes = rowBoxes();
    const int last = e.withEnvironment ? 5 : 4;
    for (int c = 1; c <= 5; ++c) {
        QComboBox *box = boxes[static_cast<std::size_t>(c - 1)];
        const int w = c <= 4 || g.sleep ? t->columnWidth(c) : SleepTable->columnWidth(5);
        box->setGeometry(x, 0, w, h);
        box->setVisible(c <= last);
        if (c <= last)
            x += w;
    }
    // Where the tables scroll across, the editor's boxes are brought into
    // view as far as there is room for them, the first box first.
    if (!m_followingTables) {
        const QPoint inPart = t->viewport()->mapTo(m_tablesPart->widget(), rect.topLeft());
        m_tablesPart->ensureVisible(inPart.x() + x, inPart.y(), 0, 0);
        m_tablesPart->ensureVisible(inPart.x(), inPart.y(), 0, 0);
    }
    const QPoint at = t->viewport()->mapTo(this, rect.topLeft());
    fEdit->setGeometry(at.x(), at.y(), x, h);
    fEdit->show();
    fEdit->raise();
}

void SleepWizard::showStore()
{
    ++m_showing;
    const SleepWizardStore &s = m_store;
    m_sleepModel->refresh();
    m_workModel->refresh();
    fitColumns(0);
    fitColumns(1);
    layoutDialog(); // wider columns move the work table

    cmdDelete->setEnabled(s.cmdDeleteEnabled);
    cmdInsert->setEnabled(s.cmdInsertEnabled);
    cmdDuplicate->setEnabled(s.cmdDuplicateEnabled());
    for (QLabel *label : {lSleep, lWork}) {
        QFont f = label->font();
        f.setBold((label == lWork) == (s.ActiveTableNum == 1));
        label->setFont(f);
        label->adjustSize();
    }
    if (m_headerTable != s.ActiveTableNum) {
        m_headerTable = s.ActiveTableNum;
        view(s.ActiveTableNum)
            ->horizontalHeader()
            ->setStyleSheet("QHeaderView::section { background-color: rgb(0, 255, 255); }");
        view(1 - s.ActiveTableNum)->horizontalHeader()->setStyleSheet(QString());
    }

    if (m_store.scrollRequest > 0) {
        QTableView *t = view(s.ActiveTableNum);
        const QModelIndex index = t->model()->index(m_store.scrollRequest - 1, 0);
        m_store.scrollRequest = 0;
        if (index.isValid() && !t->viewport()->rect().contains(t->visualRect(index)))
            scrollToRow(t, index, QAbstractItemView::PositionAtTop);
    }

    const RowEditor &e = s.editor;
    fillList(sDay, e.days);
    fillList(iStart, s.hourList);
    fillList(iEnd, s.hourList);
    fitDropDowns();
    // A row whose date the list lacks shows that date (the box's text when
    // no item is selected), never the item of a row shown before.
    const int day = e.dayIndex < sDay->count() ? e.dayIndex : -1;
    if (const QString own = QString::fromStdString(e.Day); sDay->placeholderText() != own)
        sDay->setPlaceholderText(own);
    if (sDay->currentIndex() != day) {
        const QSignalBlocker block(sDay);
        sDay->setCurrentIndex(day);
    }
    setBoxText(iStart, e.Start);
    setBoxText(iEnd, e.End);
    setBoxText(Dur, e.Dur);
    setBoxText(Frag, e.Frag);
    placeEditor();

    frmTimes->setVisible(s.times.visible);
    for (int i = 0; i < 3; ++i)
        lbltime[static_cast<std::size_t>(i)]->setText(
            QString::fromStdString(s.times.times[static_cast<std::size_t>(i)]));
    lblBase->setText(QString::fromStdString(s.times.basePlace));
    lblLocal->setText(QString::fromStdString(s.times.localPlace));
    lblBase->adjustSize();
    lblLocal->adjustSize();
    if (frmTimes->width() < clocksWidth()) {
        placeButtons();
        layoutDialog();
    }
    --m_showing;

    if (m_showing == 0 && m_store.focusRequest != SleepWizardStore::Focus::None) {
        const auto focus = m_store.focusRequest;
        m_store.focusRequest = SleepWizardStore::Focus::None;
        QComboBox *box = focus == SleepWizardStore::Focus::Start ? iStart
                         : focus == SleepWizardStore::Focus::End ? iEnd
                                                                 : sDay;
        if (fEdit->isVisible()) {
            box->setFocus(Qt::OtherFocusReason);
            if (box->isEditable())
                box->lineEdit()->selectAll();
        }
    }
}

void SleepWizard::cmdOK_Click()
{
    // The commit's questions (incomplete or overlapping intervals) are
    // asked with the row editor out of the way: it is hidden through the
    // store first, so that the focus leaving its boxes does not show it
    // again.
    lstOut->hide();
    act([this] { m_store.Escape(); });
    bool done = false;
    act([&] { done = m_store.OK(); });
    if (done)
        accept();
}

void SleepWizard::cmdCancel_Click()
{
    lstOut->hide();
    act([this] { m_store.Cancel(); });
    reject();
}

void SleepWizard::ShowOutMenu(int tableNum, const QPoint &atInTable)
{
    QTableView *t = view(tableNum);
    const QPoint at = t->mapTo(this, atInTable);
    int left = at.x();
    int top = at.y();
    if (left + lstOut->width() > width())
        left = width() - lstOut->width() - 5;
    if (top + lstOut->height() > height())
        top = height() - lstOut->height() - 5;
    lstOut->move(left, top);
    lstOut->show();
    lstOut->raise();
}

void SleepWizard::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc only hides the row editor; it never closes the dialog.
        act([this] { m_store.Escape(); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // no default button
    default:
        QDialog::keyPressEvent(event);
    }
}

void SleepWizard::closeEvent(QCloseEvent *event)
{
    lstOut->hide();
    act([this] { m_store.Escape(); });
    bool mayClose = false;
    act([&] { mayClose = m_store.QueryUnload(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_closedByBox = true;
    event->accept();
}

void SleepWizard::mousePressEvent(QMouseEvent *event)
{
    lstOut->hide();
    act([this] { m_store.BackgroundClick(); });
    QDialog::mousePressEvent(event);
}

void SleepWizard::mouseMoveEvent(QMouseEvent *event)
{
    // Only the panels change; the tables are left alone.
    m_store.BackgroundMouseMove();
    fEdit->setVisible(fEdit->isVisible() && m_store.editor.visible);
    frmTimes->setVisible(m_store.times.visible);
    QDialog::mouseMoveEvent(event);
}

void SleepWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the screen, at the size the opening's tables have given it.
    platform::FitOnScreen(*this, TopAt::Middle);
}

void SleepWizard::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_showing)
        return;
    layoutDialog();
    placeEditor();
}

bool SleepWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == lSleep || watched == lWork)) {
        const int tableNum = watched == lWork ? 1 : 0;
        act([&] { m_store.SetActiveTable(tableNum); });
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        act([this] { m_store.Escape(); });
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == iStart)
            act([this] { m_store.StartGotFocus(); });
        else if (watched == iEnd)
            act([this] { m_store.EndGotFocus(); });
        else if (watched == Dur)
            act([this] { m_store.DurGotFocus(); });
        else if (watched == sDay || watched == Frag)
            act([this] { m_store.OtherBoxGotFocus(); });
        if (auto *box = qobject_cast<QComboBox *>(watched); box && box->isEditable())
            box->lineEdit()->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == iStart)
            act([this] { m_store.StartLostFocus(); });
        else if (watched == iEnd)
            act([this] { m_store.EndLostFocus(); });
        else if (watched == Dur)
            act([this] { m_store.DurLostFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quav::editors
