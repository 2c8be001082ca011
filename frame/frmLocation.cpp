#include "frame/frmLocation.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Locations.h"
#include "core/TextOrder.h"
#include "core/Utf8Text.h"
#include "frame/EnterPressesFocusedButton.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/RefusedBoxLeft.h"
#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quav {

namespace {

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

std::string s(const QString &text)
{
    return text.toStdString();
}

// Whether a text reads as a number as a whole: blanks around, a sign, digits
// with at most one decimal point, an optional exponent.
bool isNumeric(const std::string &text)
{
    const std::string t = Trim(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        bool expDigits = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            expDigits = true;
        if (!expDigits)
            return false;
    }
    return i == t.size();
}

// One list item: the name cut to 28 columns, the 4-column code, one more
// column (a base's 33rd name character, blank otherwise).
std::string listItem(const LocationRecord &row, bool bases)
{
    // Columns are characters, not bytes: a name may hold letters of more
    // than one byte.
    const std::string name = bases ? Trim(row.Name.raw()) : RTrim(row.Name.raw());
    std::string col33 = " ";
    if (bases && CharacterCount(name) >= 33)
        col33 = std::string(LeftCharacters(name, 33).substr(LeftCharacters(name, 32).size()));
    std::string item(LeftCharacters(name, 28));
    item.append(28 - CharacterCount(item), ' ');
    std::string code = row.Code.raw();
    std::replace(code.begin(), code.end(), '\0', ' ');
    return item + code + col33;
}

} // namespace

frmLocation::frmLocation(AppState &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName("frmLocation");
    help::SetTopic(this, help::Locations);
    setWindowTitle("Select Location");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    auto makeBox = [this](const char *name, int maxLength) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        box->setMaximumWidth(80);
        box->installEventFilter(this);
        return box;
    };

    grid->addWidget(new QLabel("Degrees", this), 0, 1);
    grid->addWidget(new QLabel("Minutes", this), 0, 2);
    grid->addWidget(new QLabel("Latitude", this), 1, 0);
    grid->addWidget(new QLabel("Longitude", this), 2, 0);

    m_tLat[0] = makeBox("tLat_0", 6);
    m_tLat[1] = makeBox("tLat_1", 0);
    m_tLon[0] = makeBox("tLon_0", 7);
    m_tLon[1] = makeBox("tLon_1", 0);
    grid->addWidget(m_tLat[0], 1, 1);
    grid->addWidget(m_tLat[1], 1, 2);
    grid->addWidget(m_tLon[0], 2, 1);
    grid->addWidget(m_tLon[1], 2, 2);

    m_NS = new QComboBox(this);
    m_NS->setObjectName("NS");
    m_NS->addItems({"N", "S"});
    m_NS->installEventFilter(this);
    m_EW = new QComboBox(this);
    m_EW->setObjectName("EW");
    m_EW->addItems({"W", "E"});
    m_EW->installEventFilter(this);
    grid->addWidget(m_NS, 1, 3);
    grid->addWidget(m_EW, 2, 3);

    m_lblLat = new QLabel(this);
    m_lblLat->setObjectName("lblLat");
    m_lblLon = new QLabel(this);
    m_lblLon->setObjectName("lblLon");
    m_lblLat->setMinimumWidth(70);
    grid->addWidget(m_lblLat, 1, 4);
    grid->addWidget(m_lblLon, 2, 4);

    auto *zuluLabel = new QLabel("Zulu Delta (hours)", this);
    zuluLabel->setToolTip(ZuluDeltaTip);
    m_tZuluDelta = makeBox("tZuluDelta", 0);
    m_tZuluDelta->setToolTip(ZuluDeltaTip);
    grid->addWidget(zuluLabel, 3, 0, 1, 2);
    grid->addWidget(m_tZuluDelta, 3, 2);

    auto *database = new QGroupBox("Location Database", this);
    auto *dbLayout = new QVBoxLayout(database);
    auto *choice = new QHBoxLayout;
    m_LocList[0] = new QRadioButton("Cities", database);
    m_LocList[0]->setObjectName("LocList_0");
    m_LocList[1] = new QRadioButton("Bases", database);
    m_LocList[1]->setObjectName("LocList_1");
    choice->addWidget(m_LocList[0]);
    choice->addWidget(m_LocList[1]);
    choice->addStretch();
    dbLayout->addLayout(choice);
    m_LLList = new QComboBox(database);
    m_LLList->setObjectName("LLList");
    m_LLList->setEditable(true);
    m_LLList->setInsertPolicy(QComboBox::NoInsert);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(8.25);
    m_LLList->setFont(fixed);
    m_LLList->setMinimumContentsLength(33);
    m_LLList->installEventFilter(this);
    m_LLList->lineEdit()->installEventFilter(this);
    dbLayout->addWidget(m_LLList);
    layout->addWidget(database);

    m_LocDefault = new QCheckBox("Use as the default location", this);
    m_LocDefault->setObjectName("LocDefault");
    layout->addWidget(m_LocDefault);

    auto *buttons = new QHBoxLayout;
    m_cmdOK = new QPushButton("OK", this);
    m_cmdOK->setObjectName("cmdOK");
    m_cmdCancel = new QPushButton("Cancel", this);
    m_cmdCancel->setObjectName("cmdCancel");
    m_cmdDefault = new QPushButton("Default", this);
    m_cmdDefault->setObjectName("cmdDefault");
    for (QPushButton *b : {m_cmdOK, m_cmdCancel, m_cmdDefault}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    for (int i = 0; i < 2; ++i) {
        connect(m_tLat[i], &QLineEdit::textChanged, this, [this, i] { positionEdited(true, i); });
        connect(m_tLon[i], &QLineEdit::textChanged, this, [this, i] { positionEdited(false, i); });
        connect(m_LocList[i], &QRadioButton::clicked, this, [this, i] { fillList(i); });
    }
    connect(m_NS, &QComboBox::currentIndexChanged, this, [this] { hemisphereChosen(true); });
    connect(m_EW, &QComboBox::currentIndexChanged, this, [this] { hemisphereChosen(false); });
    connect(m_LLList, &QComboBox::activated, this, [this] { LLList_Click(); });
    connect(m_LLList->lineEdit(), &QLineEdit::textEdited, this, &frmLocation::listTextEdited);
    connect(m_tZuluDelta, &QLineEdit::textEdited, this, &frmLocation::zuluDeltaEdited);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmLocation::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmLocation::cmdCancel_Click);
    connect(m_cmdDefault, &QPushButton::clicked, this, &frmLocation::cmdDefault_Click);
}

void frmLocation::setVisible(bool visible)
{
    // Everything the dialog shows is set up while it is still hidden: the
    // activation fills the list and lets pending events run, and done inside
    // the showing it raced the window's first size against the list's
    // growing content (the window could appear blank or at its unfilled
    // size). The window then appears once, at the size of its content.
    if (visible && !isVisible()) {
        if (!m_ready)
            activate();
        if (!m_placed) {
            m_placed = true;
            // A third of the way down the screen, centred across it.
            platform::FitOnScreen(*this, TopAt::ThirdDown);
        }
    }
    QDialog::setVisible(visible);
}

void frmLocation::activate()
{
    Canceled = false;
    m_LocDefault->setChecked(false);
    m_saved = m_app.CurrentLocation;

    const std::string code = Trim(m_app.CurrentLocation.Code.text());
    m_app.CurrentLocation.Code = code;
    // A base's code has four characters (a letter may take more than a byte).
    const int choice = CharacterCount(code) == 4 ? 1 : 0;
    m_LocList[choice]->setChecked(true);
    fillList(choice);

    if (UseDefaultLocation) {
        m_app.CurrentLocation.Lat = m_app.DefaultLocation.Lat;
        m_app.CurrentLocation.Lon = m_app.DefaultLocation.Lon;
        m_app.CurrentLocation.ZuluDelta = m_app.DefaultLocation.ZuluDelta;
    }
    m_zoneSource = ZoneSource::Record;
    ShowLatLon();
    // The zulu delta the record holds stands unless a place is found.
    m_tZuluDelta->setEnabled(true);
    FindLocation();
    m_ready = true;
    m_cmdOK->setEnabled(true);
    m_LLList->setFocus();
}

void frmLocation::FindLocation()
{
    lookUp(Lookup::Settled);
}

void frmLocation::lookUp(Lookup lookup)
{
    const std::string text = PublicStuff::GetLocationName(m_app);
    // A position no table knows needs its zulu delta typed. A zone the user
    // typed stays there until another is typed, a known place is chosen or
    // the position is left at a known place; the zone of the record the
    // dialog opened with (or of the default location) stands until the
    // position is moved; otherwise the zone is proposed from the longitude
    // now in the boxes.
    const bool unknown = ToLower(text).find("unknown") != std::string::npos ||
                         Trim(m_app.CurrentLocation.Name.text()).empty();
    if (unknown) {
        if (m_zoneSource == ZoneSource::Typed)
            m_tZuluDelta->setText(m_typedZone);
        else if (m_zoneSource == ZoneSource::Position || m_tZuluDelta->text().isEmpty())
            m_tZuluDelta->setText(q(PublicStuff::ProposedZoneText(m_app.CurrentLocation.Lon)));
        m_tZuluDelta->setEnabled(true);
    } else {
        // A known place that the keys only pass through on the way to
        // another position (42 02 on the way to 42 20) shows its own zone,
        // but a typed zone comes back once the position moves on: only the
        // place the position is left at replaces it.
        if (lookup == Lookup::Settled || m_zoneSource != ZoneSource::Typed)
            m_zoneSource = ZoneSource::Record;
        // A place the tables know brings its own delta, which the lookup
        // has put in the record; OK takes the box, so the box shows it
        // rather than the delta of the place before.
        showZuluDelta();
        m_tZuluDelta->setEnabled(false);
    }
    m_LLList->setEditText(q(text));
}

void frmLocation::showZuluDelta()
{
    m_tZuluDelta->setText(q(PublicStuff::ZoneText(m_app.CurrentLocation.ZuluDelta)));
}

void frmLocation::ShowLatLon()
{
    m_ready = false;
    std::string deg, min, hemi;
    const LocationRecord &loc = m_app.CurrentLocation;

    // The hemisphere follows the sign bit: a typed 0 degrees and 0 minutes
    // in the west or south is -0 and keeps the letter the planner chose,
    // so that the minutes typed next fall on the same side.
    PublicStuff::DegreesToDM(loc.Lat, true, deg, min, hemi);
    m_tLat[0]->setText(q(deg));
    m_tLat[1]->setText(q(min));
    m_NS->setCurrentIndex(std::signbit(loc.Lat) ? 1 : 0);
    m_lblLat->setText(q(FormatNumber(loc.Lat, "0.000")));

    PublicStuff::DegreesToDM(loc.Lon, false, deg, min, hemi);
    m_tLon[0]->setText(q(deg));
    m_tLon[1]->setText(q(min));
    m_EW->setCurrentIndex(std::signbit(loc.Lon) ? 0 : 1);
    m_lblLon->setText(q(FormatNumber(loc.Lon, "0.000")));

    // Looked up before the delta is shown: a place the tables know shows
    // its own delta, not the one the record brought along.
    m_LLList->setEditText(q(PublicStuff::GetLocationName(m_app)));
    showZuluDelta();
    m_ready = true;
}

bool frmLocation::CheckLatLon()
{
    const struct
    {
        QLineEdit *box;
        double limit;
    } checks[] = {{m_tLat[0], 90},
                  {m_tLat[1], 59.9999},
                  {m_tLon[0], 180},
                  {m_tLon[1], 59.9999},
                  {m_tZuluDelta, 14}};
    for (const auto &c : checks) {
        if (std::fabs(Val(s(c.box->text()))) > c.limit) {
            c.box->setFocus();
            return false;
        }
    }
    return true;
}

void frmLocation::fillList(int index)
{
    const bool bases = index == 1;
    m_app.LocListChoice = static_cast<std::int16_t>(index);
    m_LLList->clear();
    m_LLList->setEditText(QString());
    m_LLList->addItem(QString());
    m_LLList->setCurrentIndex(0);
    LLList_Click();

    m_busy = true;
    const std::vector<LocationRecord> &table = bases ? m_app.BaseTable : m_app.CityTable;
    QStringList items;
    for (const LocationRecord &row : table)
        items << q(listItem(row, bases));
    // The list is kept sorted without regard to letter case, an accented
    // letter beside its base letter, in the same order on every host; the
    // empty item stays first.
    SortInTextOrder(items, [](const QString &item) { return s(item); });
    m_LLList->addItems(items);

    m_LLList->setCurrentIndex(-1);
    LLList_Click();
    m_lblLat->clear();
    m_lblLon->clear();
    m_LLList->setEditText(QString());
    m_cmdOK->setEnabled(false);
    m_busy = false;
}

void frmLocation::clearPositionBoxes()
{
    const bool wasReady = m_ready;
    m_ready = false;
    for (QLineEdit *box : {m_tLat[0], m_tLat[1], m_tLon[0], m_tLon[1]})
        box->clear();
    m_ready = wasReady;
}

void frmLocation::LLList_Click()
{
    const int index = m_LLList->currentIndex();
    if (index < 0) {
        if (m_busy) {
            clearPositionBoxes();
            m_tZuluDelta->clear();
            m_lblLat->clear();
            m_lblLon->clear();
        }
        return;
    }

    const bool wasBusy = m_busy;
    m_busy = true;
    m_zoneSource = ZoneSource::Record;
    const std::string item = s(m_LLList->itemText(index));
    const bool bases = m_LocList[1]->isChecked();
    const std::vector<LocationRecord> &table = bases ? m_app.BaseTable : m_app.CityTable;
    for (const LocationRecord &row : table) {
        const std::string name = Trim(row.Name.text());
        // An unnamed row would match every item, the empty one included.
        if (name.empty() || item.find(name) == std::string::npos)
            continue;
        m_app.CurrentLocation.Name = name;
        m_app.CurrentLocation.Code = Trim(row.Code.text());
        m_app.CurrentLocation.Lat = row.Lat;
        m_app.CurrentLocation.Lon = row.Lon;
        m_app.CurrentLocation.ZuluDelta = row.ZuluDelta;
        break;
    }
    m_tZuluDelta->setEnabled(false);
    const bool wasReady = m_ready;
    ShowLatLon();
    m_ready = wasReady;
    m_cmdOK->setEnabled(true);
    m_app.ui.processEvents();
    m_busy = wasBusy;
}

void frmLocation::positionEdited(bool latitude, int box)
{
    if (!m_ready || m_busy)
        return;
    QLineEdit *const *boxes = latitude ? m_tLat : m_tLon;
    QLineEdit *edited = boxes[box];
    const std::string text = s(edited->text());
    if (!isNumeric(text)) {
        m_ready = false;
        edited->clear();
        m_ready = true;
        edited->setFocus();
        return;
    }
    const char *what = latitude ? "Latitude" : "Longitude";
    const double limit = latitude ? 90 : 180;
    const double value = Val(text);
    if (box == 0 && (value < 0 || value > limit)) {
        m_app.ui.message(std::string(what) + " (degrees) out of range", "QUAV");
        edited->setFocus();
        return;
    }
    if (box == 1 && (value < 0 || value > 59)) {
        m_app.ui.message(std::string(what) + " (minutes) out of range", "QUAV");
        edited->setFocus();
        return;
    }
    const float b = static_cast<float>(Val(s(boxes[0]->text())) + Val(s(boxes[1]->text())) / 60);
    if (b > limit) {
        m_app.ui.message(std::string(what) + " value too large [" + GeneralText(b) + "]", "QUAV");
        return;
    }
    const bool negative = latitude ? m_NS->currentText() == "S" : m_EW->currentText() == "W";
    double &coordinate = latitude ? m_app.CurrentLocation.Lat : m_app.CurrentLocation.Lon;
    const double typed = negative ? -b : b;
    // Typing what the box showed again ("0" over "0", or "00") leaves the
    // place where it was, and with it the record's zone and code; the sign
    // of a typed 0 is still taken, for the hemisphere.
    if (static_cast<float>(coordinate) != static_cast<float>(typed))
        positionMoved();
    coordinate = typed;
    ShowLatLon();
    lookUp(Lookup::Passing);
}

void frmLocation::hemisphereChosen(bool latitude)
{
    if (!m_ready || m_busy)
        return;
    // The sign follows the letter shown, so choosing the hemisphere already
    // shown changes nothing, and on the equator or the meridian the place
    // stays where it was.
    double &coordinate = latitude ? m_app.CurrentLocation.Lat : m_app.CurrentLocation.Lon;
    const double magnitude = std::fabs(coordinate);
    if (magnitude != 0)
        positionMoved();
    if (latitude) {
        coordinate = m_NS->currentText() == "S" ? -magnitude : magnitude;
        m_lblLat->setText(q(FormatNumber(coordinate, "0.000")));
    } else {
        coordinate = m_EW->currentText() == "W" ? -magnitude : magnitude;
        m_lblLon->setText(q(FormatNumber(coordinate, "0.000")));
    }
    lookUp(Lookup::Passing);
}

void frmLocation::positionMoved()
{
    // A position the user moves is named by where it lies: the code of the
    // place it came from would go on naming that place (a base is found by
    // its code wherever the position is).
    m_app.CurrentLocation.Code = std::string();
    // A typed zone goes with the position; the record's zone does not.
    if (m_zoneSource != ZoneSource::Typed)
        m_zoneSource = ZoneSource::Position;
}

bool frmLocation::isPositionControl(const QObject *w) const
{
    return w && (w == m_tLat[0] || w == m_tLat[1] || w == m_NS || w == m_tLon[0] ||
                 w == m_tLon[1] || w == m_EW);
}

void frmLocation::positionLeft(Qt::FocusReason reason)
{
    // Going from one of the position's boxes to another is still typing the
    // position, and a message box or a hemisphere's drop-down list takes the
    // focus only for a while: the place the position is left at, for another
    // control, is the one that decides.
    const bool stillThere = reason == Qt::PopupFocusReason ||
                            reason == Qt::ActiveWindowFocusReason ||
                            isPositionControl(QApplication::focusWidget());
    lookUp(stillThere ? Lookup::Passing : Lookup::Settled);
}

void frmLocation::zuluDeltaLeft(Qt::FocusReason reason)
{
    if (m_busy || !m_ready)
        return;
    // Leaving the box with a zone it cannot keep: the text stays for OK to
    // name in its refusal; by the keys or a click (a list's drop-down or
    // another window taking the focus for a while is no leaving). Cancel
    // and Default drop the zone.
    const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (!byKeys && reason != Qt::MouseFocusReason)
        return;
    if (!PublicStuff::ZoneTypedProblem(s(m_tZuluDelta->text())).empty())
        RefusedBoxLeft(m_app.ui, m_tZuluDelta, reason);
}

void frmLocation::zuluDeltaEdited(const QString &text)
{
    m_zoneSource = ZoneSource::Typed;
    m_typedZone = text;
}

void frmLocation::listTextEdited(const QString &text)
{
    if (m_ready && text.isEmpty())
        clearPositionBoxes();
}

bool frmLocation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == m_tZuluDelta)
            zuluDeltaLeft(static_cast<QFocusEvent *>(event)->reason());
        else if (m_ready && !m_busy && isPositionControl(watched))
            positionLeft(static_cast<QFocusEvent *>(event)->reason());
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QWidget *next = nullptr;
            if (watched == m_tLat[0])
                next = m_tLat[1];
            else if (watched == m_tLat[1])
                next = m_NS;
            else if (watched == m_NS)
                next = m_tLon[0];
            else if (watched == m_tLon[0])
                next = m_tLon[1];
            else if (watched == m_tLon[1])
                next = m_EW;
            else if (watched == m_EW)
                next = m_cmdOK;
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLocation::keyPressEvent(QKeyEvent *event)
{
    // Esc puts the default location in; it does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        m_cmdDefault->click();
        return;
    }
    // Enter presses the button that has the focus (the position boxes'
    // Enter leads to OK); anywhere else it does nothing.
    if (EnterPressesFocusedButton(this, event))
        return;
    QDialog::keyPressEvent(event);
}

void frmLocation::reject()
{
    // Closing the window any other way counts as Cancel.
    cmdCancel_Click();
}

void frmLocation::cmdDefault_Click()
{
    m_zoneSource = ZoneSource::Record;
    m_app.CurrentLocation.Lat = m_app.DefaultLocation.Lat;
    m_app.CurrentLocation.Lon = m_app.DefaultLocation.Lon;
    m_app.CurrentLocation.ZuluDelta = m_app.DefaultLocation.ZuluDelta;
    // The default place is named by its own code, not by the code of the
    // place shown before (a base picked from the list would go on naming
    // the default position).
    m_app.CurrentLocation.Code = m_app.DefaultLocation.Code;
    FindLocation();
    ShowLatLon();
    m_cmdOK->setEnabled(true);
}

void frmLocation::cmdOK_Click()
{
    // OK pressed with the focus still in the position (a key, or a click
    // the position is not left for) takes the position as left: at a known
    // place a typed zone gives way to the place's own.
    if (m_zoneSource == ZoneSource::Typed)
        FindLocation();
    const std::string zulu = s(m_tZuluDelta->text());
    // A zulu delta beyond 14 hours is no place on earth; a fraction under
    // half an hour would be kept as hundredths that read back as hours; a
    // text that is no plain number would be kept as the number it starts
    // with (0 for an empty box, 5 for "5,5").
    if (const std::string problem = PublicStuff::ZoneTypedProblem(zulu); !problem.empty()) {
        m_app.ui.beep();
        m_app.ui.message(problem, "QUAV");
        m_tZuluDelta->setEnabled(true);
        m_tZuluDelta->setFocus();
        m_tZuluDelta->selectAll();
        return;
    }
    // The place's name and code come from a row of a location file and are
    // taken as they stand, whatever their letters.
    LocationRecord &loc = m_app.CurrentLocation;
    // A fractional delta is kept in hundredths of an hour.
    loc.ZuluDelta = PublicStuff::StoredZoneTyped(zulu);

    double lat = Val(s(m_tLat[0]->text())) + static_cast<float>(Val(s(m_tLat[1]->text()))) / 60;
    double lon = Val(s(m_tLon[0]->text())) + static_cast<float>(Val(s(m_tLon[1]->text()))) / 60;
    if (m_NS->currentText() == "S")
        lat = -lat;
    if (m_EW->currentText() == "W")
        lon = -lon;
    loc.Lat = lat;
    loc.Lon = lon;

    if (std::fabs(lat) > 90) {
        m_app.ui.message("Latitude is out of range", "QUAV");
        m_tLat[0]->setFocus();
        return;
    }
    if (std::fabs(lon) > 180) {
        m_app.ui.message("Longitude is out of range", "QUAV");
        m_tLon[0]->setFocus();
        return;
    }

    if (m_LocDefault->isChecked())
        m_app.DefaultLocation = loc;
    // The caller takes the place, its zone included, from CurrentLocation:
    // the event dialog into its event, the other dialogs into theirs.
    m_ready = false;
    m_app.ui.processEvents();
    m_LLList->setFocus();
    QDialog::accept();
}

void frmLocation::cmdCancel_Click()
{
    Canceled = true;
    m_ready = false;
    m_app.CurrentLocation = m_saved;
    m_LLList->setFocus();
    QDialog::reject();
}

} // namespace quav
