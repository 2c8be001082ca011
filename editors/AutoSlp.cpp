/*
 * Runs the modal Auto Sleep dialog as a live view of the settings in m_app.AutoSlp. The
 * constructor builds the controls, ties their change signals to the store and fills them; after
 * that an edit travels from control to store, and showStore carries values the other way. Each
 * showing passes through Form_Activate, which saves the entry values before anything else changes
 * them, so that Cancel has something to restore. OK and Apply both stop at a text the estimate
 * cannot use, and Apply goes on to run AutoSleep on the active schedule once the dialog has
 * closed.
 */
#include "editors/AutoSlp.h"

#include "core/AppState.h"
#include "core/AutoSleepRanges.h"
#include "core/Schedule.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace quav {

namespace {

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The object name passed in is the control's lookup name. NoInsert keeps typed text out of the
// drop-down list; by default Qt would append it when Enter is pressed.
QComboBox *editableCombo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(5);
    return box;
}

// Refills a list and shows a text, which need not be one of its entries.
void fill(QComboBox *box, const std::vector<std::string> &list, const std::string &text)
{
    box->clear();
    for (const std::string &entry : list)
        box->addItem(q(entry));
    // Qt makes the first entry current when an empty list receives one. Index -1 undoes that, so
    // no entry counts as chosen before the text is set.
    box->setCurrentIndex(-1);
    box->setEditText(q(text));
}

} // namespace

AutoSlp::AutoSlp(AppState &app, Windows &windows, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_windows(windows)
{
    setObjectName("AutoSlp");
    help::SetTopic(this, help::AutoSleepOptions);
    setWindowTitle("Auto Sleep Options");
    // With CustomizeWindowHint only the hints named here apply, so the title bar is requested
    // without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QGridLayout;
    layout->addLayout(form);
    m_BedTime = editableCombo(this, "BedTime");
    m_CommuteTime = editableCombo(this, "CommuteTime");
    m_MinSleep = editableCombo(this, "MinSleep");
    m_MaxWDSleep = editableCombo(this, "MaxWDSleep");
    m_MaxRDSleep = editableCombo(this, "MaxRDSleep");
    m_FZ[0] = editableCombo(this, "FZ_0");
    m_FZ[1] = editableCombo(this, "FZ_1");
    form->addWidget(new QLabel("Normal bedtime", this), 0, 0);
    form->addWidget(m_BedTime, 0, 1);
    m_lblZuluNo = new QLabel(this);
    m_lblZuluNo->setObjectName("lblZuluNo");
    m_lblZuluNo->setStyleSheet("color: blue");
    m_lblZuluNo->setAlignment(Qt::AlignCenter);
    // Starts in row 0, column 2 and spans four rows and two columns, beside the first four
    // settings.
    form->addWidget(m_lblZuluNo, 0, 2, 4, 2);
    form->addWidget(new QLabel("Commute time (Hrs)", this), 1, 0);
    form->addWidget(m_CommuteTime, 1, 1);
    form->addWidget(new QLabel("Minimum sleep duration (Mins)", this), 2, 0);
    form->addWidget(m_MinSleep, 2, 1);
    form->addWidget(new QLabel("Maximum work day sleep (Hrs)", this), 3, 0);
    form->addWidget(m_MaxWDSleep, 3, 1);
    form->addWidget(new QLabel("Maximum rest day sleep (Hrs)", this), 4, 0);
    form->addWidget(m_MaxRDSleep, 4, 1);
    form->addWidget(new QLabel("Forbidden zone", this), 5, 0);
    auto *zone = new QHBoxLayout;
    zone->addWidget(m_FZ[0]);
    zone->addWidget(new QLabel("to", this));
    zone->addWidget(m_FZ[1]);
    form->addLayout(zone, 5, 1, 1, 3);

    form->addWidget(new QLabel("Sleep schedule time zone", this), 6, 0);
    auto *tz = new QHBoxLayout;
    // The group makes its two buttons exclusive: turning one on turns the other off, and both
    // report it through toggled.
    auto *tzGroup = new QButtonGroup(this);
    const char *tzCaptions[] = {"Base", "Local"};
    for (int i = 0; i < 2; ++i) {
        m_TZ[static_cast<std::size_t>(i)] = new QRadioButton(tzCaptions[i], this);
        m_TZ[static_cast<std::size_t>(i)]->setObjectName(QString("TZ_%1").arg(i));
        tzGroup->addButton(m_TZ[static_cast<std::size_t>(i)], i);
        tz->addWidget(m_TZ[static_cast<std::size_t>(i)]);
    }
    form->addLayout(tz, 6, 1, 1, 3);

    // The period of the estimate: kept and saved, but never offered.
    m_Picture1 = new QWidget(this);
    m_Picture1->setObjectName("Picture1");
    auto *period = new QVBoxLayout(m_Picture1);
    period->addWidget(new QLabel("Period for Auto Sleep calculation", m_Picture1));
    auto *periodGroup = new QButtonGroup(this);
    const char *periodCaptions[] = {"Entire schedule", "Selected days"};
    for (int i = 0; i < 2; ++i) {
        m_Period[static_cast<std::size_t>(i)] = new QRadioButton(periodCaptions[i], m_Picture1);
        m_Period[static_cast<std::size_t>(i)]->setObjectName(QString("Period_%1").arg(i));
        periodGroup->addButton(m_Period[static_cast<std::size_t>(i)], i);
        period->addWidget(m_Period[static_cast<std::size_t>(i)]);
    }
    m_DaySelect = new QWidget(m_Picture1);
    m_DaySelect->setObjectName("DaySelect");
    auto *days = new QHBoxLayout(m_DaySelect);
    m_sDay = editableCombo(m_DaySelect, "sDay");
    m_eDay = editableCombo(m_DaySelect, "eDay");
    days->addWidget(new QLabel("Start", m_DaySelect));
    days->addWidget(m_sDay);
    days->addWidget(new QLabel("End", m_DaySelect));
    days->addWidget(m_eDay);
    period->addWidget(m_DaySelect);
    // Hiding the panel hides everything on it, so making m_DaySelect visible later still shows
    // nothing on screen.
    m_Picture1->setVisible(false);
    layout->addWidget(m_Picture1);

    auto *buttons = new QHBoxLayout;
    m_cmdOK = new QPushButton("OK", this);
    m_cmdOK->setObjectName("cmdOK");
    m_cmdOK->setToolTip("Change AutoSleep settings");
    m_cmdApply = new QPushButton("Apply", this);
    m_cmdApply->setObjectName("cmdApply");
    m_cmdApply->setToolTip("Apply AutoSleep calculations");
    m_cmdHelp = new QPushButton("Help", this);
    m_cmdHelp->setObjectName("cmdHelp");
    m_cmdCancel = new QPushButton("Cancel", this);
    m_cmdCancel->setObjectName("cmdCancel");
    m_cmdDefaults = new QPushButton("Restore default values", this);
    m_cmdDefaults->setObjectName("cmdDefaults");
    for (QPushButton *b : {m_cmdOK, m_cmdApply, m_cmdHelp, m_cmdCancel, m_cmdDefaults}) {
        // A QDialog otherwise lets one of its buttons act as the default, and Enter typed in a box
        // would press it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_cmdDefaults, &QPushButton::clicked, this, [this] { cmdDefaults_Click(); });
    connect(periodGroup, &QButtonGroup::idClicked, this, [this](int i) { Period_Click(i); });
    // The handlers are connected before the first fill, so that fill already depends on m_filling
    // to keep it from writing the store.
    connectStore();
    showStore();
}

// Ties each control to its field for the dialog's whole life. The handlers hold references into
// m_app.AutoSlp, so that object must outlive the dialog and stay at the same address.
void AutoSlp::connectStore()
{
    AutoSleepOptions &a = m_app.AutoSlp;
    // The field is captured by reference, which binds to the store's string itself and not to the
    // lambda's parameter, so it remains valid after bind returns.
    auto bind = [this](QComboBox *box, std::string &field) {
        connect(box, &QComboBox::editTextChanged, this, [this, &field](const QString &text) {
            if (!m_filling)
                field = text.toStdString();
        });
    };
    bind(m_BedTime, a.BedTime);
    bind(m_CommuteTime, a.CommuteTime);
    bind(m_MinSleep, a.MinSleep);
    bind(m_MaxWDSleep, a.MaxWDSleep);
    bind(m_MaxRDSleep, a.MaxRDSleep);
    bind(m_FZ[0], a.FZ[0]);
    bind(m_FZ[1], a.FZ[1]);
    bind(m_sDay, a.sDay);
    bind(m_eDay, a.eDay);
    for (std::size_t i = 0; i < 2; ++i) {
        // A click toggles both buttons of a pair, so both elements are written: choosing the
        // second gives TZ[0] = false and TZ[1] = true.
        connect(m_TZ[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!m_filling)
                m_app.AutoSlp.TZ[i] = on;
        });
        connect(m_Period[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!m_filling)
                m_app.AutoSlp.Period[i] = on;
        });
    }
}

void AutoSlp::showStore()
{
    const AutoSleepOptions &a = m_app.AutoSlp;
    // Clearing a box reports an empty text. Without this flag the handler would blank the very
    // string that fill holds by reference and is about to show.
    m_filling = true;
    fill(m_BedTime, a.BedTimeList, a.BedTime);
    fill(m_CommuteTime, a.CommuteTimeList, a.CommuteTime);
    fill(m_MinSleep, a.MinSleepList, a.MinSleep);
    fill(m_MaxWDSleep, a.MaxWDSleepList, a.MaxWDSleep);
    fill(m_MaxRDSleep, a.MaxRDSleepList, a.MaxRDSleep);
    fill(m_FZ[0], a.FZList[0], a.FZ[0]);
    fill(m_FZ[1], a.FZList[1], a.FZ[1]);
    fill(m_sDay, a.DayList, a.sDay);
    fill(m_eDay, a.DayList, a.eDay);
    // Exactly one button of each pair is on.
    m_TZ[a.TZ[0] ? 0 : 1]->setChecked(true);
    m_Period[a.Period[0] ? 0 : 1]->setChecked(true);
    m_DaySelect->setVisible(a.DaySelectVisible);
    m_filling = false;
}

// Runs on each showing, so a dialog object that is shown again takes a new set of entry values.
void AutoSlp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void AutoSlp::Form_Activate()
{
    AutoSleepOptions &a = m_app.AutoSlp;
    m_lblZuluNo->setText("AutoSleep will use\r\nBASE or LOCAL time\r\nthat is, NOT Zulu time\r\n"
                         "in it's calculations.");
    // Must come before SetDayLists and any edit, since Cancel goes back to what is saved here.
    a.SaveEntryVals();
    if (m_app.TimeBase == 2) {
        m_lblZuluNo->setVisible(true);
    } else {
        m_lblZuluNo->setVisible(false);
        m_cmdApply->setEnabled(true);
    }
    // With no schedule open there is nothing to estimate: Apply is disabled and the day lists stay
    // as they were, but the settings can still be edited and kept with OK.
    if (m_windows.openSchedules().empty()) {
        m_cmdApply->setEnabled(false);
        showStore();
        return;
    }
    // The active window may be of another kind while schedules are open; the day lists then keep
    // their earlier contents. They are set before showStore because the day boxes are filled from
    // them.
    if (Schedule *active = m_windows.activeSchedule())
        a.SetDayLists(active->nDays);
    showStore();
    if (m_cmdApply->isEnabled())
        m_cmdApply->setFocus();
}

QComboBox *AutoSlp::control(AutoSleepBox box) const
{
    switch (box) {
    case AutoSleepBox::BedTime:
        return m_BedTime;
    case AutoSleepBox::CommuteTime:
        return m_CommuteTime;
    case AutoSleepBox::MinSleep:
        return m_MinSleep;
    case AutoSleepBox::MaxWDSleep:
        return m_MaxWDSleep;
    case AutoSleepBox::MaxRDSleep:
        return m_MaxRDSleep;
    case AutoSleepBox::FZStart:
        return m_FZ[0];
    case AutoSleepBox::FZEnd:
        return m_FZ[1];
    }
    // Reached only for a value outside the enumerators above; the first box then stands in, so
    // callers always get a control.
    return m_BedTime;
}

// Checks the store, not the controls, which is enough because edits are written there as they are
// typed. Returns true when a text was refused, and the caller must then stop without closing.
bool AutoSlp::refuseUnusableText()
{
    const std::optional<AutoSleepRefusal> refusal = FirstUnusableAutoSleepText(m_app.AutoSlp);
    if (!refusal)
        return false;
    m_app.ui.beep();
    m_app.ui.message(refusal->message, "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
    control(refusal->box)->setFocus();
    return true;
}

void AutoSlp::cmdOK_Click()
{
    // The dialog stays open on a text the estimate cannot use, so that no
    // such value outlives it.
    if (refuseUnusableText())
        return;
    // Nothing is copied on the way out: the store already holds the edits.
    QDialog::accept();
}

void AutoSlp::cmdApply_Click()
{
    AutoSleepOptions &a = m_app.AutoSlp;
    // Taken before the question and the event processing below, so the estimate goes to the
    // schedule that was active at the click, even if another becomes active later.
    Schedule *target = m_windows.activeSchedule();
    if (refuseUnusableText())
        return;
    // The days matter only when the second period choice is on. Without an active schedule they
    // are checked against a length of 0 days.
    if (a.Period[1] && !a.CheckDays(target ? target->nDays : 0)) {
        m_app.ui.message("Start and/or End day error!", "QUAV", platform::Buttons::OK,
                         platform::Icon::Exclamation);
        m_app.ui.beep();
        // The day boxes are never shown; the focus stays in the dialog.
        m_cmdApply->setFocus();
        return;
    }
    const platform::Answer answer = m_app.ui.message(
        "This will erase all existing sleep intervals\r\n"
        "in the schedule (or selected days) and replace them with\r\n"
        "sleep intervals generated by the sleep time calculation\r\n"
        "rules described in \"Help\".\r\n\r\nIs this what you want to do?",
        "Estimate sleep intervals?", platform::Buttons::YesNo, platform::Icon::Question);
    // Any answer but Yes leaves the dialog open with the edits still in the store, where Cancel
    // can still undo them.
    if (answer != platform::Answer::Yes)
        return;
    // The dialog is closed and pending events are handled before the estimate starts. Those events
    // can close windows, hence the checks that follow.
    QDialog::accept();
    m_app.ui.processEvents();
    // The window active at the click may have been closed meanwhile.
    if (!target)
        return;
    const std::vector<Schedule *> open = m_windows.openSchedules();
    // Only the pointer's value is compared; target is not dereferenced until it is found among the
    // open schedules.
    if (std::find(open.begin(), open.end(), target) != open.end())
        target->AutoSleep();
}

void AutoSlp::cmdCancel_Click()
{
    m_app.AutoSlp.RestoreEntryVals();
    // Refills the controls too, so that abandoned texts do not remain in them.
    showStore();
    // The base class is named because this class's own reject calls cmdCancel_Click, and an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// QDialog calls this for Esc and for a close request, so those ways out restore the entry values
// as the button does.
void AutoSlp::reject()
{
    cmdCancel_Click();
}

void AutoSlp::cmdHelp_Click()
{
    m_app.ui.showHelp(help::AutoSleepOptions);
}

void AutoSlp::cmdDefaults_Click()
{
    // Changes the store at once, like an edit; the entry values saved at the showing are what
    // Cancel goes back to.
    m_app.AutoSlp.SetDefaults();
    showStore();
}

// The index is not needed: Qt emits toggled before the group's idClicked, so Period[1] already
// holds the new choice. Setting a button from code emits no idClicked, which is why showStore sets
// the visibility itself.
void AutoSlp::Period_Click(int)
{
    m_app.AutoSlp.DaySelectVisible = m_app.AutoSlp.Period[1];
    m_DaySelect->setVisible(m_app.AutoSlp.DaySelectVisible);
}

} // namespace quav
