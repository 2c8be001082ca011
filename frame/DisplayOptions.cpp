/*
 * Lets the planner edit the shared display settings in a modal dialog and brings the schedule
 * windows up to date on OK. Each showing activates the store from the application state and copies
 * it into the controls. OK copies the controls back and lets the store judge them; only when no
 * box is refused does the dialog close and the result go out through the host. Cancel copies
 * nothing back. Radio button ids double as the option numbers in the store, so the order of the
 * captions is part of the data.
 */
#include "frame/DisplayOptions.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingPart.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quav {

namespace {

// The main window and its schedule windows as the dialog's OK needs them.
class MainDisplayHost : public DisplayOptionsHost
{
public:
    explicit MainDisplayHost(Main &main) : m_main(main) {}

    std::vector<Schedule *> scheduleWindows() override { return m_main.scheduleWindows(); }
    Schedule *activeSchedule() override { return m_main.activeScheduleWindow(); }
    void ReDrawSchedules() override { m_main.ReDrawSchedules(); }
    void AdjustPEp(std::int32_t minute) override { m_main.AdjustPEp(minute); }
    // Acts on the one schedule passed in, through its view, where ReDrawSchedules and AdjustPEp go
    // to the main window.
    void SelectTimeBase(Schedule &doc, int entry) override { doc.view().SelectTimeBase(entry); }

private:
    Main &m_main;
};

// Ids count up from 0 in caption order and are what the store keeps: of "Base", "Zulu", "Mission",
// the second gets id 1 and the name optTimeBase_1. A caption inserted in the middle would shift
// the meaning of every number after it. `owner` owns the group; the buttons belong to the widget
// whose layout is `into`.
QButtonGroup *optionGroup(QWidget *owner, QVBoxLayout *into, const QString &name,
                          std::initializer_list<const char *> captions)
{
    auto *group = new QButtonGroup(owner);
    int i = 0;
    for (const char *caption : captions) {
        auto *b = new QRadioButton(caption);
        b->setObjectName(QString("%1_%2").arg(name).arg(i));
        group->addButton(b, i++);
        into->addWidget(b);
    }
    return group;
}

// Returns the empty layout inside the new box, for optionGroup to fill.
QVBoxLayout *frame(QGridLayout *grid, const char *caption, int row, int column, int rowSpan = 1)
{
    auto *box = new QGroupBox(caption);
    auto *layout = new QVBoxLayout(box);
    grid->addWidget(box, row, column, rowSpan, 1);
    return layout;
}

} // namespace

DisplayOptions::DisplayOptions(AppState &app, std::unique_ptr<DisplayOptionsHost> host,
                               QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_host(std::move(host))
{
    setObjectName("DisplayOptions");
    help::SetTopic(this, help::DisplayOptions);
    setWindowTitle("Graphical Display Options");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // The settings scroll where the screen is too short for them; OK and
    // Cancel stay in view below them.
    auto *outer = new QVBoxLayout(this);
    auto *fields = new QWidget;
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    // Column 0 stacks two boxes, one in row 0 and one over rows 1 and 2; the boxes of columns 1
    // and 2 span rows 0 to 2 to match. The zone limits and the criterion line therefore start at
    // row 3.
    m_timeBase = optionGroup(this, frame(grid, "Time Display", 0, 0), "optTimeBase",
                             {"Base", "Zulu", "Mission"});
    m_rAxis = optionGroup(this, frame(grid, "Right axis scale", 1, 0, 2), "optRAxis",
                          {"none", "BAC", "Lapse Index", "Sleep Reservoir", "Acrophase"});
    m_scaleMinimum = optionGroup(this, frame(grid, "Scale Minimum", 0, 1, 3), "optScaleMinimum",
                                 {"0", "10", "20", "30", "40", "50"});
    m_percentile = optionGroup(this, frame(grid, "Low Percentile display", 0, 2, 3),
                               "optPercentile", {"none", "10", "15", "20", "30", "40"});

    auto *zones = new QGroupBox("Zone Limits");
    auto *zl = new QGridLayout(zones);
    m_gMin = new QLineEdit;
    m_gMin->setObjectName("GMin");
    m_yMin = new QLineEdit;
    m_yMin->setObjectName("YMin");
    zl->addWidget(new QLabel("Green Minimum"), 0, 0);
    zl->addWidget(m_gMin, 0, 1);
    zl->addWidget(new QLabel("Yellow Minimum"), 1, 0);
    zl->addWidget(m_yMin, 1, 1);
    grid->addWidget(zones, 3, 0, 1, 2);

    auto *clRow = new QHBoxLayout;
    m_cl = new QLineEdit;
    m_cl->setObjectName("CL");
    clRow->addWidget(new QLabel("Criterion Line"));
    clRow->addWidget(m_cl);
    grid->addLayout(clRow, 3, 2);
    m_dash = new QCheckBox("Dashboard");
    m_dash->setObjectName("chkDash");
    grid->addWidget(m_dash, 4, 0);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const char *caption, void (DisplayOptions::*handler)()) {
        auto *b = new QPushButton(caption);
        b->setObjectName(name);
        // A push button in a dialog is auto-default unless told otherwise and would take over
        // Enter while it has the focus. With this off, Enter stays with OK, the one button made
        // default below.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    button("cmdOK", "OK", &DisplayOptions::cmdOK_Click)->setDefault(true);
    button("cmdCancel", "Cancel", &DisplayOptions::cmdCancel_Click);
    button("cmdRestore", "Restore Defaults", &DisplayOptions::cmdRestore_Click);
    auto *scrolled = new platform::ScrollingPart(fields, Qt::Vertical, this);
    scrolled->setObjectName("settingsPart");
    outer->addWidget(scrolled);
    outer->addLayout(buttons);

    // textChanged also fires for setText, so m_loading keeps a load from counting as an edit of
    // the criterion line.
    connect(m_cl, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            m_store.CLEdited();
    });
}

DisplayOptions::~DisplayOptions() = default;

// The main window owns the dialog through the parent link; the returned pointer is only for use.
// The command keeps the same pointer, so the dialog must not be deleted while the command can
// still be triggered.
DisplayOptions *DisplayOptions::Install(Main &main)
{
    auto *dialog = new DisplayOptions(main.app(), std::make_unique<MainDisplayHost>(main), &main);
    main.actions().bind("mnuDisplay", [&main, dialog] { mnuDisplay_Click(main, *dialog); });
    return dialog;
}

void DisplayOptions::mnuDisplay_Click(Main &main, DisplayOptions &dialog)
{
    if (!main.activeScheduleWindow())
        return;
    dialog.exec();
}

// Checks the button whose id is `index` and unchecks the rest. An index that matches no id, such
// as -1, leaves the group with nothing selected.
void DisplayOptions::select(QButtonGroup *group, int index)
{
    // An exclusive group cannot show "none selected" (Local time base).
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(group->id(b) == index);
    group->setExclusive(true);
}

void DisplayOptions::load()
{
    m_loading = true;
    m_dash->setChecked(m_store.chkDash);
    select(m_timeBase, m_store.optTimeBase);
    select(m_rAxis, m_store.optRAxis);
    select(m_scaleMinimum, m_store.optScaleMinimum);
    select(m_percentile, m_store.optPercentile);
    m_gMin->setText(QString::fromStdString(m_store.GMin));
    m_yMin->setText(QString::fromStdString(m_store.YMin));
    m_cl->setText(QString::fromStdString(m_store.CL));
    m_loading = false;
}

// Texts go over as typed, without any check; judging them is left to the store's Ok. A group with
// nothing selected gives -1, which select shows as nothing selected again.
void DisplayOptions::read()
{
    m_store.chkDash = m_dash->isChecked();
    m_store.optTimeBase = m_timeBase->checkedId();
    m_store.optRAxis = m_rAxis->checkedId();
    m_store.optScaleMinimum = m_scaleMinimum->checkedId();
    m_store.optPercentile = m_percentile->checkedId();
    m_store.GMin = m_gMin->text().toStdString();
    m_store.YMin = m_yMin->text().toStdString();
    m_store.CL = m_cl->text().toStdString();
}

void DisplayOptions::showEvent(QShowEvent *event)
{
    // Activate must come before load, which copies whatever the store holds at that moment.
    m_store.Activate(m_app);
    load();
    QDialog::showEvent(event);
    platform::FitOnScreen(*this, TopAt::Middle);
}

void DisplayOptions::cmdRestore_Click()
{
    // The controls are read first so that a setting RestoreDefaults leaves alone keeps what the
    // dialog shows. The schedule windows see nothing of this until OK.
    read();
    m_store.RestoreDefaults();
    // Restoring a text into the criterion line is an edit of it.
    const bool clSame = m_cl->text().toStdString() == m_store.CL;
    // The comparison has to precede this call, after which box and store agree. As load silences
    // the textChanged handler, the edit is reported by hand: with 70 in the box and 75 restored,
    // clSame is false and CLEdited is called once.
    load();
    if (!clSame)
        m_store.CLEdited();
}

void DisplayOptions::cmdOK_Click()
{
    read();
    const DisplayOptionsStore::OkResult result = m_store.Ok(m_app);
    // On a refusal the dialog stays open, with the refused text selected so that typing replaces
    // it. Any box other than GMin and YMin falls through to the criterion line.
    if (result.refused != DisplayOptionsStore::Box::None) {
        m_app.ui.beep();
        QLineEdit *box = result.refused == DisplayOptionsStore::Box::GMin   ? m_gMin
                         : result.refused == DisplayOptionsStore::Box::YMin ? m_yMin
                                                                            : m_cl;
        box->setFocus();
        box->selectAll();
        return;
    }
    // The dialog is off the screen before the schedule windows are updated. exec returns only
    // after this handler does, so Apply still runs inside the command.
    hide();
    QDialog::accept();
    DisplayOptionsStore::Apply(m_app, *m_host, result);
}

void DisplayOptions::cmdCancel_Click()
{
    QDialog::reject();
}

// Escape arrives here too, through QDialog's key handling.
void DisplayOptions::reject()
{
    // Cancel and the window's close button store nothing; what was typed
    // stays until the next showing reloads the settings.
    QDialog::reject();
}

} // namespace quav
