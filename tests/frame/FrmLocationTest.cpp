#include "frame/frmLocation.h"

#include "core/Convert.h"
#include "support/core/TestPlaces.h"
#include "support/core/TestPlatform.h"
#include "support/core/ZoneWords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace quav {
namespace {

using test::MakePlace;

using platform::Answer;

// A dialog over small city and base tables; positions at 10 N 20 E match
// no place.
struct LocationFixture : ::testing::Test
{
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<frmLocation> dialog;

    void SetUp() override
    {
        app.CityTable = {MakePlace("PARIS", "PAR", 48.85, 2.35, 1),
                         MakePlace("PARIS ORLY", "ORY", 48.72, 2.38, 1),
                         MakePlace("DELHI", "DEL", 28.6, 77.2, 550),
                         MakePlace("WASHINGTON", "WAS", 38.9, -77.05, -5)};
        app.CityCount = static_cast<std::int16_t>(app.CityTable.size());
        app.BaseTable = {MakePlace("ANDREWS AFB", "KADW", 38.81, -76.87, -5)};
        app.BaseCount = 1;
        app.DefaultLocation = MakePlace("", "", 51.5, -0.1, 0);
        dialog = std::make_unique<frmLocation>(app);
    }

    template <typename T> T *child(const char *name)
    {
        T *w = dialog->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *box(const char *name) { return child<QLineEdit>(name); }

    void showAt(LocationRecord where)
    {
        app.CurrentLocation = where;
        dialog->show();
        // The focus moves only in the active window.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // The keys typed into a box as a user types them: into the box, its
    // text selected as entering it selects it, then the keys.
    void typeInto(const char *name, const char *keys)
    {
        QLineEdit *b = box(name);
        b->setFocus();
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClicks(b, keys);
    }

    void pick(const QString &itemPart)
    {
        QComboBox *list = child<QComboBox>("LLList");
        const int index = list->findText(itemPart, Qt::MatchContains);
        ASSERT_GE(index, 0) << itemPart.toStdString();
        list->setCurrentIndex(index);
        dialog->LLList_Click();
    }
};

TEST_F(LocationFixture, CodeChoosesTheListShown)
{
    const struct
    {
        const char *code;
        bool bases;
    } cases[] = {{"KADW", true},
                 {"WAS", false},
                 {"", false},
                 {" XY ", false},
                 // Counted in characters: three letters of four bytes are a
                 // city's, four letters of seven bytes a base's.
                 {"\xC3\x96SD", false},
                 {"\xC5\x81\xC3\x93"
                  "D\xC5\xB9",
                  true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        showAt(MakePlace("", c.code, 38.9, -77.05, -5));
        EXPECT_EQ(child<QRadioButton>("LocList_1")->isChecked(), c.bases);
        EXPECT_EQ(child<QRadioButton>("LocList_0")->isChecked(), !c.bases);
        EXPECT_EQ(app.LocListChoice, c.bases ? 1 : 0);
        const int expectedItems =
            1 + static_cast<int>(c.bases ? app.BaseTable.size() : app.CityTable.size());
        EXPECT_EQ(child<QComboBox>("LLList")->count(), expectedItems);
        child<QPushButton>("cmdCancel")->click();
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(LocationFixture, TypedPositionsOutOfRangeAreRefused)
{
    const struct
    {
        const char *box;
        const char *text;
        const char *message; // empty: accepted
        double lat, lon;     // CurrentLocation afterwards
    } cases[] = {
        {"tLat_0", "91", "Latitude (degrees) out of range", 10, 20},
        {"tLat_1", "60", "Latitude (minutes) out of range", 10, 20},
        {"tLon_0", "181", "Longitude (degrees) out of range", 10, 20},
        {"tLon_1", "75", "Longitude (minutes) out of range", 10, 20},
        {"tLat_0", "45", "", 45, 20},
        {"tLon_1", "30", "", 10, 20.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.text);
        showAt(MakePlace("", "", 10, 20, 0));
        if (*c.message)
            ui.expectMessage(c.message);
        box(c.box)->setText(c.text);
        EXPECT_NEAR(app.CurrentLocation.Lat, c.lat, 1e-5);
        EXPECT_NEAR(app.CurrentLocation.Lon, c.lon, 1e-5);
        child<QPushButton>("cmdCancel")->click();
    }
}

TEST_F(LocationFixture, LatitudeSumAbove90AndNonNumbers)
{
    showAt(MakePlace("", "", 10, 20, 0));
    box("tLat_0")->setText("90");
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lat, 90);
    ui.expectMessage("Latitude value too large [90.5]");
    box("tLat_1")->setText("30");
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lat, 90);

    box("tLon_0")->setText("abc");
    EXPECT_EQ(box("tLon_0")->text(), "");
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lon, 20);
    EXPECT_EQ(child<QLabel>("lblLat")->text(), "90.000");
}

TEST_F(LocationFixture, TypedZuluDeltaIsStoredInHundredthsWhenFractional)
{
    const struct
    {
        const char *typed;
        float stored;
        const char *shownAgain;
    } cases[] = {{"5.5", 550, "5.5"}, {"5", 5, "5"}, {"5.0", 500, "5"}, {"-3.25", -325, "-3.25"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        showAt(MakePlace("", "", 10, 20, 0));
        ASSERT_TRUE(box("tZuluDelta")->isEnabled()) << "a place no table knows takes a typed delta";
        box("tZuluDelta")->setText(c.typed);
        child<QPushButton>("cmdOK")->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->Canceled);
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, c.stored);
        EXPECT_NEAR(app.CurrentLocation.Lat, 10, 1e-5);

        dialog->show();
        EXPECT_EQ(box("tZuluDelta")->text().toStdString(), c.shownAgain);
        child<QPushButton>("cmdCancel")->click();
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, c.stored);
    }
}

TEST_F(LocationFixture, ZonesThatCannotBeKeptAreRefusedAtOKInWords)
{
    // Beyond 14 hours no place on earth; a fraction under half an hour would
    // be kept as hundredths that read back as hours (0.3 as 30 hours); a
    // text that is no plain number would be kept as the number it starts
    // with (0 for an empty box, 5 for "5,5"); hundredths are all a fraction
    // is kept in.
    const std::string &takes = test::ZoneTakes;
    const std::string &written = test::ZoneWritten;
    const struct
    {
        const char *typed;
        std::string why;
    } refused[] = {
        {"15", "cannot be used: " + takes + "."},
        {"-14.5", "cannot be used: " + takes + "."},
        {"0.3", "cannot be used: " + takes + "."},
        {"-0.25", "cannot be used: " + takes + "."},
        {"0.1", "cannot be used: " + takes + "."},
        {"-0.49", "cannot be used: " + takes + "."},
        {".3", "cannot be used: " + takes + "."},
        {"0.3x", "is not a number of hours: " + written},
        {"abc", "is not a number of hours: " + written},
        {"5,5", "is not a number of hours: " + written},
        {"5.125", "has more than two decimals: " + written},
        {"", ""},
    };
    int beeps = 0;
    for (const auto &c : refused) {
        SCOPED_TRACE(c.typed);
        showAt(MakePlace("", "", 10, 20, 0));
        box("tZuluDelta")->setText(c.typed);
        ui.expectMessage(*c.typed ? std::string("Zulu Delta (hours) \"") + c.typed + "\" " + c.why
                                  : "Zulu Delta (hours) is empty: " + written);
        child<QPushButton>("cmdOK")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ui.beeps, ++beeps);
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, 0);
        EXPECT_EQ(box("tZuluDelta")->text().toStdString(), c.typed) << "kept for mending";
        EXPECT_EQ(box("tZuluDelta")->selectedText().toStdString(), c.typed);
        child<QPushButton>("cmdCancel")->click();
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, 0);
    }

    const struct
    {
        const char *typed;
        float stored;
    } kept[] = {{"0.5", 50},      {"-0.5", -50}, {"0.0", 0},      {"0", 0},      {"14", 14},
                {"-14.0", -1400}, {"5.55", 555}, {"-3.75", -375}, {" 9.5 ", 950}};
    for (const auto &c : kept) {
        SCOPED_TRACE(c.typed);
        showAt(MakePlace("", "", 10, 20, 0));
        box("tZuluDelta")->setText(c.typed);
        child<QPushButton>("cmdOK")->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, c.stored);
    }
}

TEST_F(LocationFixture, ThePositionProposesAZoneTheDialogKeeps)
{
    // Moving from a known place to one no table knows proposes the
    // longitude's hours; under half an hour from Zulu time they become the
    // nearer of 0 and half an hour, so OK takes the proposal as it stands.
    app.CityTable.push_back(MakePlace("LONDON", "LHR", 51 + 28 / 60.0, -(27 / 60.0), 0));
    app.CityCount = static_cast<std::int16_t>(app.CityTable.size());
    const struct
    {
        const char *from;
        const char *lonDegrees;
        const char *proposed;
        float stored;
    } cases[] = {
        {"DELHI", "4", "0.5", 50},      // 4 12 E: 0.28 hours
        {"DELHI", "1", "0.0", 0},       // 1 12 E: 0.08 hours
        {"DELHI", "10", "0.7", 70},     // 10 12 E: 0.68 hours
        {"DELHI", "75", "5.0", 500},    // 75 12 E: 5.01 hours
        {"LONDON", "6", "-0.5", -50},   // 6 27 W: -0.43 hours
        {"LONDON", "30", "-2.0", -200}, // 30 27 W: -2.03 hours
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.lonDegrees);
        showAt(MakePlace("", "", 10, -20, 3));
        pick(c.from);
        box("tLon_0")->setText(c.lonDegrees);
        EXPECT_TRUE(box("tZuluDelta")->isEnabled());
        EXPECT_EQ(box("tZuluDelta")->text().toStdString(), c.proposed);
        child<QPushButton>("cmdOK")->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, c.stored);
    }
}

TEST_F(LocationFixture, PickingAnItemTakesTheFirstRowWhoseNameItContains)
{
    showAt(MakePlace("", "", 10, 20, 0));
    pick("PARIS ORLY");
    EXPECT_EQ(app.CurrentLocation.Name.text(), "PARIS");
    EXPECT_EQ(app.CurrentLocation.Code.text(), "PAR");
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lat, 48.85);

    pick("DELHI");
    EXPECT_EQ(box("tLat_0")->text(), "28");
    EXPECT_EQ(box("tLat_1")->text(), "36");
    EXPECT_EQ(child<QComboBox>("NS")->currentText(), "N");
    EXPECT_EQ(child<QComboBox>("EW")->currentText(), "E");
    EXPECT_EQ(box("tZuluDelta")->text(), "5.5");
    EXPECT_FALSE(box("tZuluDelta")->isEnabled());
    EXPECT_TRUE(child<QComboBox>("LLList")->currentText().contains("DELHI"));
    child<QPushButton>("cmdOK")->click();
    EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, 550);
    EXPECT_NEAR(app.CurrentLocation.Lat, 28.6, 1e-5);
    EXPECT_NEAR(app.CurrentLocation.Lon, 77.2, 1e-5);
}

// Rows of a location file hold names in any letters (an earlier build added
// them in UTF-8): the list lays them out by characters, sorts an accented
// letter with its base letter, and OK takes the place as the row names it.
TEST_F(LocationFixture, PlacesNamedInAnyLettersAreListedInOrderAndTaken)
{
    const std::string lodz = "\xC5\x81\xC3\x93"
                             "D\xC5\xB9"; // ŁÓDŹ
    const std::string zurich = "Z\xC3\x9CRICH";
    const std::string saoPaulo = "S\xC3\x83O PAULO GUARULHOS INTERNACIONAL";
    app.CityTable.push_back(MakePlace("SYDNEY", "SYD", -33.95, 151.18, 10));
    app.CityTable.push_back(MakePlace(zurich.c_str(), "ZRH", 47.45, 8.55, 1));
    app.CityTable.push_back(MakePlace("ZAGREB", "ZAG", 45.73, 16.07, 1));
    app.CityTable.push_back(MakePlace(lodz.c_str(), "LCJ", 51.72, 19.4, 1));
    app.CityTable.push_back(MakePlace(saoPaulo.c_str(), "GRU", -23.43, -46.47, -3));
    app.CityTable.push_back(MakePlace("MADRID", "MAD", 40.47, -3.57, 1));
    app.CityCount = static_cast<std::int16_t>(app.CityTable.size());
    showAt(MakePlace("", "", 10, 20, 0));
    QComboBox *list = child<QComboBox>("LLList");
    const int item = list->findText("GRU", Qt::MatchContains);
    ASSERT_GE(item, 0);
    EXPECT_EQ(list->itemText(item).toStdString(),
              "S\xC3\x83O PAULO GUARULHOS INTERNAC" + std::string("GRU ") + " ")
        << "28 characters of the name, then the code";
    // The order of these places among those the fixture's table holds.
    std::vector<std::string> codes;
    for (int i = 1; i < list->count(); ++i) {
        const std::string text = list->itemText(i).toStdString();
        const std::string code = text.substr(text.size() - 5, 3);
        for (const char *mine : {"LCJ", "MAD", "GRU", "SYD", "ZAG", "ZRH"})
            if (code == mine)
                codes.push_back(code);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"LCJ", "MAD", "GRU", "SYD", "ZAG", "ZRH"}))
        << "SÃO PAULO before SYDNEY, ŁÓDŹ with the L, ZÜRICH after ZAGREB";

    pick(QString::fromStdString(lodz));
    child<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(app.CurrentLocation.Code.text(), "LCJ");
    EXPECT_EQ(app.CurrentLocation.Name.text(), lodz);
}

// However the dialog comes to a place the tables know, the zulu delta box
// shows that place's own delta (and is closed to typing), and OK stores it;
// the delta the record held before does not survive the move.
TEST_F(LocationFixture, AKnownPlaceShowsAndStoresItsOwnZuluDelta)
{
    // As cities.txt has them: LONDON,LHR,5128N,00027W,0.
    app.CityTable.push_back(MakePlace("LONDON", "LHR", 51 + 28 / 60.0, -(27 / 60.0), 0));
    app.CityCount = static_cast<std::int16_t>(app.CityTable.size());
    const LocationRecord nowhereWest = MakePlace("", "", 10, -20.5, 3);
    const LocationRecord nowhereEast = MakePlace("", "", 10, 20, 3);
    const LocationRecord washington = MakePlace("WASHINGTON", "WAS", 38.9, -77.05, -5);
    const LocationRecord staleLondon = MakePlace("LONDON", "LHR", 51 + 28 / 60.0, -(27 / 60.0), -6);
    auto type = [this](std::initializer_list<std::pair<const char *, const char *>> typing) {
        for (const auto &[name, text] : typing)
            box(name)->setText(text);
    };
    auto hemisphere = [this](const char *name, const char *letter) {
        QComboBox *list = child<QComboBox>(name);
        list->setCurrentIndex(list->findText(letter));
    };
    const struct
    {
        const char *how;
        LocationRecord start;
        std::function<void()> reach;
        const char *found;
        const char *shown;
        float stored;
    } cases[] = {
        {"typed from a place no table knows", nowhereWest,
         [&] {
             type({{"tLat_0", "51"}, {"tLat_1", "28"}, {"tLon_0", "0"}, {"tLon_1", "27"}});
         },
         "LONDON - LHR", "0", 0},
        {"typed from a known place in another zone", washington,
         [&] {
             type({{"tLat_0", "51"}, {"tLat_1", "28"}, {"tLon_0", "0"}, {"tLon_1", "27"}});
         },
         "LONDON - LHR", "0", 0},
        {"typed, the hemisphere chosen last", nowhereEast,
         [&] {
             type({{"tLat_0", "51"}, {"tLat_1", "28"}, {"tLon_0", "0"}, {"tLon_1", "27"}});
             hemisphere("EW", "W");
         },
         "LONDON - LHR", "0", 0},
        {"typed to a half-hour zone", washington,
         [&] {
             type({{"tLat_0", "28"}, {"tLat_1", "36"}, {"tLon_0", "77"}, {"tLon_1", "12"}});
             hemisphere("EW", "E");
         },
         "DELHI - DEL", "5.5", 550},
        {"picked from the list", nowhereWest, [&] { pick("LONDON"); }, "LONDON - LHR", "0", 0},
        {"Default", nowhereWest,
         [&] {
             app.DefaultLocation = staleLondon;
             child<QPushButton>("cmdDefault")->click();
         },
         "LONDON - LHR", "0", 0},
        {"opened there with a delta of another zone", staleLondon, [] {}, "LONDON - LHR", "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        showAt(c.start);
        c.reach();
        EXPECT_EQ(child<QComboBox>("LLList")->currentText().toStdString(), c.found);
        EXPECT_EQ(box("tZuluDelta")->text().toStdString(), c.shown);
        EXPECT_FALSE(box("tZuluDelta")->isEnabled());
        child<QPushButton>("cmdOK")->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, c.stored);
    }

    // Moving on from London to a place no table knows opens the box again
    // with a delta proposed from the longitude: 30 27 W is -30.45 / 15.
    showAt(MakePlace("", "", 10, -20, 3));
    pick("LONDON");
    box("tLon_0")->setText("30");
    EXPECT_TRUE(box("tZuluDelta")->isEnabled());
    EXPECT_EQ(box("tZuluDelta")->text(), "-2.0");
    child<QPushButton>("cmdOK")->click();
    EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, -200);
}

// Typing 0 degrees over 0 minutes in the south or west leaves the
// hemisphere as shown, so the minutes typed next fall on the same side.
TEST_F(LocationFixture, ZeroDegreesKeepTheHemisphereShown)
{
    const struct
    {
        const char *degrees, *minutes, *hemisphere, *letter;
        LocationRecord start;
        double lat, lon;
    } cases[] = {
        {"tLon_0", "tLon_1", "EW", "W", MakePlace("", "", 10, -20, 3), 10, -0.45},
        {"tLat_0", "tLat_1", "NS", "S", MakePlace("", "", -10, 20, 3), -0.45, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.degrees);
        showAt(c.start);
        box(c.degrees)->setText("0");
        EXPECT_EQ(child<QComboBox>(c.hemisphere)->currentText(), c.letter);
        box(c.minutes)->setText("27");
        EXPECT_EQ(child<QComboBox>(c.hemisphere)->currentText(), c.letter);
        child<QPushButton>("cmdOK")->click();
        EXPECT_NEAR(app.CurrentLocation.Lat, c.lat, 1e-5);
        EXPECT_NEAR(app.CurrentLocation.Lon, c.lon, 1e-5);
    }
}

TEST_F(LocationFixture, SwitchingListsEmptiesThePositionUntilAPick)
{
    showAt(MakePlace("", "WAS", 38.9, -77.05, -5));
    EXPECT_TRUE(child<QPushButton>("cmdOK")->isEnabled());
    child<QRadioButton>("LocList_1")->click();
    EXPECT_EQ(app.LocListChoice, 1);
    for (const char *name : {"tLat_0", "tLat_1", "tLon_0", "tLon_1"})
        EXPECT_EQ(box(name)->text(), "") << name;
    EXPECT_FALSE(child<QPushButton>("cmdOK")->isEnabled());
    pick("ANDREWS");
    EXPECT_TRUE(child<QPushButton>("cmdOK")->isEnabled());
    EXPECT_EQ(app.CurrentLocation.Code.text(), "KADW");
    child<QPushButton>("cmdCancel")->click();
}

TEST_F(LocationFixture, CancelRestoresEveryField)
{
    const LocationRecord before = MakePlace("HOME", "XYZ", 10, 20, 3);
    showAt(before);
    pick("WASHINGTON");
    box("tLat_0")->setText("12");
    child<QPushButton>("cmdCancel")->click();
    EXPECT_TRUE(dialog->Canceled);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(app.CurrentLocation.Name, before.Name);
    EXPECT_EQ(app.CurrentLocation.Code, before.Code);
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lat, before.Lat);
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lon, before.Lon);
    EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, before.ZuluDelta);
}

TEST_F(LocationFixture, EscPutsTheDefaultLocationInAndKeepsTheDialogOpen)
{
    showAt(MakePlace("", "", 10, 20, 0));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &esc);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lat, 51.5);
    EXPECT_DOUBLE_EQ(app.CurrentLocation.Lon, -0.1);
    EXPECT_EQ(box("tLat_0")->text(), "51");
    EXPECT_EQ(box("tLat_1")->text(), "30");
    EXPECT_EQ(child<QComboBox>("EW")->currentText(), "W");
    child<QPushButton>("cmdCancel")->click();
}

TEST_F(LocationFixture, UseDefaultLocationStartsThereAndOKCanStoreANewDefault)
{
    dialog->UseDefaultLocation = true;
    showAt(MakePlace("", "", 10, 20, 0));
    EXPECT_EQ(child<QLabel>("lblLat")->text(), "51.500");
    pick("WASHINGTON");
    child<QCheckBox>("LocDefault")->setChecked(true);
    child<QPushButton>("cmdOK")->click();
    EXPECT_EQ(app.DefaultLocation.Code.text(), "WAS");
    EXPECT_NEAR(app.DefaultLocation.Lat, 38.9, 1e-5);
    EXPECT_FLOAT_EQ(app.DefaultLocation.ZuluDelta, -5);
}

TEST_F(LocationFixture, ATypedZoneStaysUntilAnotherIsTypedOrAKnownPlaceIsChosen)
{
    // The record's zone stands at a place no table knows until the position
    // is moved.
    showAt(MakePlace("", "", 10, 20, -5));
    QLineEdit *zone = box("tZuluDelta");
    EXPECT_EQ(zone->text(), "-5");
    // Typed over with what it shows, a box leaves the position where it was.
    for (const char *retyped : {"0", "00"}) {
        SCOPED_TRACE(retyped);
        QSignalSpy edited(box("tLat_1"), &QLineEdit::textChanged);
        typeInto("tLat_1", retyped);
        ASSERT_GT(edited.count(), 0) << "the keys did not reach the box";
        EXPECT_EQ(zone->text(), "-5") << "the position did not move";
        EXPECT_DOUBLE_EQ(app.CurrentLocation.Lat, 10);
    }

    // Typed, it stays through every move to places no table knows.
    zone->selectAll();
    QTest::keyClicks(zone, "5.5");
    box("tLon_0")->setText("150");
    EXPECT_EQ(zone->text(), "5.5");
    box("tLat_0")->setText("11");
    child<QComboBox>("NS")->setCurrentText("S");
    child<QComboBox>("EW")->setCurrentText("W");
    EXPECT_EQ(zone->text(), "5.5");
    EXPECT_TRUE(zone->isEnabled());

    // A known place brings its own zone; moved away from it, the box
    // proposes the longitude's hours, not the zone typed before.
    pick("PARIS");
    EXPECT_EQ(zone->text(), "1");
    EXPECT_FALSE(zone->isEnabled());
    box("tLon_0")->setText("30");
    EXPECT_EQ(zone->text(), "2.0");
    EXPECT_TRUE(zone->isEnabled());
    child<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, 200);
    EXPECT_NEAR(app.CurrentLocation.Lon, 30 + 21 / 60.0, 1e-5) << "30 degrees and Paris' minutes";

    // Default's zone stands like the record's, until the position moves.
    app.DefaultLocation.ZuluDelta = 3;
    showAt(MakePlace("", "", 10, 20, -5));
    zone->selectAll();
    QTest::keyClicks(zone, "-9.5");
    child<QPushButton>("cmdDefault")->click();
    EXPECT_EQ(zone->text(), "3");
    box("tLon_0")->setText("45");
    EXPECT_EQ(zone->text(), "-3.0") << "45 W";
    child<QPushButton>("cmdCancel")->click();
    EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, -5);
}

TEST_F(LocationFixture, LeavingTheZoneBoxBeepsAndKeepsTheTextAndEnterPressesTheFocusedButton)
{
    // Leaving the box with a zone it cannot keep beeps and changes nothing:
    // the text stays for OK to name. Only leaving with the keys takes the
    // focus back; a click goes to the control clicked.
    const struct
    {
        const char *typed;
        Qt::FocusReason reason;
        int beeps;
    } cases[] = {{"15", Qt::TabFocusReason, 1},    {"abc", Qt::MouseFocusReason, 1},
                 {"", Qt::BacktabFocusReason, 1},  {"5,5", Qt::ActiveWindowFocusReason, 0},
                 {"5.5", Qt::MouseFocusReason, 0}, {"0.3", Qt::MouseFocusReason, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        showAt(MakePlace("", "", 10, 20, 0));
        QLineEdit *zone = box("tZuluDelta");
        zone->setText(c.typed);
        const int before = ui.beeps;
        QFocusEvent left(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(zone, &left);
        QApplication::processEvents();
        EXPECT_EQ(ui.beeps - before, c.beeps);
        EXPECT_EQ(zone->text().toStdString(), c.typed);
        EXPECT_TRUE(dialog->isVisible());
        child<QPushButton>("cmdCancel")->click();
        EXPECT_FALSE(dialog->isVisible());
    }

    // Enter presses the button that has the focus; Esc still presses
    // Default.
    for (const char *button : {"cmdCancel", "cmdOK"}) {
        SCOPED_TRACE(button);
        showAt(MakePlace("", "", 10, 20, 0));
        box("tZuluDelta")->setText("4");
        QWidget *target = child<QPushButton>(button);
        // Return for one, the keypad's Enter for the other.
        const bool cancel = std::string(button) == "cmdCancel";
        QKeyEvent enter(QEvent::KeyPress, cancel ? Qt::Key_Return : Qt::Key_Enter,
                        cancel ? Qt::NoModifier : Qt::KeypadModifier);
        target->setFocus();
        QApplication::sendEvent(target, &enter);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->Canceled, std::string(button) == "cmdCancel");
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, dialog->Canceled ? 0 : 4);
    }
}

// A zone typed at a place no table knows stays while the keys that type the
// position pass through a known place: at 42 30 N 87 54 W, the minutes typed
// as "20" read 42 02 N after the "2", which is Chicago. Only the place the
// position is left at, for another control or for OK, replaces it.
TEST_F(LocationFixture, ATypedZoneStaysWhenTheKeysPassThroughAKnownPlace)
{
    // As cities.txt has it: CHICAGO,ORD,4159N,08754W,-6.
    app.CityTable.push_back(MakePlace("CHICAGO", "ORD", 41 + 59 / 60.0, -(87 + 54 / 60.0), -6));
    app.CityCount = static_cast<std::int16_t>(app.CityTable.size());
    const struct
    {
        const char *how;
        std::function<void()> then; // after the "2"
        const char *shown;          // in the zone box before OK
        bool open;                  // the zone box takes typing
        float stored;
    } cases[] = {
        {"the minutes typed on to 20", [&] { QTest::keyClicks(box("tLat_1"), "0"); }, "3.5", true,
         350},
        {"on to the longitude's degrees, typed as 88",
         [&] {
             QTest::keyClick(box("tLat_1"), Qt::Key_Tab);
             ASSERT_TRUE(box("tLon_0")->hasFocus());
             typeInto("tLon_0", "88");
         },
         "3.5", true, 350},
        {"the hemisphere chosen by its keys, then back",
         [&] {
             QComboBox *ns = child<QComboBox>("NS");
             ns->setFocus();
             QTest::keyClick(ns, Qt::Key_Down);
             QTest::keyClick(ns, Qt::Key_Up);
             typeInto("tLat_1", "20");
         },
         "3.5", true, 350},
        // Left at Chicago: its zone replaces the typed one, and a position
        // moved on from there is proposed a zone.
        {"left for the list at 42 02, then typed on to 42 20",
         [&] {
             child<QComboBox>("LLList")->setFocus();
             EXPECT_EQ(box("tZuluDelta")->text(), "-6");
             typeInto("tLat_1", "20");
         },
         "-5.9", true, -590},
        {"OK pressed at 42 02", [] {}, "-6", false, -6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        showAt(MakePlace("", "", 42.5, -(87 + 54 / 60.0), -5));
        QLineEdit *zone = box("tZuluDelta");
        ASSERT_TRUE(zone->isEnabled());
        typeInto("tZuluDelta", "3.5");
        typeInto("tLat_1", "2");
        EXPECT_TRUE(child<QComboBox>("LLList")->currentText().contains("CHICAGO"));
        EXPECT_EQ(zone->text(), "-6") << "Chicago shows its own zone";
        EXPECT_FALSE(zone->isEnabled());
        c.then();
        EXPECT_EQ(zone->text().toStdString(), c.shown);
        EXPECT_EQ(zone->isEnabled(), c.open);
        child<QPushButton>("cmdOK")->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, c.stored);
    }
}

// A position typed away from a place picked from the list, or the default
// put in after it, is named by where it lies: a base is found by its code
// wherever the position is, so the picked base's code would go on naming it.
TEST_F(LocationFixture, APickedBaseNamesNoOtherPosition)
{
    const struct
    {
        const char *how;
        std::function<void()> move;
        double lat, lon;
        const char *shown;
        float stored;
    } cases[] = {
        {"latitude typed", [&] { typeInto("tLat_0", "10"); }, 10 + 49 / 60.0, -(76 + 52 / 60.0),
         "-5.1", -510},
        {"Default", [&] { child<QPushButton>("cmdDefault")->click(); }, 51.5, -0.1, "0", 0},
        {"Escape",
         [&] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(dialog.get(), &esc);
         },
         51.5, -0.1, "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        showAt(MakePlace("", "", 10, 20, 3));
        child<QRadioButton>("LocList_1")->click();
        pick("ANDREWS");
        ASSERT_EQ(app.CurrentLocation.Code.text(), "KADW");
        c.move();
        EXPECT_FALSE(child<QComboBox>("LLList")->currentText().contains("ANDREWS"));
        EXPECT_EQ(box("tZuluDelta")->text().toStdString(), c.shown);
        child<QPushButton>("cmdOK")->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Trim(app.CurrentLocation.Code.text()), "");
        EXPECT_NEAR(app.CurrentLocation.Lat, c.lat, 1e-5);
        EXPECT_NEAR(app.CurrentLocation.Lon, c.lon, 1e-5);
        EXPECT_FLOAT_EQ(app.CurrentLocation.ZuluDelta, c.stored);
    }
}

} // namespace
} // namespace quav
