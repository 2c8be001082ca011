#pragma once

// "Select Location": the modal dialog through which the user sets a place
// (a schedule's origin, an event's place, an import's location). It edits
// AppState::CurrentLocation in place: the caller fills CurrentLocation and
// UseDefaultLocation, runs exec() and reads CurrentLocation afterwards;
// Cancel puts the record back as it was when the dialog appeared.
//
// The user picks a place from the city or base table or types a position in
// degrees and minutes; each position change is looked up in the tables and
// the place found is shown as the list's text.
//
// Control arrays are named with the index after an underscore: tLat_0 is
// the latitude degrees box, tLat_1 its minutes box, LocList_0 "Cities".

#include "core/Records.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quav {

struct AppState;

// Tool tip of the zulu delta, here and in the schedule properties.
inline constexpr const char *ZuluDeltaTip = "diference in hours between base standard time and GMT";

class frmLocation : public QDialog
{
    Q_OBJECT

public:
    explicit frmLocation(AppState &app, QWidget *parent = nullptr);

    // True after Cancel; false from each showing on.
    bool Canceled = false;
    // Set by the caller: start from the default location's position.
    bool UseDefaultLocation = false;

    // Looks CurrentLocation up and shows the result in the list's text; a
    // known place found there replaces a typed zone (the position is taken
    // as left there).
    void FindLocation();
    // Takes the place of the chosen list item.
    void LLList_Click();
    // True when the typed degrees, minutes and zulu delta are in range
    // (90, 59.9999, 180, 59.9999, 14); otherwise the focus goes to the first
    // box that is not.
    bool CheckLatLon();
    // Shows CurrentLocation in the boxes.
    void ShowLatLon();

    void reject() override;
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A lookup while the position is being typed, which a known place
    // passed through does not settle, or one of the position as left.
    enum class Lookup { Passing, Settled };
    void lookUp(Lookup lookup);
    void activate();
    void fillList(int index);
    void positionEdited(bool latitude, int box);
    void hemisphereChosen(bool latitude);
    // The user moved the position away from the record's.
    void positionMoved();
    // The latitude's and longitude's boxes and hemisphere lists.
    bool isPositionControl(const QObject *w) const;
    // The focus left one of them, for `reason`.
    void positionLeft(Qt::FocusReason reason);
    void zuluDeltaLeft(Qt::FocusReason reason);
    void zuluDeltaEdited(const QString &text);
    void listTextEdited(const QString &text);
    void cmdDefault_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void clearPositionBoxes();
    // Shows CurrentLocation's zulu delta, in hours, in tZuluDelta.
    void showZuluDelta();

    AppState &m_app;
    bool m_ready = false;
    bool m_busy = false;
    bool m_placed = false;
    LocationRecord m_saved;
    // What the zone box shows at a place no table knows: the zone of the
    // record the dialog opened with (or of the default location), which
    // stands until the position is moved; a zone the user typed, kept until
    // another is typed, a known place is chosen or the position is left at
    // one; or, once the position has moved, the zone proposed for it.
    enum class ZoneSource { Record, Typed, Position };
    ZoneSource m_zoneSource = ZoneSource::Record;
    QString m_typedZone;

    QLineEdit *m_tLat[2];
    QLineEdit *m_tLon[2];
    QComboBox *m_NS;
    QComboBox *m_EW;
    QLabel *m_lblLat;
    QLabel *m_lblLon;
    QLineEdit *m_tZuluDelta;
    QRadioButton *m_LocList[2];
    QComboBox *m_LLList;
    QCheckBox *m_LocDefault;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    QPushButton *m_cmdDefault;
};

} // namespace quav
