#pragma once

// The event dialog: defines a new event or edits one of the active schedule.
// It edits AppState::CurrentEvent in place, checked against the active
// copies (ActiveHeader, ActiveEvents, ActiveStatus, the active track). The
// caller fills CurrentEvent (and EditingEvent for an existing event), shows
// the dialog modally and reads Canceled: when false CurrentEvent holds the
// event and EventsChanged is set. One dialog is made for each use.
//
// Date and time are entered on one of three clocks (cboAdjust: Base, Local,
// Zulu) and shown on all three; the arithmetic lives in core/EventTimes.h,
// the checks of OK in core/EventRules.h. Control arrays are named with the
// index after an underscore (eType_2, lblLat_0, frmDT_1, Drug_3).

#include "core/EventTimes.h"
#include "core/Records.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quav {

struct AppState;

class EventForm : public QDialog
{
    Q_OBJECT

public:
    // tableDisplay: the time display of the event table when the dialog is
    // opened over it (0 Base, 1 Local, 2 Zulu), -1 otherwise.
    EventForm(AppState &app, int tableDisplay = -1, QWidget *parent = nullptr);
    ~EventForm() override;

    // Shows a dialog with the caption modally over CurrentEvent; returns its
    // Canceled flag.
    static bool showModal(AppState &app, const std::string &caption, int tableDisplay,
                          QWidget *parent);

    bool Canceled = true;
    bool Changed = false;
    bool Activated = false;
    int AdjustMode = 0;

    // The activation (runs once per showing).
    void Form_Activate();

    void GetCriticalLocation();
    void ShowOptions();
    void ShowLatLon();
    void SetDateList();
    void SetTimeList();
    void ChangeDT();
    // The minute index of the entry texts, stored in CurrentEvent; nothing
    // when they do not read as a date and time.
    std::optional<std::int32_t> EventTextToEp();
    void ShowEventDateTimes();

    // Handlers, public so that tests can drive them.
    void cboAdjust_Click(int index);
    void EventTime_GotFocus();
    void EventTime_Click(); // a pick from the list, or Enter
    // Leaving a box; `reason` is how the focus left it (Tab, a click, ...).
    void EventTime_LostFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    void EventDate_Click(); // a pick from the list
    void EventDate_LostFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    void EventDate_Enter(); // Enter in the date box
    void chkDST_Click();
    void eType_Click(int index);
    void Drug_Click(int index);
    void cmdLocation_Click();
    void cmdEventOK_Click();
    void cmdEventCancel_Click();

    // Esc is Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EventTimes::Clock clock() const;
    // Puts an event that is not a waypoint on the schedule's track at m.
    void placeOnTrack(std::int32_t m);
    void highlightEntryPanel();
    void setEntryTexts(const EventTimes::Readouts &r);
    void clearPrompt();
    int selectedKind() const;
    int selectedDrug() const;

    AppState &m_app;
    int m_tableDisplay;
    EventRecord m_saved;
    // What the program last put into the description box (the event's own
    // text, a place's name): its characters are no typing to refuse.
    std::string m_shownDescription;
    bool m_baseDST = false;
    // No date or time handler runs inside another (a message box of one
    // would otherwise let a focus change start the next).
    bool m_inDateTime = false;
    QString m_timeTag;
    // The date text last converted or shown by the dialog; with the time's
    // tag it tells whether a typed entry is still to be taken.
    QString m_dateTag;
    // The last conversion refused the entry texts (they do not read as a
    // date and time); the texts stay as typed until they are mended.
    bool m_entryRefused = false;
    // Of a refused entry, the date text is the one that does not read (or is
    // blank).
    bool m_refusedDate = false;
    // Takes a typed entry not yet converted; false when it was refused.
    bool convertPendingEntry();
    // The planner asked for a refused entry to be taken (Enter, a pick, OK):
    // the refusal in words, and the text that does not read selected in its
    // box for mending.
    void refuseEntry();
    // A box with a refused entry was left: the box whose text does not read
    // answers as every box with a text it cannot keep does (RefusedBoxLeft).
    void refusedEntryLeft(QComboBox *box, Qt::FocusReason reason);

    QPushButton *m_cmdEventOK;
    QPushButton *m_cmdEventCancel;
    QComboBox *m_cboAdjust;
    QComboBox *m_EventDate;
    QComboBox *m_EventTime;
    std::array<QFrame *, 3> m_frmDT{};
    QLabel *m_bDate, *m_bTime, *m_lDate, *m_lTime, *m_zDate, *m_zTime;
    QCheckBox *m_chkDST;
    QLineEdit *m_Description;
    std::array<QRadioButton *, 4> m_eType{};
    QButtonGroup *m_kinds;
    QGroupBox *m_fLoc;
    QPushButton *m_cmdLocation;
    std::array<QLabel *, 4> m_lblLat{};
    std::array<QLabel *, 4> m_lblLon{};
    QLabel *m_lblZDelta;
    QLabel *m_lblEstimated;
    QLabel *m_lblName;
    QWidget *m_fDrug;
    std::array<QRadioButton *, 4> m_Drug{};
    QButtonGroup *m_drugs;
    QLineEdit *m_DrugDose;
    QLabel *m_Units;
    QWidget *m_fTZC;
    QLineEdit *m_PDelta;
};

} // namespace quav
