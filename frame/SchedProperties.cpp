#include "frame/SchedProperties.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/Locations.h"
#include "core/Schedule.h"
#include "core/ScheduleDates.h"
#include "frame/CharacterLimit.h"
#include "frame/HelpKey.h"
#include "frame/frmLocation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

namespace quav {

namespace {

// The start date as the dialog shows and reads it.
const char *const DatePattern = "MM/dd/yyyy";
constexpr int MaxDays = MaxScheduleDays;

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The number of days as typed: a whole number (blanks around allowed).
bool readDays(const std::string &text, int &days)
{
    const std::string t = Trim(text);
    if (t.empty() || t.size() > 6)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    days = std::stoi(t);
    return true;
}

} // namespace

SchedProperties::SchedProperties(AppState &app, std::function<Schedule *()> activeSchedule,
                                 QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_activeSchedule(std::move(activeSchedule))
{
    setObjectName("SchedProperties");
    help::SetTopic(this, HelpContext);
    setWindowTitle("Schedule Properties");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *form = new QGridLayout;
    layout->addLayout(form);

    // A limit counts characters, as the header's fields do.
    auto makeBox = [this](const char *name, const char *text, std::size_t maxLength) {
        auto *box = new QLineEdit(text, this);
        box->setObjectName(name);
        if (maxLength > 0)
            LimitCharacters(box, maxLength);
        box->installEventFilter(this);
        return box;
    };
    m_SchedName = makeBox("SchedName", "Schedule1", 50);
    m_SchedDesc = makeBox("SchedDesc", "none", 50);
    m_DateStart = makeBox("DateStart", "", 0);
    m_tbDays = makeBox("tbDays", "7", 0);
    form->addWidget(new QLabel("Schedule Name", this), 0, 0);
    form->addWidget(m_SchedName, 0, 1, 1, 3);
    form->addWidget(new QLabel("Description", this), 1, 0);
    form->addWidget(m_SchedDesc, 1, 1, 1, 3);
    form->addWidget(new QLabel("Starting Date", this), 2, 0);
    form->addWidget(m_DateStart, 2, 1);
    form->addWidget(new QLabel("Duration (days)", this), 2, 2);
    form->addWidget(m_tbDays, 2, 3);

    m_optPhaseShift = new QCheckBox("Automatic phase shift enabled", this);
    m_optPhaseShift->setObjectName("optPhaseShift");
    m_optPhaseShift->setChecked(true);
    m_chkDST = new QCheckBox("Daylight Savings Time", this);
    m_chkDST->setObjectName("chkDST");
    form->addWidget(m_optPhaseShift, 3, 0, 1, 2);
    form->addWidget(m_chkDST, 3, 2, 1, 2);

    auto *geo = new QGroupBox("Schedule Origin", this);
    geo->setObjectName("fGeoInfo");
    auto *geoGrid = new QGridLayout(geo);
    geoGrid->addWidget(new QLabel("Latitude", geo), 0, 0);
    geoGrid->addWidget(new QLabel("Longitude", geo), 1, 0);
    for (int i = 0; i < 4; ++i) {
        m_lblLat[i] = new QLabel(geo);
        m_lblLat[i]->setObjectName(QString("lblLat_%1").arg(i));
        m_lblLon[i] = new QLabel(geo);
        m_lblLon[i]->setObjectName(QString("lblLon_%1").arg(i));
        geoGrid->addWidget(m_lblLat[i], 0, i + 1);
        geoGrid->addWidget(m_lblLon[i], 1, i + 1);
    }
    auto *zuluCaption = new QLabel("Zulu Delta (hours)", geo);
    zuluCaption->setToolTip(ZuluDeltaTip);
    m_lblZDelta = new QLabel(geo);
    m_lblZDelta->setObjectName("lblZDelta");
    m_lblZDelta->setToolTip(ZuluDeltaTip);
    geoGrid->addWidget(zuluCaption, 2, 0);
    geoGrid->addWidget(m_lblZDelta, 2, 1);
    geoGrid->addWidget(new QLabel("Location", geo), 3, 0);
    m_lblName = new QLabel(geo);
    m_lblName->setObjectName("lblName");
    geoGrid->addWidget(m_lblName, 3, 1, 1, 4);
    m_cmdLocation = new QPushButton("Edit Location", geo);
    m_cmdLocation->setObjectName("cmdLocation");
    geoGrid->addWidget(m_cmdLocation, 4, 0, 1, 2);
    layout->addWidget(geo);

    auto *help = new QLabel("Press F1 for Help", this);
    help->setStyleSheet("color: blue");
    layout->addWidget(help);

    auto *buttons = new QHBoxLayout;
    m_cmdSchedOK = new QPushButton("OK", this);
    m_cmdSchedOK->setObjectName("cmdSchedOK");
    m_cmdSchedCancel = new QPushButton("Cancel", this);
    m_cmdSchedCancel->setObjectName("cmdSchedCancel");
    buttons->addStretch();
    buttons->addWidget(m_cmdSchedOK);
    buttons->addWidget(m_cmdSchedCancel);
    layout->addLayout(buttons);
    m_cmdSchedOK->setDefault(true);

    connect(m_cmdLocation, &QPushButton::clicked, this, &SchedProperties::cmdLocation_Click);
    connect(m_cmdSchedOK, &QPushButton::clicked, this, &SchedProperties::cmdSchedOK_Click);
    connect(m_cmdSchedCancel, &QPushButton::clicked, this, &SchedProperties::cmdSchedCancel_Click);
}

bool SchedProperties::showModal(AppState &app, std::function<Schedule *()> activeSchedule,
                                QWidget *parent)
{
    // The Properties command needs a schedule window to edit.
    if (!app.NewSchedule && (!activeSchedule || !activeSchedule()))
        return false;
    SchedProperties dialog(app, std::move(activeSchedule), parent);
    dialog.exec();
    return !dialog.Canceled;
}

std::optional<Schedule::NewScheduleRequest>
SchedProperties::askNewSchedule(AppState &app, std::function<Schedule *()> activeSchedule,
                                QWidget *parent)
{
    SchedProperties dialog(app, std::move(activeSchedule), parent);
    dialog.exec();
    if (dialog.Canceled)
        return std::nullopt;
    return dialog.Accepted;
}

void SchedProperties::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        activate();
}

void SchedProperties::activate()
{
    // Each step reports its own failure and the set-up goes on.
    auto step = [this](auto &&body) {
        try {
            body();
        } catch (const std::exception &e) {
            m_app.ui.message(std::string("Error: ") + e.what(), "QUAV");
        }
    };

    m_savedFromConverter = m_app.FromConverter;

    const bool isNew = m_app.NewSchedule;
    m_schedule = nullptr;
    if (isNew) {
        // A new schedule starts in standard time, whatever the schedule
        // edited last had.
        m_chkDST->setChecked(false);
        // It takes the phase-shift setting chosen last.
        m_optPhaseShift->setChecked(m_app.SchedProperties.optPhaseShift != 0);
        m_app.EditHeader.Version = 6;
    } else {
        m_schedule = m_activeSchedule ? m_activeSchedule() : nullptr;
        if (!m_schedule) {
            Canceled = true;
            QTimer::singleShot(0, this, [this] { QDialog::reject(); });
            return;
        }
        step([this] { m_schedule->GetProperties(); });
        // GetProperties has put the schedule's daylight-saving state into
        // the store, and its header (its own phase-shift setting, not the
        // one of the schedule shown before) into EditHeader.
        m_chkDST->setChecked(m_app.SchedProperties.chkDST != 0);
        m_optPhaseShift->setChecked(m_app.EditHeader.PhaseShift != 0);
    }
    m_shownPhaseShift = m_optPhaseShift->isChecked();

    step([this] {
        // What OK compares with is what the boxes show: the same text.
        m_SchedName->setText(q(Trim(m_app.EditHeader.Name.text())));
        m_SchedDesc->setText(q(Trim(m_app.EditHeader.Description.text())));
        m_shownName = m_SchedName->text().toStdString();
        m_shownDescription = m_SchedDesc->text().toStdString();
        m_shownStartDay = DayOf(m_app.EditHeader.StartDate);
        m_DateStart->setText(q(FormatDateTime(m_app.EditHeader.StartDate, DatePattern)));
        m_shownDays = m_app.EditHeader.Days;
        m_tbDays->setText(QString::number(m_shownDays));
    });

    step([this, isNew] {
        LocationRecord &loc = m_app.CurrentLocation;
        // A schedule's home has no code of its own. The code the last lookup
        // left in the record (a waypoint's base, say) would name that base
        // wherever home lies, and OK would store the base's zone as the home
        // zone.
        loc.Code = "";
        if (isNew) {
            loc.Lat = m_app.DefaultLocation.Lat;
            loc.Lon = m_app.DefaultLocation.Lon;
            loc.ZuluDelta = m_app.DefaultLocation.ZuluDelta;
            // A new schedule's origin is found by position alone.
            m_app.FromConverter = false;
        } else {
            loc.Lat = m_app.EditHeader.Lat;
            loc.Lon = m_app.EditHeader.Lon;
            loc.ZuluDelta = m_app.EditHeader.ZuluDelta;
            m_app.SchedProperties.cDST = m_app.SchedProperties.chkDST;
        }
    });

    step([this] { showOrigin(); });
    m_SchedName->setFocus();
    m_activated = true;
}

void SchedProperties::ShowLatLon()
{
    const LocationRecord &loc = m_app.CurrentLocation;
    std::string deg, min, hemi;
    PublicStuff::DegreesToDM(loc.Lat, true, deg, min, hemi);
    m_lblLat[0]->setText(q(deg));
    m_lblLat[1]->setText(q(min));
    m_lblLat[2]->setText(loc.Lat >= 0 ? "N" : "S");
    m_lblLat[3]->setText(q(FormatNumber(loc.Lat, "0.000")));
    PublicStuff::DegreesToDM(loc.Lon, false, deg, min, hemi);
    m_lblLon[0]->setText(q(deg));
    m_lblLon[1]->setText(q(min));
    m_lblLon[2]->setText(loc.Lon >= 0 ? "E" : "W");
    m_lblLon[3]->setText(q(FormatNumber(loc.Lon, "0.000")));
    m_lblZDelta->setText(q(PublicStuff::ZoneText(loc.ZuluDelta)));
}

void SchedProperties::cmdLocation_Click()
{
    frmLocation location(m_app, this);
    location.UseDefaultLocation = m_app.EditHeader.Lat == -999;
    location.exec();
    showOrigin();
}

void SchedProperties::showOrigin()
{
    // The lookup comes first: it gives a place the tables know its own zulu
    // delta, which OK stores, so the label shows that delta and not the one
    // the origin had before.
    m_lblName->setText(q(PublicStuff::GetLocationName(m_app)));
    ShowLatLon();
}

void SchedProperties::cmdSchedOK_Click()
{
    // The name becomes the file name: a blank one would make a hidden ".qsc".
    if (Trim(m_SchedName->text().toStdString()).empty()) {
        m_app.ui.beep();
        m_app.ui.message("The schedule needs a name.", "QUAV", platform::Buttons::OK,
                         platform::Icon::Exclamation);
        m_SchedName->setFocus();
        return;
    }
    // Both are kept in the schedule file, one byte per character of its
    // code page: a typed character it has no byte for is refused, not lost.
    // What the schedule's file or file name put into a box is its own text
    // and is taken as it stands, also around what the user typed.
    for (const auto &[box, shown] :
         {std::pair{m_SchedName, &m_shownName}, std::pair{m_SchedDesc, &m_shownDescription}}) {
        if (const std::string problem = Latin1252TypedProblem(box->text().toStdString(), *shown);
            !problem.empty()) {
            m_app.ui.beep();
            m_app.ui.message(problem, "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
            box->setFocus();
            return;
        }
    }
    int days = 0;
    const std::string typedDays = Trim(m_tbDays->text().toStdString());
    if (m_shownDays >= 1 && typedDays == std::to_string(m_shownDays)) {
        // The schedule's own length, left as it was shown, stays, also when
        // it is longer than a planner may type (an older binary file).
        days = m_shownDays;
    } else if (!readDays(typedDays, days) || days < 1 || days > MaxDays) {
        m_app.ui.beep();
        m_app.ui.message("The duration must be a whole number of days from 1 to " +
                             std::to_string(MaxDays) + ".",
                         "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
        m_tbDays->setFocus();
        m_tbDays->selectAll();
        return;
    }
    DateTime start = 0;
    // A date that reads but lies outside the start dates a schedule can
    // have is answered below with the dates it can have.
    if (!ParseDateTime(Trim(m_DateStart->text().toStdString()), start)) {
        m_app.ui.beep();
        m_app.ui.message("The starting date \"" + m_DateStart->text().toStdString() +
                             "\" cannot be read. Please type it as MM/DD/YYYY.",
                         "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
        m_DateStart->setFocus();
        m_DateStart->selectAll();
        return;
    }
    // The start is the day the text names. Before 1900 a time of day moves
    // the number away from zero, so the number rounded down would be the
    // day before.
    const DateTime startDay = DayOf(start);
    // The schedule's own start day, however it is written, is checked as
    // the start a schedule file can have (an older or imported schedule may
    // start before the first date that can be typed); another day typed here
    // must also lie on a day whose dates every display shows.
    const bool startAsShown = startDay == m_shownStartDay;
    const double homeHours = PublicStuff::StoredZuluHours(m_app.CurrentLocation.ZuluDelta);
    if (const std::string problem = startAsShown ? ScheduleDatesProblem(startDay, days, homeHours)
                                                 : TypedStartProblem(startDay, days, homeHours);
        !problem.empty()) {
        m_app.ui.beep();
        m_app.ui.message(problem, "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
        m_DateStart->setFocus();
        m_DateStart->selectAll();
        return;
    }

    // A fractional zulu delta is kept in hundredths of an hour.
    const double zd = m_app.CurrentLocation.ZuluDelta;
    std::int16_t zulu = 0;
    try {
        zulu = CInt(zd == std::floor(zd) ? zd : zd * 100);
    } catch (const std::exception &e) {
        m_app.ui.message(std::string("Error: ") + e.what(), "QUAV");
        return;
    }

    Canceled = false;
    ScheduleHeader &h = m_app.EditHeader;
    h.Name = RTrim(m_SchedName->text().toStdString());
    h.Description = RTrim(m_SchedDesc->text().toStdString());
    h.Days = static_cast<std::int16_t>(days);
    h.PhaseShift = m_optPhaseShift->isChecked() ? 1 : 0;
    h.StartDate = startDay;
    const LocationRecord &loc = m_app.CurrentLocation;
    h.Lat = loc.Lat;
    h.Lon = loc.Lon;
    h.ZuluDelta = zulu;

    SchedPropertiesStore &store = m_app.SchedProperties;
    store.chkDST = m_chkDST->isChecked() ? 1 : 0;
    // New schedules and imports take the setting the planner chose last: in
    // New, or by changing it for a schedule. An existing schedule's own
    // setting confirmed as shown is no such choice.
    if (m_app.NewSchedule || m_optPhaseShift->isChecked() != m_shownPhaseShift)
        store.optPhaseShift = m_optPhaseShift->isChecked() ? 1 : 0;
    store.DateStart = m_DateStart->text().toStdString();
    store.lblZDelta = m_lblZDelta->text().toStdString();
    store.Canceled = false;
    Accepted = {h, store.chkDST, store.lblZDelta};

    m_activated = false;
    hide();

    if (!m_app.NewSchedule && m_schedule) {
        // The schedule that was asked for its properties takes them back,
        // even if another window has become active meanwhile.
        m_schedule->CheckHeaderChanges();
        // The properties of an existing schedule are confirmed in its
        // information box.
        m_schedule->view().ShowSchedInfo();
    }
    QDialog::accept();
}

void SchedProperties::cmdSchedCancel_Click()
{
    Canceled = true;
    m_app.SchedProperties.Canceled = true;
    if (m_app.NewSchedule) {
        // The new schedule was not made: the flag of the schedule that is
        // active stays as it was.
        m_app.FromConverter = m_savedFromConverter;
    }
    m_activated = false;
    QDialog::reject();
    m_app.ui.processEvents();
}

void SchedProperties::reject()
{
    cmdSchedCancel_Click();
}

bool SchedProperties::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_SchedName || watched == m_SchedDesc)) {
        auto *box = static_cast<QLineEdit *>(watched);
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quav
