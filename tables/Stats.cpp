/*
 * Shows a schedule's statistics in tabbed grids and copies, saves or prints the grid of the active
 * tab. Activation drives the loading: Form_Activate claims the shared output fields in AppState
 * and, while Loaded is false, runs LoadEm, which fills m_book and hands its tables to the models.
 * ShowTable then shows the grid that ActiveTab names, and the output methods look up their table
 * by the same name. The schedule members therefore have to be set before the window is activated
 * or reloaded.
 */
#include "tables/Stats.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/FrameHost.h"
#include "core/Latin1252.h"
#include "core/PrinterDialog.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "files/AtomicFile.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "tables/CellTableModel.h"
#include "tables/GridPrinting.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <optional>

namespace quav::tables {

namespace {

const char *const LoadTip = "Right-Click for output options";
const char *const ResizeTip = "Right-click for output options";

// The grids in the order of the tabs.
const std::array<const char *, 5> GridNames{"AllStats", "WorkStats", "WakeStats", "SleepStats",
                                            "EventTable"};

// The position found also indexes m_grids and m_models, so the tab names and GridNames must keep
// the same order. Callers test for -1 before indexing.
int tabIndex(const std::string &tab)
{
    for (std::size_t i = 0; i < StatsTabs.size(); ++i)
        if (StatsTabs[i] == tab)
            return static_cast<int>(i);
    return -1;
}

// Design size 7140 x 5910 twips.
constexpr QSize DesignSize(476, 394);

// Ids start at 1 and count up, so the id of a closed window is not given to a later one.
std::uint64_t newWindowId()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

Stats::Stats(AppState &app, QWidget *parent)
    : QWidget(parent)
    , windowId(newWindowId())
    , m_app(app)
    , m_book(app)
{
    setObjectName("Stats");
    help::SetTopic(this, help::Statistics);
    setWindowTitle("Statistics");
    // Closing leaves the object alive, so it can be shown again; closeEvent clears Loaded for that
    // case.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(DesignSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 10);
    layout->setSpacing(0);
    StatTabs = new QTabBar(this);
    StatTabs->setObjectName("StatTabs");
    for (const std::string &tab : StatsTabs)
        StatTabs->addTab(QString::fromStdString(tab));
    StatTabs->setExpanding(false);
    layout->addWidget(StatTabs);

    auto *page = new QWidget(this);
    page->setObjectName("StatPage");
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(5, 5, 5, 5);
    for (std::size_t i = 0; i < m_grids.size(); ++i) {
        m_models[i] = new CellTableModel(this);
        m_models[i]->setWindowColour(palette().color(QPalette::Window));
        QTableView *view = NewCellTableView(page, GridNames[i], m_models[i]);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this] { DoCopy(); });
        // The filter sees Ctrl+C before the table view can handle the key itself.
        view->installEventFilter(this);
        // The grids share one layout cell, and ShowTable leaves at most one of them visible.
        grid->addWidget(view, 0, 0);
        m_grids[i] = view;
    }
    layout->addWidget(page, 1);
    AllStats = m_grids[0];
    WorkStats = m_grids[1];
    WakeStats = m_grids[2];
    SleepStats = m_grids[3];
    EventTable = m_grids[4];
    StatTabs->installEventFilter(this);
    // This signal comes from mouse clicks, not from setCurrentIndex, and gives -1 for a click
    // beside the tabs.
    connect(StatTabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(StatsTabs.size()))
            return;
        ActiveTab = StatsTabs[static_cast<std::size_t>(index)];
        ShowTable();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Stats::Timer1_Timer);

    GridToolTip = LoadTip;
    SetToolTips();
    Timer1->start();
}

Stats::~Stats() = default;

QTableView *Stats::gridOf(const std::string &tab) const
{
    const int i = tabIndex(tab);
    return i < 0 ? nullptr : m_grids[static_cast<std::size_t>(i)];
}

// Loaded has to be cleared first, or Form_Activate would keep the tables it has. Without a
// schedule name the window is hidden instead and nothing is loaded.
void Stats::ReLoad()
{
    Loaded = false;
    Form_Activate();
}

void Stats::Form_Activate()
{
    // In an MDI area the enclosing subwindow is hidden, since hiding just this widget would leave
    // an empty frame.
    if (SchedName.empty()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->hide();
        else
            hide();
        return;
    }
    if (m_app.frame)
        m_app.frame->ConfigureMenus();
    // The zone is the schedule's own, handed over with it: the active
    // copies hold whichever schedule an editor took up last.
    setWindowTitle(caption());
    // Claimed at each activation, not just at a load, because another statistics window may have
    // taken the shared fields in between.
    takeOutputs();
    if (!Loaded)
        LoadEm();
}

QString Stats::caption() const
{
    // Mission time shows base times in the grids, and says so.
    const char *base = m_app.TimeBase == 1 ? "Local" : m_app.TimeBase == 2 ? "Zulu" : "Base";
    return QString::fromStdString("Statistics: " + SchedName + " -- Times are " + base + " times");
}

void Stats::takeOutputs()
{
    m_app.StatsScheduleName = SchedName;
    m_app.StatsWindowId = windowId;
}

void Stats::FollowSchedule(const std::string &name, const std::string &fileSpec)
{
    // A window that does not hold the claim must leave the shared name alone, or it would put its
    // own schedule's name on another window's output.
    if (m_app.StatsWindowId == windowId)
        m_app.StatsScheduleName = name;
    SchedName = name;
    FileSpec = fileSpec;
    setWindowTitle(caption());
}

void Stats::LoadEm()
{
    HideEm();
    ++m_loads;
    std::string failure;
    StatsMembers members;
    members.MaxE = MaxE;
    members.Date0 = Date0;
    members.nDays = nDays;
    members.nEvents = nEvents;
    members.ZDelta = ZDelta;
    try {
        m_book.Load(members);
    } catch (const std::exception &e) {
        // Kept until the end of the method, because the grids must be bound again whether or not
        // the load succeeded.
        failure = e.what();
    }
    for (std::size_t i = 0; i < m_grids.size(); ++i) {
        const CellTable *table = m_book.grid(StatsTabs[i]);
        // An empty table is passed as null, like a missing one, so ShowTable and sizeHint need
        // just one test.
        m_models[i]->setTable(table && !table->empty() ? table : nullptr);
        LayOutCellTable(m_grids[i], *m_models[i]);
    }
    // Loaded before any message: the message box must not start a second load.
    Loaded = true;
    // The first load opens on Summary; a reload keeps the tab already chosen.
    if (ActiveTab.empty())
        ActiveTab = "Summary";
    ShowTable();
    if (!failure.empty())
        m_app.ui.message("Error: " + failure);
}

void Stats::HideEm()
{
    for (QTableView *g : m_grids)
        g->hide();
}

// Everything is hidden first, so an unknown tab name or a tab without a table leaves the page
// blank.
void Stats::ShowTable()
{
    HideEm();
    const int i = tabIndex(ActiveTab);
    if (i < 0)
        return;
    if (StatTabs->currentIndex() != i) {
        const QSignalBlocker block(StatTabs);
        StatTabs->setCurrentIndex(i);
    }
    // A kind without intervals, or a schedule without events, has no grid.
    if (m_models[static_cast<std::size_t>(i)]->table())
        m_grids[static_cast<std::size_t>(i)]->show();
}

// Measures the active grid with its surroundings and takes the larger value in each direction
// separately: a need of 600 by 300 against the design size of 476 by 394 gives 600 by 394.
QSize Stats::sizeHint() const
{
    QSize hint = DesignSize;
    const int i = tabIndex(ActiveTab);
    if (i < 0 || !m_models[static_cast<std::size_t>(i)]->table())
        return hint;
    const QTableView *g = m_grids[static_cast<std::size_t>(i)];
    // The cells, the grid's frame, the page's margins around it, the tabs
    // and the window's margins.
    int width = 2 * g->frameWidth();
    int height = 2 * g->frameWidth();
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            width += g->columnWidth(c);
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (!g->isRowHidden(r))
            height += g->rowHeight(r);
    for (const QLayout *around : {layout(), g->parentWidget()->layout()}) {
        const QMargins m = around->contentsMargins();
        width += m.left() + m.right();
        height += m.top() + m.bottom();
    }
    height += StatTabs->sizeHint().height();
    return hint.expandedTo(QSize(width, height));
}

void Stats::SetToolTips()
{
    for (QTableView *g : m_grids)
        g->setToolTip(QString::fromStdString(GridToolTip));
}

void Stats::Timer1_Timer()
{
    GridToolTip.clear();
    SetToolTips();
    Timer1->stop();
}

std::string Stats::DataText(char separator) const
{
    const CellTable *grid = m_book.grid(ActiveTab);
    if (!grid)
        return {};
    return StatsDataText(*grid, SchedName, ActiveTab, separator, separator == ',');
}

void Stats::OutputData(int index)
{
    // The tab strip follows ActiveTab; the output works on its grid in any case.
    if (const int i = tabIndex(ActiveTab); i >= 0 && StatTabs->currentIndex() != i) {
        const QSignalBlocker block(StatTabs);
        StatTabs->setCurrentIndex(i);
    }
    // print uses its grid pointer without a test of its own and relies on this return.
    if (!m_book.grid(ActiveTab))
        return;
    // The numbers follow the order of the menu items built in DoCopy: 0 copies, 1 saves and 2
    // prints.
    switch (index) {
    case 0:
        m_app.ui.clipboardClear();
        m_app.ui.clipboardSetText(DataText('\t'));
        PublicStuff::PlayCopySound(m_app);
        break;
    case 1:
        saveInFile();
        break;
    case 2:
        print();
        break;
    default:
        break;
    }
}

// The text is built before the dialog opens. A cancel ends quietly; a failed write is reported and
// leaves the current directory as it was.
void Stats::saveInFile()
{
    // The file is in code page 1252, one byte per character (the degree
    // sign too); a character it has no byte for (in a name from a file) is
    // written as its nearest letter, and the user is told which.
    const std::string text = DataText(',') + "\r\n";
    platform::FileDialogRequest request;
    request.title = "Save stats to file";
    request.fileName = SchedName + "_" + ActiveTab;
    request.filter = "QUAV Data Files (*.qdt)|*.qdt";
    request.initialDir = m_app.CurrentDirectory;
    request.confirmOverwrite = true;
    const platform::FileDialogResult chosen = m_app.ui.saveFile(request);
    if (!chosen.accepted || chosen.paths.empty())
        return;
    const std::string &path = chosen.paths.front();
    try {
        files::WriteFileAtomically(path, EncodeLatin1252Nearest(text));
    } catch (const std::exception &e) {
        m_app.ui.message(std::string("The statistics were not saved: ") + e.what(), "QUAV",
                         platform::Buttons::OK, platform::Icon::Exclamation);
        return;
    }
    if (m_nearestLettersOf != scheduleId) {
        // The window shows another schedule now: nothing was said about it.
        m_nearestLetters = {};
        m_nearestLettersOf = scheduleId;
    }
    // Reached only after a successful write, so no replaced letters are reported for a file that
    // was not saved.
    m_nearestLetters.AfterSave(m_app.ui, ".qdt", path, LinesWrittenAs(text));
    PublicStuff::SetCurrentDirectory(m_app, path);
    PublicStuff::PlayCopySound(m_app);
}

void Stats::print()
{
    const CellTable *grid = m_book.grid(ActiveTab);
    std::string name = "statistics-" + ActiveTab;
    // Gives names such as "statistics-summary". tolower is undefined for negative values other
    // than EOF, so the characters pass through unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const platform::PrinterChoice choice = ShowPrinter(m_app, {name, FileSpec});
    if (!choice.accepted)
        return;
    platform::PrintJob &job = *choice.job;
    platform::Canvas &canvas = job.canvas();
    const std::string title = SchedName + "\t" + ActiveTab;
    // The drawing goes in as a callback, so the whole table, with its own page breaks and footers,
    // can be repeated for further copies.
    PrintCopies(job, choice.copies, [&] {
        PrintCellTable(
            canvas, *grid, title, [&job] { job.newPage(); },
            [this, &canvas] { PublicStuff::PrintFooter(m_app, canvas); });
    });
    EndPrintJob(m_app, job);
}

void Stats::DoCopy()
{
    // The menu may belong to the main window, so the shared fields must name this window before it
    // opens.
    takeOutputs();
    QMenu *menu = window() ? window()->findChild<QMenu *>("mnuCopyGrid") : nullptr;
    if (!menu) {
        // Without the main window's menu (a window on its own) the items act here.
        menu = findChild<QMenu *>("mnuCopyGrid");
        if (!menu) {
            // Made once and found again by its object name; a new menu for each right-click would
            // pile up among the window's children.
            menu = new QMenu(this);
            menu->setObjectName("mnuCopyGrid");
            const char *const items[] = {"Copy to Clipboard", "Save in file", "Print"};
            for (int i = 0; i < 3; ++i)
                menu->addAction(items[i], this, [this, i] { OutputData(i); })
                    ->setObjectName(QString("mnuCG_%1").arg(i));
        }
    }
    // popup returns at once, so the menu has to outlive this call.
    menu->popup(QCursor::pos());
}

void Stats::copyCommand()
{
    // The main window's Copy command copies the grid of the statistics window
    // activated last: this one.
    QAction *copy = window() ? window()->findChild<QAction *>("mCopy") : nullptr;
    if (copy) {
        // A disabled Copy action means nothing is copied; OutputData is the fallback for when
        // there is no such action.
        if (copy->isEnabled())
            copy->trigger();
        return;
    }
    OutputData(0);
}

bool Stats::eventFilter(QObject *watched, QEvent *e)
{
    // The least size is a quarter of the area; when the area shrinks, a
    // least size kept from the larger area would hold this window over its
    // neighbours when the windows are tiled in the smaller one. A larger
    // area raises it at this window's next resize, as before.
    if (e->type() == QEvent::Resize && watched == m_area) {
        // boundedTo takes the smaller value in each direction, so this can only lower the minimum.
        // An area of 800 by 600 caps it at 200 by 150.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->setMinimumSize(
                sub->minimumSize().boundedTo(QSize(m_area->width() / 4, m_area->height() / 4)));
        return false;
    }
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_C && k->modifiers() == Qt::ControlModifier) {
            // Qt sends ShortcutOverride ahead of the key press. Accepting it keeps Ctrl+C from
            // going to a shortcut, and copying on KeyPress alone avoids doing it twice.
            if (e->type() == QEvent::KeyPress)
                copyCommand();
            e->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool Stats::event(QEvent *e)
{
    // The subwindow may not exist yet when the constructor runs, so it is looked for on these
    // events.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
        watchSubWindow();
    // The filter is not installed on this widget itself, so its own key events are passed to it by
    // hand.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)
        if (eventFilter(this, e))
            return true;
    return QWidget::event(e);
}

// Runs many times, so m_area and m_watched remember what is already hooked up. Connecting the same
// subwindow twice would run Form_Activate twice per activation.
void Stats::watchSubWindow()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QWidget *area = sub && sub->mdiArea() ? sub->mdiArea()->viewport() : nullptr;
    if (area && m_area != area) {
        m_area = area;
        m_area->installEventFilter(this);
    }
    if (!sub || m_watched == sub)
        return;
    m_watched = sub;
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // The signal also reports maximizing and minimizing; comparing both states picks
                // out the step from inactive to active.
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    Form_Activate();
            });
}

void Stats::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // The least size is not forced on a minimized subwindow, which would be enlarged by it.
    if (sub && sub->isMinimized())
        return;
    // At least a quarter of the main window's client area each way.
    if (sub && sub->mdiArea()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        const QSize least(area.width() / 4, area.height() / 4);
        sub->setMinimumSize(least);
        // An area of 1200 by 800 asks for at least 300 by 200, so a subwindow of 250 by 400
        // becomes 300 by 400. A resize event that follows finds the size sufficient and does not
        // resize again.
        if (sub->width() < least.width() || sub->height() < least.height())
            sub->resize(std::max(sub->width(), least.width()),
                        std::max(sub->height(), least.height()));
    }
    for (QTableView *g : m_grids)
        g->setToolTip(ResizeTip);
    ShowTable();
}

void Stats::closeEvent(QCloseEvent *e)
{
    // Makes the next activation compute the statistics afresh instead of showing those from before
    // the close.
    Loaded = false;
    QWidget::closeEvent(e);
}

} // namespace quav::tables
