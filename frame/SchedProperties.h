#pragma once

// "Schedule Properties": the modal dialog in which the user sets a
// schedule's header (name, description, start date, days, phase shift,
// daylight-saving time at the start, origin). It edits AppState::EditHeader:
// for a new schedule (AppState::NewSchedule set) the New command has filled
// it with defaults; for an existing one the dialog has the active schedule
// fill it (GetProperties) and, on OK, apply it (CheckHeaderChanges).
//
// The daylight-saving and phase-shift boxes and the origin's zulu delta are
// kept in AppState::SchedProperties, which other code reads while the dialog
// is closed. Nothing there, in EditHeader or in the schedule changes before
// OK is accepted. Control arrays are named with the index after an
// underscore (lblLat_0 ... lblLat_3).

#include "core/Schedule.h"
#include "frame/HelpTopics.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quav {

struct AppState;

class SchedProperties : public QDialog
{
    Q_OBJECT

public:
    // The help topic that F1 opens anywhere in the dialog.
    static constexpr int HelpContext = help::ScheduleProperties;

    // activeSchedule gives the document of the active schedule window
    // (nullptr when the active child is none).
    SchedProperties(AppState &app, std::function<Schedule *()> activeSchedule,
                    QWidget *parent = nullptr);

    // Shows the dialog modally; true when it was left with OK.
    static bool showModal(AppState &app, std::function<Schedule *()> activeSchedule,
                          QWidget *parent = nullptr);
    // Shows the dialog for a new schedule (AppState::NewSchedule set, the
    // New command's defaults in EditHeader): what the planner accepted, as
    // it was at OK, or nothing after Cancel. The exchange records are filled
    // as by showModal, but other windows may fill them again before the new
    // window is built.
    static std::optional<Schedule::NewScheduleRequest>
    askNewSchedule(AppState &app, std::function<Schedule *()> activeSchedule,
                   QWidget *parent = nullptr);

    // True after Cancel, false after OK.
    bool Canceled = true;
    // What OK accepted: the header, the daylight-saving box and the origin's
    // zulu delta as shown.
    Schedule::NewScheduleRequest Accepted;

    // Shows CurrentLocation's position and zulu delta in the origin labels.
    void ShowLatLon();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activate();
    void cmdLocation_Click();
    // Names the origin (the location lookup) and shows it in the labels.
    void showOrigin();
    void cmdSchedOK_Click();
    void cmdSchedCancel_Click();

    AppState &m_app;
    std::function<Schedule *()> m_activeSchedule;
    Schedule *m_schedule = nullptr; // the schedule being edited (existing one)
    bool m_activated = false;
    // The length shown when the dialog was filled: kept when the planner
    // leaves it as it is.
    int m_shownDays = 0;
    // The day of the start date shown when the dialog was filled.
    DateTime m_shownStartDay = 0;
    // The name and description shown when the dialog was filled: what the
    // schedule brought, not typed.
    std::string m_shownName;
    std::string m_shownDescription;
    // The phase-shift box as the dialog was filled: an existing schedule's
    // own setting, which OK leaves as the planner's choice for later
    // schedules only once the planner changes it.
    bool m_shownPhaseShift = true;
    bool m_savedFromConverter = false;

    QLineEdit *m_SchedName;
    QLineEdit *m_SchedDesc;
    QLineEdit *m_DateStart;
    QLineEdit *m_tbDays;
    QCheckBox *m_optPhaseShift;
    QCheckBox *m_chkDST;
    QLabel *m_lblLat[4];
    QLabel *m_lblLon[4];
    QLabel *m_lblZDelta;
    QLabel *m_lblName;
    QPushButton *m_cmdLocation;
    QPushButton *m_cmdSchedOK;
    QPushButton *m_cmdSchedCancel;
};

} // namespace quav
