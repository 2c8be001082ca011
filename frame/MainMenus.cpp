// The main window's controls of the tool strip, its menus, hidden pop-up
// menus and toolbar buttons, built once when the window is made.

#include "frame/Main.h"
#include "frame/Import.h"
#include "frame/ImportScheduleCommands.h"
#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelParamStore.h"
#include "core/Locations.h"
#include "core/Schedule.h"
#include "core/StandardConfigs.h"
#include "core/TimeBaseCaption.h"
#include "core/UserSettings.h"
#include "frame/About.h"
#include "frame/Artwork.h"
#include "frame/HelpTopics.h"
#include "frame/HelpWindow.h"
#include "frame/ModelParams.h"
#include "frame/Password.h"
#include "frame/Splash.h"
#include "frame/StartWizard.h"
#include "frame/StatsCommands.h"
#include "frame/WindowArrange.h"
#include "platform/qt/QPainterCanvas.h"
#include "platform/qt/QtPlatform.h"
#include "tables/Timeline.h"
#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace quav {

namespace {

// One command button of the strip. Rows of the table below must stand in rising order of position,
// because buildToolbar walks them once and fills every gap it meets with separators.
struct ButtonSpec
{
    // Counted from 1 with separators included; it becomes the number in the object name Toolbar_n,
    // the slot in m_buttons and the argument of Toolbar_ButtonClick.
    int position;
    const char *tip;
    // Image number handed to art::toolbarImage. It falls behind the position as separators are
    // passed: position 7 shows image 6, position 21 shows image 17.
    int image;
};

// Toolbar positions with a command; 6, 10, 16 and 19 are separators.
const ButtonSpec Buttons[] = {
    {1, "New schedule", 1},
    {2, "Open schedule", 2},
    {3, "Save schedule", 3},
    {4, "Copy active window to clipboard", 4},
    {5, "Print active window", 5},
    {7, "Schedule statistics", 6},
    {8, "Schedule properties", 7},
    {9, "Display options", 8},
    {11, "Sleep and Work interval tables", 9},
    {12, "Schedule Grid", 10},
    {13, "Autosleep", 11},
    {14, "Events", 12},
    {15, "Recalculate effectiveness", 13},
    {17, "Zoom in", 14},
    {18, "Zoom out", 15},
    {20, "Help", 16},
    {21, "Exit QUAV", 17},
};

} // namespace

// Makes the strip and its controls as children of Tools, which therefore owns them; the members
// are plain pointers. Tools gets no layout, so each direct child must be given its size here and
// its place by code. Siblings made later are stacked above earlier ones, so the order of creation
// decides what covers what. This has to run before buildToolbar, which fills the Toolbar made
// here.
void Main::buildTools()
{
    Tools = new QWidget(this);
    Tools->setObjectName("Tools");
    Tools->setAutoFillBackground(true);
    Tools->setFixedHeight(40);

    // The product logo lies under the toolbar and slides out to its right.
    QUAVLogoNew = new QLabel(Tools);
    QUAVLogoNew->setObjectName("QUAVLogoNew");
    QUAVLogoNew->setPixmap(art::productLogo());
    // No layout sizes the label, so it takes the size of its picture; without this the picture
    // could be cut off.
    QUAVLogoNew->resize(QUAVLogoNew->pixmap().size());
    QUAVLogoNew->move(0, 4);

    // One tag for each element of LogoPics. The tag both selects the picture and stays on the
    // label as its Tag property, so a label can later be matched to a tag.
    const char *const tags[] = {"dv", "cvl", "tsk"};
    for (int i = 0; i < 3; ++i) {
        LogoPics[i] = new QLabel(Tools);
        LogoPics[i]->setObjectName(QString("LogoPics_%1").arg(i));
        LogoPics[i]->setProperty("Tag", QString(tags[i]));
        LogoPics[i]->setPixmap(art::customerLogo(tags[i]));
        LogoPics[i]->resize(LogoPics[i]->pixmap().size());
        LogoPics[i]->hide();
    }

    CompanyLogos = new QLabel(Tools);
    CompanyLogos->setObjectName("CompanyLogos");
    CompanyLogos->setPixmap(art::makerLogo());
    CompanyLogos->resize(CompanyLogos->pixmap().size());

    Toolbar = new QToolBar(Tools);
    Toolbar->setObjectName("Toolbar");
    Toolbar->setIconSize(QSize(art::ToolbarImageSize, art::ToolbarImageSize));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    // The transparent background lets the logo stacked beneath the toolbar show through between
    // the buttons.
    Toolbar->setStyleSheet("QToolBar { border: 0px; background: transparent; }");
    Toolbar->hide();

    fProgress = new QFrame(Tools);
    fProgress->setObjectName("fProgress");
    fProgress->setFrameShape(QFrame::StyledPanel);
    auto *pl = new QHBoxLayout(fProgress);
    pl->setContentsMargins(6, 2, 6, 2);
    lblProgress = new QLabel(fProgress);
    lblProgress->setObjectName("lblProgress");
    // The label is still empty when the frame is sized below, so this width reserves room for a
    // caption. With the bar's 200 and the side margins of 6 each, the frame comes out at least 342
    // pixels wide.
    lblProgress->setMinimumWidth(130);
    ProgressBar = new QProgressBar(fProgress);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setMinimumWidth(200);
    pl->addWidget(lblProgress);
    pl->addWidget(ProgressBar);
    // Only the inside of the frame has a layout; the frame itself lies freely in Tools and must be
    // sized once its contents are in.
    fProgress->adjustSize();
    fProgress->hide();

    fTableRowSize = new QFrame(Tools);
    fTableRowSize->setObjectName("fTableRowSize");
    fTableRowSize->setFrameShape(QFrame::StyledPanel);
    auto *tl = new QHBoxLayout(fTableRowSize);
    tl->setContentsMargins(6, 2, 6, 2);
    auto *label = new QLabel("Minutes per row", fTableRowSize);
    label->setObjectName("lblTableRowSize");
    TableRowSize = new QComboBox(fTableRowSize);
    TableRowSize->setObjectName("TableRowSize");
    rSizeOK = new QPushButton("OK", fTableRowSize);
    rSizeOK->setObjectName("rSizeOK");
    tl->addWidget(label);
    tl->addWidget(TableRowSize);
    tl->addWidget(rSizeOK);
    fTableRowSize->adjustSize();
    fTableRowSize->hide();
    connect(rSizeOK, &QPushButton::clicked, this, &Main::rSizeOK_Click);

    ImportFiles = new QListWidget(Tools);
    ImportFiles->setObjectName("ImportFiles");
    // With sorting on, Qt places each added entry by its text, so a row number does not tell the
    // order in which entries were added.
    ImportFiles->setSortingEnabled(true);
    ImportFiles->hide();
}

// Adds a submenu to parent, or a top-level menu to the menu bar when parent is null. The name is
// entered twice: in m_menus for the menu, and in m_items for the action that opens it, so a whole
// submenu can be hidden or disabled like a single item. Names must be unique, since a second use
// replaces the first entry.
QMenu *Main::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus[name] = m;
    m_items[name] = m->menuAction();
    return m;
}

// Adds one entry at the end of menu, which must not be null, and records it by name. The returned
// action lets the caller set its first state in the same statement. Without a handler nothing is
// connected here, and the action is reached through its name.
QAction *Main::addItem(QMenu *menu, const QString &name, const QString &caption,
                       const QKeySequence &shortcut, std::function<void()> handler)
{
    // A caption of "-" makes a separator. It gets a name and an entry in m_items as well, so it
    // can be hidden like an item.
    QAction *a = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // An empty std::function would throw when called, so it is never connected. The lambda owns
    // the handler and drops the checked flag that triggered passes; with this as context, the
    // connection ends with the window.
    if (handler)
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    m_items[name] = a;
    return a;
}

// Entries appear in the order they are added. The handlers capture only this and an index, and
// read m_stats, m_importCommands and m_fileCommands when clicked, so those objects must exist by
// the first click, not while the menus are built.
void Main::buildMenus()
{
    // ---- File
    QMenu *file = addMenu(nullptr, "mFile", "&File");
    addItem(file, "mNew", "&New", QKeySequence("Ctrl+N"), [this] { mNew_Click(); });
    addItem(file, "mOpen", "&Open Schedule", QKeySequence("Ctrl+O"), [this] { mOpen_Click(); });
    addItem(file, "mSave", "&Save Schedule", QKeySequence("Ctrl+S"), [this] { mSave_Click(); });
    addItem(file, "mSaveAs", "Save Schedule &As", QKeySequence("Ctrl+A"), [this] { mSaveAs_Click(); });
    addItem(file, "mASCII", "Save ASCII File");
    QMenu *import = addMenu(file, "mImport", "&Import Data");
    addItem(import, "mnuImportZOL", "ZOL Actigraph Files (*.zol)", {},
            [this] { m_importCommands->mnuImportZOL_Click(); });
    addItem(import, "mnuImportAscii", "Text Files (*.txt; *.ebe)", {},
            [this] { m_importCommands->mnuImportAscii_Click(); });
    // The last argument tells the shared handler which component to import: 0 for events, 1 for
    // work intervals.
    addItem(import, "mnuImportScheduleComponents_0", "Events", {},
            [this] { mnuImportScheduleComponents_Click(*this, 0); });
    addItem(import, "mnuImportScheduleComponents_1", "Work Intervals", {},
            [this] { mnuImportScheduleComponents_Click(*this, 1); });
    addItem(file, "mLocation", "Location Data", {}, [this] { m_fileCommands->mLocation_Click(); });
    QMenu *print = addMenu(file, "mPrint", "&Print");
    addItem(print, "mnuPrintSomething_0", "&Current Window");
    addItem(print, "mnuPrintSomething_1", "&Mission Timeline", {}, [this] {
        // With no child in front, or a statistics window there, the lookup gives nullptr and the
        // command does nothing.
        if (Schedule *doc = activeScheduleWindow())
            PrintMissionTimeline(this, *doc);
    });
    addItem(file, "mDummy1", "-");
    addItem(file, "mExit", "E&xit", {}, [this] { mExit_Click(); });
    // This separator leads the recent-file entries and starts hidden with them, so the menu does
    // not end in a stray line.
    addItem(file, "mDummy2", "-")->setVisible(false);
    // Five fixed slots, numbered from 0 inside but from 1 on screen: slot 0 is mPrev_0, shows "1"
    // with that digit as its access key, and calls mPrev_Click(0).
    for (int i = 0; i < 5; ++i) {
        QAction *a = addItem(file, QString("mPrev_%1").arg(i), QString("&%1").arg(i + 1), {},
                             [this, i] { mPrev_Click(i); });
        a->setVisible(false);
    }

    // ---- Edit
    QMenu *edit = addMenu(nullptr, "mEdit", "&Edit");
    addItem(edit, "mCopy", "&Copy", {}, [this] { m_stats->mCopy_Click(); })->setEnabled(false);
    // Qt ignores the shortcut of a hidden or disabled action, so Ctrl+U does nothing while this
    // stays in its first state.
    QAction *undo = addItem(edit, "mnuUndo", "&Undo", QKeySequence("Ctrl+U"));
    undo->setVisible(false);
    undo->setEnabled(false);
    addItem(edit, "mnuRefresh", "&Refresh")->setEnabled(false);
    addItem(edit, "mEditSchedProperties", "Edit/&View Schedule Properties")->setEnabled(false);
    addItem(edit, "mnuScheduleGrid", "&Schedule Grid")->setEnabled(false);
    addItem(edit, "mnuSleepTable", "Edit &Sleep and Work Intervals")->setEnabled(false);
    QMenu *events = addMenu(edit, "mEvents", "&Events");
    addItem(events, "mnuEventTable", "Event Table");
    addItem(events, "mEvent", "Define E&vent")->setEnabled(false);
    QMenu *modify = addMenu(events, "mModifyEvent", "ModifyEvent");
    // Disabling the opening action closes off the submenu as a whole; the two items inside keep
    // their own enabled state.
    modify->menuAction()->setEnabled(false);
    addItem(modify, "mEditEventProperties", "Edit event properties");
    addItem(modify, "mDeleteEvent", "Delete event");
    addItem(edit, "mnuDeleteSleep", "Delete Sleep Interval")->setVisible(false);
    addItem(edit, "mnuChangeSleep", "Change Sleep Environment")->setVisible(false);
    QAction *delWork = addItem(edit, "mnuDeleteWork", "Delete Work Interval");
    delWork->setVisible(false);
    delWork->setEnabled(false);
    addItem(edit, "mnuConfigure", "&Program Configuration", {}, [this] { mnuConfigure_Click(); })
        ->setVisible(false);
    QMenu *options = addMenu(edit, "mnuConfigOptions", "Options");
    options->menuAction()->setVisible(false);
    // The items start without captions; the index in the name is also the argument of
    // mnuConfig_Click. Qt flips the check mark before that handler runs, and as no action group
    // joins the items, it does not clear the marks of the others.
    for (int i = 0; i < StandardConfigCount; ++i) {
        QAction *a = addItem(options, QString("mnuConfig_%1").arg(i), QString(), {},
                             [this, i] { mnuConfig_Click(i); });
        a->setCheckable(true);
    }

    // ---- View
    QMenu *view = addMenu(nullptr, "mView", "&View");
    addItem(view, "mnuGraphical", "&Graphical View")->setCheckable(true);
    // setCheckable returns nothing, so the action is fetched again by the name addItem has just
    // recorded.
    item("mnuGraphical")->setChecked(true);
    addItem(view, "mnuTabular", "&Tabular View")->setCheckable(true);
    addItem(view, "mIntStats", "Summary Data &Tables", QKeySequence("Ctrl+T"),
            [this] { m_stats->mIntStats_Click(); });
    addItem(view, "mImportInfo", "I&mport Information", QKeySequence("Ctrl+M"));
    QAction *info = addItem(view, "mInfoPanel", "Tool&bar");
    info->setCheckable(true);
    info->setChecked(true);
    QAction *wizard = addItem(view, "mStartWizard", "Start Wizard");
    wizard->setCheckable(true);
    wizard->setChecked(true);
    // The check marks are inverted by the handlers, not by Qt.
    for (QAction *a : {info, wizard}) {
        // Qt flips the mark before it emits triggered. From checked, a click makes it unchecked,
        // the lambda sets it back to checked, and the handler then sees the state from before the
        // click. setChecked does not emit triggered, so this cannot call itself again.
        connect(a, &QAction::triggered, this, [this, a] {
            a->setChecked(!a->isChecked()); // undo Qt's own toggle
            if (a->objectName() == "mInfoPanel")
                mInfoPanel_Click();
            else
                mStartWizard_Click();
        });
    }

    // ---- Graphical Display: a top-level item with a command of its own
    QAction *display = menuBar()->addAction("&Graphical Display");
    // addItem needs a QMenu, and this action sits directly on the menu bar, so its name and its
    // entry in m_items are set by hand. It has no entry in m_menus.
    display->setObjectName("mnuDisplay");
    m_items["mnuDisplay"] = display;

    // ---- Model
    QMenu *model = addMenu(nullptr, "mModel", "&Model");
    addItem(model, "mRecalc", "&Recalculate", QKeySequence("Ctrl+R"), [this] { mRecalc_Click(); })
        ->setEnabled(false);
    addItem(model, "mParameters", "Model &Parameters", {}, [this] { mParameters_Click(); });
    addItem(model, "mnuAutoSleep", "&Auto Sleep Options");

    // ---- Window
    QMenu *window = addMenu(nullptr, "mWindow", "&Window");
    addItem(window, "mTile_0", "&Cascade", {},
            [this] { ArrangeWindows(m_app, *mdiArea, Arrangement::Cascade); });
    addItem(window, "mTile_1", "Tile &Horizontally", {},
            [this] { ArrangeWindows(m_app, *mdiArea, Arrangement::TileHorizontally); });
    addItem(window, "mTile_2", "Tile &Vertically", {},
            [this] { ArrangeWindows(m_app, *mdiArea, Arrangement::TileVertically); });
    window->addSeparator()->setObjectName("mWindowListSeparator");
    // aboutToShow comes just before each opening, so the menu is refreshed every time it is about
    // to be seen.
    connect(window, &QMenu::aboutToShow, this, &Main::refreshWindowMenu);

    // ---- Help
    QMenu *helpMenu = addMenu(nullptr, "mHelp", "&Help");
    addItem(helpMenu, "mContents_0", "QUAV Program Help", {}, [this] { mContents_Click(0); });
    // The separator takes index 1, which is why About has index 2 in both its name and its call.
    addItem(helpMenu, "mContents_1", "-");
    addItem(helpMenu, "mContents_2", "&About QUAV", {}, [this] { mContents_Click(2); });
}

// Builds menus that belong to the window but are attached to no menu bar or parent menu, so they
// appear only when code opens them. They share the name tables with the menu bar, so their names
// must not clash with those either.
void Main::buildPopups()
{
    auto popup = [this](const QString &name, const QString &caption) {
        auto *m = new QMenu(caption, this);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m_menus[name] = m;
        m_items[name] = m->menuAction();
        return m;
    };
    QMenu *drop = popup("mDrop1", "Drop1");
    addItem(drop, "mZoomIn", "Zoom In");
    addItem(drop, "mZoomOut", "Zoom Out");
    QMenu *elist = popup("mnuEList", "eListOptions");
    addItem(elist, "mnuCopyEList", "Copy to Clipboard");
    addItem(elist, "mnuPrintEList", "Print");
    QMenu *grid = popup("mnuCopyGrid", "CopyGrid");
    // The number selects the action in the shared handler: 0 copies, 1 saves to a file, 2 prints.
    addItem(grid, "mnuCG_0", "Copy to Clipboard", {}, [this] { m_stats->mnuCG_Click(0); });
    addItem(grid, "mnuCG_1", "Save in file", {}, [this] { m_stats->mnuCG_Click(1); });
    addItem(grid, "mnuCG_2", "Print", {}, [this] { m_stats->mnuCG_Click(2); });
    QMenu *dash = popup("mnuDashOutput", "popDashout");
    addItem(dash, "mnuDashOut_0", "Copy Dashboard");
    addItem(dash, "mnuDashOut_1", "Print Dashboard");
    addItem(dash, "mnuDashOut_2", "Hide dashboard");
    QMenu *tb = popup("MnuChangeTBtop", "ChangeTB");
    addItem(tb, "mnuChangeTB_0", "Base");
    addItem(tb, "mnuChangeTB_1", "Zulu");
    addItem(tb, "mnuChangeTB_2", "Local");
    addItem(tb, "mnuChangeTB_3", "Mission");
}

// Turns the table into toolbar actions and keeps each one by position. Slot 0 of m_buttons is not
// filled, and positions run to 21, so the container needs at least 22 slots.
void Main::buildToolbar()
{
    int next = 1;
    for (const ButtonSpec &b : Buttons) {
        // next is the first position not yet filled. After button 5 it is 6; the row for position
        // 7 then puts a separator at 6, and the button lands on 7. A row out of order would skip
        // this loop and leave next out of step.
        while (next < b.position) {
            QAction *sep = Toolbar->addSeparator();
            sep->setObjectName(QString("Toolbar_%1").arg(next));
            m_buttons[static_cast<std::size_t>(next)] = sep;
            ++next;
        }
        // The action has no text, so the picture and the tool tip are all that identify the button
        // to the user.
        QAction *a = Toolbar->addAction(art::toolbarImage(b.image), QString());
        a->setObjectName(QString("Toolbar_%1").arg(b.position));
        a->setToolTip(b.tip);
        const int position = b.position;
        connect(a, &QAction::triggered, this, [this, position] { Toolbar_ButtonClick(position); });
        m_buttons[static_cast<std::size_t>(b.position)] = a;
        // An icon cannot be asked for its image number, so the number is kept beside it. Separator
        // positions are not written here.
        m_buttonImages[static_cast<std::size_t>(b.position)] = b.image;
        ++next;
    }
    // The toolbar is in no layout, so it is sized here, after the last button; any earlier and the
    // later buttons would not be counted in its width.
    Toolbar->adjustSize();
}

} // namespace quav
