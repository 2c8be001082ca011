#include "editors/EventForm.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EventKinds.h"
#include "core/EventPlace.h"
#include "core/EventRules.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/UnicodeText.h"
#include "frame/CharacterLimit.h"
#include "frame/EnterPressesFocusedButton.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/RefusedBoxLeft.h"
#include "frame/frmLocation.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingPart.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace quav {

namespace {

const char *const Prompt = "enter a description";
const char *const ReadoutStyle =
    "QLabel { background: rgb(192,255,255); border: 1px solid gray; padding: 1px 4px; }";
const char *const BlackText = "QLineEdit { color: black; }";
const char *const GreyText = "QLineEdit { color: rgb(128,128,128); }";

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

std::string s(const QString &text)
{
    return text.toStdString();
}

QLabel *readout(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(ReadoutStyle);
    l->setMinimumWidth(80);
    return l;
}

// Opening a box's own list takes the focus for a moment, and a message box
// or another window takes it from the whole dialog: neither is the planner
// moving from one field to another.
bool fieldChange(QEvent *event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// An editable box also reports its text as a pick from its list when the
// focus leaves it holding a text its list has: that is leaving the box (its
// focus handler has taken the text), not a pick. A real pick is made while
// the box has the focus, which its list gives back as it closes.
bool pickedFromList(const QComboBox *box)
{
    return box->hasFocus();
}

bool isWaypoint(const EventRecord &e)
{
    return std::abs(e.EventType) == EventKind::Waypoint;
}

} // namespace

EventForm::EventForm(AppState &app, int tableDisplay, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_tableDisplay(tableDisplay)
{
    setObjectName("EventForm");
    help::SetTopic(this, help::Events);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);

    // The fields scroll where the screen is too short for them; OK and
    // Cancel stay in view below them.
    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *fields = new QWidget;
    auto *layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);

    // ---- date and time entry
    auto *frmAdjust = new QWidget(this);
    frmAdjust->setObjectName("frmAdjust");
    auto *adjust = new QHBoxLayout(frmAdjust);
    adjust->setContentsMargins(0, 0, 0, 0);
    m_cboAdjust = new QComboBox(frmAdjust);
    m_cboAdjust->setObjectName("cboAdjust");
    m_cboAdjust->addItems({"Base", "Local", "Zulu"});
    m_EventDate = new QComboBox(frmAdjust);
    m_EventDate->setObjectName("EventDate");
    m_EventDate->setEditable(true);
    m_EventDate->setToolTip("Pick a date from the list");
    m_EventTime = new QComboBox(frmAdjust);
    m_EventTime->setObjectName("EventTime");
    m_EventTime->setEditable(true);
    m_EventTime->setToolTip("enter a 24-hour format time");
    for (QComboBox *box : {m_EventDate, m_EventTime}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        // An editable box keeps the focus and the keys itself (its text
        // field is only its proxy), so the box is the one watched.
        box->installEventFilter(this);
    }
    m_EventDate->setMinimumContentsLength(12);
    m_EventTime->setMinimumContentsLength(7);
    adjust->addWidget(new QLabel("Adjust", frmAdjust));
    adjust->addWidget(m_cboAdjust);
    adjust->addWidget(new QLabel("Date", frmAdjust));
    adjust->addWidget(m_EventDate);
    adjust->addWidget(new QLabel("Time", frmAdjust));
    adjust->addWidget(m_EventTime);
    layout->addWidget(frmAdjust);

    // ---- the three readout columns
    auto *columns = new QHBoxLayout;
    const char *headings[] = {"Base", "Local", "Zulu"};
    QLabel **dates[] = {&m_bDate, &m_lDate, &m_zDate};
    QLabel **times[] = {&m_bTime, &m_lTime, &m_zTime};
    const char *dateNames[] = {"bDate", "lDate", "zDate"};
    const char *timeNames[] = {"bTime", "lTime", "zTime"};
    for (int i = 0; i < 3; ++i) {
        auto *column = new QVBoxLayout;
        auto *heading = new QLabel(headings[i], this);
        heading->setObjectName(QString("labDT_%1").arg(i));
        heading->setAlignment(Qt::AlignCenter);
        column->addWidget(heading);
        m_frmDT[i] = new QFrame(this);
        m_frmDT[i]->setObjectName(QString("frmDT_%1").arg(i));
        m_frmDT[i]->setAutoFillBackground(true);
        auto *inner = new QVBoxLayout(m_frmDT[i]);
        inner->setContentsMargins(4, 4, 4, 4);
        *dates[i] = readout(m_frmDT[i], dateNames[i]);
        *times[i] = readout(m_frmDT[i], timeNames[i]);
        inner->addWidget(*dates[i]);
        inner->addWidget(*times[i]);
        column->addWidget(m_frmDT[i]);
        columns->addLayout(column);
    }
    layout->addLayout(columns);

    m_chkDST = new QCheckBox("Daylight Savings Time", this);
    m_chkDST->setObjectName("chkDST");
    layout->addWidget(m_chkDST);

    // ---- description and kind
    auto *label1 = new QLabel("Description (50 character max)", this);
    label1->setObjectName("Label1");
    layout->addWidget(label1);
    m_Description = new QLineEdit(this);
    m_Description->setObjectName("Description");
    LimitCharacters(m_Description, 50);
    m_Description->setStyleSheet(GreyText);
    m_Description->installEventFilter(this);
    layout->addWidget(m_Description);

    auto *label2 = new QLabel("EVENT TYPE", this);
    label2->setObjectName("Label2");
    layout->addWidget(label2);
    auto *kinds = new QHBoxLayout;
    m_kinds = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_eType[i] = new QRadioButton(q(m_app.EventKindNames[static_cast<std::size_t>(i)]), this);
        m_eType[i]->setObjectName(QString("eType_%1").arg(i));
        m_kinds->addButton(m_eType[i], i);
        kinds->addWidget(m_eType[i]);
    }
    // Time zone changes and drug doses come from files only; the planner
    // cannot choose them, but an existing one is shown with its kind.
    for (int i : {0, 1}) {
        m_eType[i]->setVisible(false);
        m_eType[i]->setEnabled(false);
    }
    m_eType[2]->setChecked(true);
    layout->addLayout(kinds);

    // ---- drug and time zone change panels
    m_fDrug = new QWidget(this);
    m_fDrug->setObjectName("fDrug");
    auto *drug = new QHBoxLayout(m_fDrug);
    drug->setContentsMargins(0, 0, 0, 0);
    drug->addWidget(new QLabel("Drug", m_fDrug));
    m_drugs = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_Drug[i] = new QRadioButton(DrugNames[static_cast<std::size_t>(i)], m_fDrug);
        m_Drug[i]->setObjectName(QString("Drug_%1").arg(i));
        m_drugs->addButton(m_Drug[i], i);
        drug->addWidget(m_Drug[i]);
    }
    drug->addWidget(new QLabel("Dosage", m_fDrug));
    m_DrugDose = new QLineEdit("0", m_fDrug);
    m_DrugDose->setObjectName("DrugDose");
    m_DrugDose->installEventFilter(this);
    drug->addWidget(m_DrugDose);
    m_Units = new QLabel(m_fDrug);
    m_Units->setObjectName("Units");
    m_Units->setStyleSheet("color: rgb(0,0,128)");
    drug->addWidget(m_Units);
    m_fDrug->setVisible(false);
    layout->addWidget(m_fDrug);

    m_fTZC = new QWidget(this);
    m_fTZC->setObjectName("fTZC");
    auto *tzc = new QHBoxLayout(m_fTZC);
    tzc->setContentsMargins(0, 0, 0, 0);
    tzc->addWidget(new QLabel("Change", m_fTZC));
    m_PDelta = new QLineEdit("0", m_fTZC);
    m_PDelta->setObjectName("PDelta");
    tzc->addWidget(m_PDelta);
    m_fTZC->setVisible(false);
    layout->addWidget(m_fTZC);

    // ---- location
    m_fLoc = new QGroupBox("Location", this);
    m_fLoc->setObjectName("fLoc");
    auto *loc = new QGridLayout(m_fLoc);
    m_cmdLocation = new QPushButton("Edit Location", m_fLoc);
    m_cmdLocation->setObjectName("cmdLocation");
    m_cmdLocation->setToolTip("click to change the location");
    loc->addWidget(m_cmdLocation, 0, 0);
    loc->addWidget(new QLabel("Degrees", m_fLoc), 0, 1);
    loc->addWidget(new QLabel("Minutes", m_fLoc), 0, 2);
    loc->addWidget(new QLabel("Latitude", m_fLoc), 1, 0);
    loc->addWidget(new QLabel("Longitude", m_fLoc), 2, 0);
    for (int i = 0; i < 4; ++i) {
        m_lblLat[i] = i < 3 ? readout(m_fLoc, "") : new QLabel("Lat", m_fLoc);
        m_lblLon[i] = i < 3 ? readout(m_fLoc, "") : new QLabel("Lon", m_fLoc);
        m_lblLat[i]->setObjectName(QString("lblLat_%1").arg(i));
        m_lblLon[i]->setObjectName(QString("lblLon_%1").arg(i));
        loc->addWidget(m_lblLat[i], 1, i + 1);
        loc->addWidget(m_lblLon[i], 2, i + 1);
    }
    m_lblLat[3]->setStyleSheet("color: blue");
    m_lblLon[3]->setStyleSheet("color: blue");
    auto *zuluCaption = new QLabel("Zulu Delta (hours)", m_fLoc);
    zuluCaption->setToolTip(ZuluDeltaTip);
    loc->addWidget(zuluCaption, 3, 0);
    m_lblZDelta = readout(m_fLoc, "lblZDelta");
    loc->addWidget(m_lblZDelta, 3, 1);
    m_lblEstimated = new QLabel("(estimated)", m_fLoc);
    m_lblEstimated->setObjectName("lblEstimated");
    m_lblEstimated->setStyleSheet("color: blue");
    loc->addWidget(m_lblEstimated, 3, 2, 1, 2);
    loc->addWidget(new QLabel("Location", m_fLoc), 4, 0);
    m_lblName = readout(m_fLoc, "lblName");
    loc->addWidget(m_lblName, 4, 1, 1, 4);
    layout->addWidget(m_fLoc);

    // ---- buttons
    auto *buttons = new QHBoxLayout;
    m_cmdEventOK = new QPushButton("OK", this);
    m_cmdEventOK->setObjectName("cmdEventOK");
    m_cmdEventCancel = new QPushButton("Cancel", this);
    m_cmdEventCancel->setObjectName("cmdEventCancel");
    // No button is the dialog's default: Enter presses the focused button
    // only (keyPressEvent), and in the fields it moves on as each field says.
    for (QPushButton *b : {m_cmdEventOK, m_cmdEventCancel, m_cmdLocation}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(m_cmdEventOK);
    buttons->addWidget(m_cmdEventCancel);
    auto *scrolled = new platform::ScrollingPart(fields, Qt::Vertical, this);
    scrolled->setObjectName("fieldsPart");
    outer->addWidget(scrolled);
    outer->addLayout(buttons);

    connect(m_cmdEventOK, &QPushButton::clicked, this, [this] { cmdEventOK_Click(); });
    connect(m_cmdEventCancel, &QPushButton::clicked, this, [this] { cmdEventCancel_Click(); });
    connect(m_cmdLocation, &QPushButton::clicked, this, [this] { cmdLocation_Click(); });
    connect(m_cboAdjust, &QComboBox::activated, this, [this](int i) { cboAdjust_Click(i); });
    connect(m_EventTime, &QComboBox::activated, this, [this](int) {
        if (pickedFromList(m_EventTime))
            EventTime_Click();
    });
    connect(m_EventDate, &QComboBox::activated, this, [this](int) {
        if (pickedFromList(m_EventDate))
            EventDate_Click();
    });
    connect(m_chkDST, &QCheckBox::clicked, this, [this] { chkDST_Click(); });
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int i) { eType_Click(i); });
    connect(m_drugs, &QButtonGroup::idClicked, this, [this](int i) { Drug_Click(i); });
}

EventForm::~EventForm()
{
    // Tearing the dialog down moves the focus out of its boxes, which then
    // report the text as finished; none of the dialog's handlers may run on
    // a dialog half destroyed.
    for (QObject *watched :
         {static_cast<QObject *>(m_EventDate), static_cast<QObject *>(m_EventTime),
          static_cast<QObject *>(m_Description), static_cast<QObject *>(m_DrugDose)})
        watched->removeEventFilter(this);
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
}

bool EventForm::showModal(AppState &app, const std::string &caption, int tableDisplay,
                          QWidget *parent)
{
    EventForm dialog(app, tableDisplay, parent);
    dialog.setWindowTitle(q(caption));
    dialog.exec();
    return dialog.Canceled;
}

void EventForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!Activated)
        Form_Activate();
    // The frame's top a quarter of the way down the screen, the frame
    // centred across it; higher on a screen too short for the whole frame
    // there, and the fields scroll where even the whole screen is short.
    platform::FitOnScreen(*this, TopAt::QuarterDown);
}

EventTimes::Clock EventForm::clock() const
{
    EventTimes::Clock c;
    c.StartDate = m_app.ActiveHeader.StartDate;
    c.Days = m_app.ActiveHeader.Days;
    c.H = Schedule::ZuluHours(m_app.ActiveHeader.ZuluDelta);
    c.E = Schedule::ZuluHours(m_app.CurrentEvent.ZuluDelta);
    c.BaseDST = m_baseDST;
    c.EventDST = m_chkDST->isChecked();
    return c;
}

void EventForm::Form_Activate()
{
    if (Activated)
        return;
    EventRecord &cur = m_app.CurrentEvent;
    Changed = false;
    AdjustMode = m_tableDisplay >= 0 ? EventTimes::EntryFor(m_tableDisplay)
                                     : EventTimes::EntryFor(m_app.TimeBase);
    m_baseDST = (m_app.ActiveStatus.valueAt(FirstMinute) & Flag::DST) != 0;
    m_chkDST->setChecked(cur.EventType < 0);
    m_saved = cur;

    const int kind = std::abs(static_cast<int>(cur.EventType));
    if (kind >= 0 && kind <= 3 && kind != EventKind::Critical) {
        m_eType[static_cast<std::size_t>(kind)]->setChecked(true);
        eType_Click(kind);
    }
    SetDateList();
    ShowOptions();

    const std::string description = RTrim(cur.Description.text());
    m_shownDescription = description;
    if (!Trim(description).empty()) {
        m_Description->setText(q(description));
        // What OK compares with is what the box shows: the same text.
        m_shownDescription = s(m_Description->text());
        m_Description->setStyleSheet(BlackText);
    } else {
        m_Description->setText(Prompt);
        m_Description->setStyleSheet(GreyText);
    }

    // The dialog's place starts as the event's own: whatever an earlier
    // lookup left in the record is no part of it.
    LocationRecord &place = m_app.CurrentLocation;
    place = LocationRecord{};
    place.Lat = cur.Lat;
    place.Lon = cur.Lon;
    place.ZuluDelta = cur.ZuluDelta;
    place.Code = EventPlaceCode(m_app, cur, m_app.FromConverter);
    m_lblName->setText(q(PublicStuff::GetLocationName(m_app)));
    cur.ZuluDelta = Schedule::ZuluHours(place.ZuluDelta);

    ShowEventDateTimes();
    ShowLatLon();
    m_cboAdjust->setCurrentIndex(AdjustMode);
    highlightEntryPanel();
    Activated = true;
}

void EventForm::highlightEntryPanel()
{
    for (int i = 0; i < 3; ++i) {
        QPalette p = palette();
        if (i == AdjustMode)
            p.setColor(QPalette::Window, QColor(221, 221, 221));
        m_frmDT[static_cast<std::size_t>(i)]->setPalette(p);
    }
}

void EventForm::eType_Click(int index)
{
    m_app.CurrentEvent.EventType = static_cast<std::int16_t>(index);
    m_cmdLocation->setEnabled(index == EventKind::Waypoint);
    m_chkDST->setEnabled(m_cmdLocation->isEnabled());
    if (index == EventKind::Critical)
        GetCriticalLocation();
}

void EventForm::ShowOptions()
{
    const EventRecord &saved = m_saved;
    m_fTZC->setVisible(false);
    m_fDrug->setVisible(false);
    if (m_eType[0]->isChecked()) {
        m_fTZC->setVisible(true);
        // An existing change is shown, so that it confirms unchanged.
        m_PDelta->setText(q(GeneralText(saved.ZuluDelta)));
    }
    if (m_eType[1]->isChecked()) {
        m_fDrug->setVisible(true);
        const int drug = DrugIndex(saved.DrugText.text());
        if (drug >= 0) {
            m_Drug[static_cast<std::size_t>(drug)]->setChecked(true);
            Drug_Click(drug);
        }
        m_DrugDose->setText(q(GeneralText(saved.Dose)));
    }
    m_cmdLocation->setEnabled(m_eType[3]->isChecked());
    m_chkDST->setEnabled(m_cmdLocation->isEnabled());
    m_Description->selectAll();
    m_Description->setFocus();
}

void EventForm::clearPrompt()
{
    if (m_Description->text() == Prompt) {
        m_Description->clear();
        m_Description->setStyleSheet(BlackText);
    }
}

bool EventForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Description) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_eType[2]->setFocus();
                clearPrompt();
                return true;
            }
            clearPrompt();
        } else if (event->type() == QEvent::MouseButtonPress) {
            clearPrompt();
        }
    } else if (watched == m_EventTime) {
        if (event->type() == QEvent::FocusIn && fieldChange(event)) {
            EventTime_GotFocus();
        } else if (event->type() == QEvent::FocusOut && fieldChange(event)) {
            EventTime_LostFocus(static_cast<QFocusEvent *>(event)->reason());
        } else if (isEnter(event)) {
            EventTime_Click();
            return true;
        }
    } else if (watched == m_EventDate) {
        if (event->type() == QEvent::FocusOut && fieldChange(event)) {
            EventDate_LostFocus(static_cast<QFocusEvent *>(event)->reason());
        } else if (isEnter(event)) {
            // Enter confirms the typed date; it is no pick from the list.
            EventDate_Enter();
            return true;
        }
    } else if (watched == m_DrugDose && event->type() == QEvent::FocusIn) {
        m_DrugDose->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

void EventForm::GetCriticalLocation()
{
    if (m_EventTime->currentText().isEmpty() || m_EventDate->currentText().isEmpty())
        return;
    if (const std::optional<std::int32_t> m = EventTextToEp())
        placeOnTrack(*m);
}

void EventForm::placeOnTrack(std::int32_t m)
{
    EventRecord &cur = m_app.CurrentEvent;
    LocationRecord &place = m_app.CurrentLocation;
    EventRules::TrackPosition(m_app, m, place.Lat, place.Lon);
    place.Code = std::string();
    PublicStuff::GetLocationName(m_app);
    cur.MinuteIndex = m;
    // Moved along the track, the event leaves the place its code named.
    PlaceEventAt(cur, place.Lat, place.Lon);
    cur.ZuluDelta = place.ZuluDelta;
    ShowLatLon();
    place.Code = std::string();
    m_lblName->setText(q(PublicStuff::GetLocationName(m_app)));
}

void EventForm::cmdLocation_Click()
{
    EventRecord &cur = m_app.CurrentEvent;
    // The location dialog starts from the event's own place as the tables
    // name it now: not from the place a lookup of this dialog left (the
    // track's, say).
    LocationRecord own;
    LookUpEventPlace(m_app, cur, m_app.FromConverter, own);
    LocationRecord &place = m_app.CurrentLocation;
    place.Lat = cur.Lat;
    place.Lon = cur.Lon;
    place.ZuluDelta = cur.ZuluDelta;
    place.Code = own.Code;
    place.Name = own.Name;
    {
        frmLocation location(m_app, this);
        location.UseDefaultLocation = false;
        location.exec();
    }
    PlaceEventAt(cur, place.Lat, place.Lon);
    cur.ZuluDelta = place.ZuluDelta;
    cur.LocCode = place.Code.text();
    ShowLatLon();
    // A local time depends on the event's zone: the entry is read again.
    EventTextToEp();
    ShowEventDateTimes();
    m_lblName->setText(q(PublicStuff::GetLocationName(m_app)));
    m_Description->setText(m_lblName->text());
    m_shownDescription = s(m_lblName->text());
}

void EventForm::ShowLatLon()
{
    EventRecord &cur = m_app.CurrentEvent;
    m_lblZDelta->clear();
    std::string deg, min, hemi;
    PublicStuff::DegreesToDM(cur.Lat, true, deg, min, hemi);
    m_lblLat[0]->setText(q(deg));
    m_lblLat[1]->setText(q(min));
    m_lblLat[2]->setText(cur.Lat >= 0 ? "N" : "S");
    m_lblLat[3]->setText(q(FormatNumber(cur.Lat, "0.000")));
    PublicStuff::DegreesToDM(cur.Lon, false, deg, min, hemi);
    m_lblLon[0]->setText(q(deg));
    m_lblLon[1]->setText(q(min));
    m_lblLon[2]->setText(cur.Lon >= 0 ? "E" : "W");
    m_lblLon[3]->setText(q(FormatNumber(cur.Lon, "0.000")));

    const bool unknown = m_lblName->text().contains("unknown", Qt::CaseInsensitive);
    const bool estimated =
        EventRules::SettleZuluDelta(cur, m_app.ActiveHeader, m_app.ActiveEvents, unknown);
    m_lblEstimated->setVisible(estimated);
    m_lblZDelta->setText(q(GeneralText(cur.ZuluDelta)));
}

void EventForm::SetDateList()
{
    const EventTimes::Clock c = clock();
    m_EventDate->blockSignals(true);
    m_EventDate->clear();
    for (const std::string &d : EventTimes::DateList(c, AdjustMode))
        m_EventDate->addItem(q(d));
    m_EventDate->setCurrentIndex(-1);
    m_EventDate->setEditText(QString());
    m_EventDate->blockSignals(false);
    SetTimeList();
}

void EventForm::SetTimeList()
{
    const EventTimes::Clock c = clock();
    m_EventTime->blockSignals(true);
    m_EventTime->clear();
    for (const std::string &t : EventTimes::TimeList(c, AdjustMode))
        m_EventTime->addItem(q(t));
    m_EventTime->setCurrentIndex(-1);
    m_EventTime->setEditText(QString());
    m_EventTime->blockSignals(false);
}

void EventForm::setEntryTexts(const EventTimes::Readouts &r)
{
    m_EventDate->setEditText(q(r.date(AdjustMode)));
    m_EventTime->setEditText(q(r.time(AdjustMode)));
    m_timeTag = m_EventTime->currentText();
    m_dateTag = m_EventDate->currentText();
}

std::optional<std::int32_t> EventForm::EventTextToEp()
{
    EventRecord &cur = m_app.CurrentEvent;
    const EventTimes::Clock c = clock();
    const EventTimes::Conversion conv = EventTimes::EntryToMinute(
        c, AdjustMode, s(m_EventDate->currentText()), s(m_EventTime->currentText()));
    m_entryRefused = false;
    switch (conv.reading) {
    case EventTimes::Reading::Empty:
    case EventTimes::Reading::NoDigit:
    case EventTimes::Reading::Unreadable:
        // The event keeps its minute, and the texts stay as typed: put back
        // quietly, the event's old time would be taken by the next OK as if
        // the planner had chosen it. A blank box is no exception, or OK would
        // store the old minute with a time typed beside it ignored. The
        // caller says what is wrong.
        m_entryRefused = true;
        m_refusedDate = conv.dateUnreadable;
        return std::nullopt;
    case EventTimes::Reading::Converted:
        break;
    }
    bool late = false;
    const std::int32_t m = EventTimes::HoldInside(c, conv.minute, late);
    if (late)
        m_app.ui.beep();
    m_timeTag = m_EventTime->currentText();
    m_dateTag = m_EventDate->currentText();
    cur.MinuteIndex = m;
    if (m != conv.minute)
        setEntryTexts(EventTimes::MinuteReadouts(c, m));
    if (m_chkDST->isChecked() && isWaypoint(cur) && m_app.ActiveStatus.contains(m))
        m_app.ActiveStatus[m] = static_cast<std::int16_t>(m_app.ActiveStatus[m] | Flag::DST);
    return m;
}

void EventForm::ChangeDT()
{
    if (m_inDateTime)
        return;
    m_inDateTime = true;
    const std::optional<std::int32_t> m = EventTextToEp();
    if (m) {
        if (!isWaypoint(m_app.CurrentEvent))
            placeOnTrack(*m);
        ShowEventDateTimes();
    }
    m_inDateTime = false;
}

void EventForm::ShowEventDateTimes()
{
    EventRecord &cur = m_app.CurrentEvent;
    const EventTimes::Clock c = clock();
    bool late = false;
    const std::int32_t m = EventTimes::HoldInside(c, cur.MinuteIndex, late);
    if (late)
        m_app.ui.beep();
    cur.MinuteIndex = m;
    const EventTimes::Instants at = EventTimes::MinuteInstants(c, m);
    m_app.BaseDateTime = at.Base;
    m_app.ZuluDateTime = at.Zulu;
    m_app.LocalDateTime = at.Local;
    m_app.DateZuluDelta = c.H;
    if (m_chkDST->isChecked() && isWaypoint(cur) && m_app.ActiveStatus.contains(m))
        m_app.ActiveStatus[m] = static_cast<std::int16_t>(m_app.ActiveStatus[m] | Flag::DST);
    // Other windows' timers and repaints run here; the planner's input
    // waits. The readouts are mostly refreshed inside a click that took the
    // focus from an entry box, and that click's release must not reach its
    // button (OK, say) before the press does, or the click is lost.
    m_app.ui.processEventsExceptInput();

    const EventTimes::Readouts r = EventTimes::MinuteReadouts(c, m);
    m_bDate->setText(q(r.bDate));
    m_bTime->setText(q(r.bTime));
    m_lDate->setText(q(r.lDate));
    m_lTime->setText(q(r.lTime));
    m_zDate->setText(q(r.zDate));
    m_zTime->setText(q(r.zTime));
    if (!Activated)
        setEntryTexts(r);
}

void EventForm::cboAdjust_Click(int index)
{
    if (!Activated || index < 0 || index > 2)
        return;
    AdjustMode = index;
    // The entry shows the event's own date and time on the new clock: a
    // refused text is gone.
    m_entryRefused = false;
    highlightEntryPanel();
    SetDateList();
    const QLabel *dates[] = {m_bDate, m_lDate, m_zDate};
    const QLabel *times[] = {m_bTime, m_lTime, m_zTime};
    m_EventDate->setEditText(dates[index]->text());
    m_EventTime->setEditText(times[index]->text());
    m_timeTag = m_EventTime->currentText();
    m_dateTag = m_EventDate->currentText();
}

void EventForm::EventTime_GotFocus()
{
    m_EventTime->lineEdit()->selectAll();
    m_timeTag = m_EventTime->currentText();
}

void EventForm::EventTime_Click()
{
    if (m_inDateTime)
        return;
    m_inDateTime = true;
    const bool valid = PublicStuff::ValidTime(m_app, s(m_EventTime->currentText()));
    m_inDateTime = false;
    if (!valid) {
        m_EventTime->setFocus();
        m_EventTime->lineEdit()->selectAll();
        return;
    }
    m_timeTag = m_EventTime->currentText();
    ChangeDT();
    if (m_entryRefused)
        refuseEntry();
}

void EventForm::EventTime_LostFocus(Qt::FocusReason reason)
{
    if (m_EventTime->currentText() == m_timeTag && !m_entryRefused)
        return;
    ChangeDT();
    if (m_entryRefused)
        refusedEntryLeft(m_EventTime, reason);
}

void EventForm::EventDate_Click()
{
    if (m_inDateTime)
        return;
    if ((AdjustMode == EventTimes::Base || AdjustMode == EventTimes::Local) &&
        m_chkDST->isChecked())
        m_EventDate->setEditText(m_EventDate->currentText() + "+");
    ChangeDT();
    if (m_entryRefused)
        refuseEntry();
}

void EventForm::EventDate_LostFocus(Qt::FocusReason reason)
{
    ChangeDT();
    if (m_entryRefused)
        refusedEntryLeft(m_EventDate, reason);
}

void EventForm::EventDate_Enter()
{
    ChangeDT();
    if (m_entryRefused)
        refuseEntry();
}

bool EventForm::convertPendingEntry()
{
    if (!m_entryRefused && m_EventDate->currentText() == m_dateTag &&
        m_EventTime->currentText() == m_timeTag)
        return true;
    ChangeDT();
    return !m_entryRefused;
}

void EventForm::refuseEntry()
{
    QComboBox *box = m_refusedDate ? m_EventDate : m_EventTime;
    const std::string text = s(box->currentText());
    if (const std::optional<EventRules::Refusal> blank =
            EventRules::BlankEntry(s(m_EventDate->currentText()), s(m_EventTime->currentText()))) {
        m_app.ui.message(blank->text, blank->title, platform::Buttons::OK, blank->icon);
    } else if (m_refusedDate) {
        m_app.ui.beep();
        m_app.ui.message(text + " is NOT a valid date", "QUAV", platform::Buttons::OK);
    } else if (PublicStuff::ValidTime(m_app, text)) {
        // A time of the right form that still does not read with the date.
        PublicStuff::RefuseTime(m_app, text);
    }
    box->setFocus(Qt::OtherFocusReason);
    box->lineEdit()->selectAll();
}

void EventForm::refusedEntryLeft(QComboBox *box, Qt::FocusReason reason)
{
    // Only the box whose text does not read answers for it.
    if (box == (m_refusedDate ? m_EventDate : m_EventTime))
        RefusedBoxLeft(m_app.ui, box, reason);
}

void EventForm::chkDST_Click()
{
    if (!Activated || m_inDateTime)
        return;
    m_inDateTime = true;
    const EventTimes::EntryTexts before{s(m_EventDate->currentText()),
                                        s(m_EventTime->currentText())};
    SetDateList();
    const bool checked = m_chkDST->isChecked();
    const EventTimes::EntryTexts after =
        EventTimes::ShiftForDaylightSaving(clock(), AdjustMode, before, checked);
    m_EventDate->setEditText(q(after.date));
    m_EventTime->setEditText(q(after.time));
    m_timeTag = m_EventTime->currentText();
    m_dateTag = m_EventDate->currentText();

    // Only a waypoint carries daylight-saving time; the schedule rewrites
    // its marks from the waypoints.
    EventRecord &cur = m_app.CurrentEvent;
    if (isWaypoint(cur) && m_app.ActiveStatus.contains(cur.MinuteIndex)) {
        std::int16_t &word = m_app.ActiveStatus[cur.MinuteIndex];
        word = static_cast<std::int16_t>(checked ? (word | Flag::DST) : (word & ~Flag::DST));
    }
    ShowEventDateTimes();
    m_inDateTime = false;
}

void EventForm::Drug_Click(int index)
{
    if (index >= 0 && index < static_cast<int>(DrugUnits.size()))
        m_Units->setText(DrugUnits[static_cast<std::size_t>(index)]);
}

int EventForm::selectedKind() const
{
    for (int i = 0; i < 4; ++i)
        if (m_eType[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return -1;
}

int EventForm::selectedDrug() const
{
    for (int i = 0; i < 4; ++i)
        if (m_Drug[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return -1;
}

void EventForm::cmdEventOK_Click()
{
    // A typed date or time not yet taken (OK reached without leaving the
    // box, or refused before) is taken now, by the same rules; one that does
    // not read is refused in words and stays for mending.
    if (!convertPendingEntry()) {
        refuseEntry();
        return;
    }
    EventRecord &cur = m_app.CurrentEvent;
    EventRules::OkInput in;
    in.dateText = s(m_EventDate->currentText());
    in.timeText = s(m_EventTime->currentText());
    // A letter typed with a separate accent is the accented letter.
    in.description = ComposeText(s(m_Description->text()));
    in.shownDescription = m_shownDescription;
    in.prompt = Prompt;
    in.kind = selectedKind();
    in.editing = m_app.EditingEvent != VbFalse;
    in.drug = selectedDrug();
    in.doseText = s(m_DrugDose->text());
    in.changeText = s(m_PDelta->text());
    in.minute = cur.MinuteIndex;

    const std::vector<EventRules::Refusal> refusals =
        EventRules::CheckOk(in, m_app.ActiveEvents, m_app.ActiveHeader.EventCount);
    for (const EventRules::Refusal &r : refusals) {
        if (r.beep)
            m_app.ui.beep();
        m_app.ui.message(r.text, r.title, platform::Buttons::OK, r.icon);
    }
    if (!refusals.empty()) {
        if (QWidget *w = findChild<QWidget *>(q(refusals.front().focus)))
            w->setFocus();
        return;
    }

    cur.Description = in.description;
    cur.EventType = static_cast<std::int16_t>(in.kind);
    if (in.kind == EventKind::Waypoint && m_chkDST->isChecked())
        cur.EventType = -EventKind::Waypoint;
    if (in.kind == EventKind::DrugAdministration) {
        // An unchanged choice keeps the stored field as it was, so that the
        // event confirms unchanged.
        if (in.drug != DrugIndex(m_saved.DrugText.text()))
            cur.DrugText = std::to_string(in.drug);
        else
            cur.DrugText = m_saved.DrugText;
        cur.Dose = in.doseText == GeneralText(m_saved.Dose) ? m_saved.Dose
                                                            : static_cast<float>(Val(in.doseText));
    }
    if (in.kind == EventKind::TimeZoneChange)
        cur.ZuluDelta = in.changeText == GeneralText(m_saved.ZuluDelta)
                            ? m_saved.ZuluDelta
                            : static_cast<float>(Val(in.changeText));
    Canceled = false;
    Activated = false;
    const EventRecord &was = m_saved;
    Changed = !(cur.Description == was.Description) || cur.Dose != was.Dose ||
              !(cur.DrugText == was.DrugText) || cur.MinuteIndex != was.MinuteIndex ||
              cur.EventType != was.EventType || cur.Lat != was.Lat || cur.Lon != was.Lon ||
              cur.ZuluDelta != was.ZuluDelta;
    m_app.EventsChanged = vbBool(Changed);
    Canceled = !Changed;
    QDialog::accept();
}

void EventForm::cmdEventCancel_Click()
{
    Activated = false;
    Canceled = true;
    QDialog::reject();
}

void EventForm::keyPressEvent(QKeyEvent *event)
{
    if (EnterPressesFocusedButton(this, event))
        return;
    QDialog::keyPressEvent(event);
}

void EventForm::reject()
{
    cmdEventCancel_Click();
}

} // namespace quav
