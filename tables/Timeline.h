#pragma once

// "Define Timeline Printout": the modal set-up dialog of the mission
// timeline. It shows and edits AppState::Timeline (core/TimelineStore.h),
// which owns every rule; "Print" runs the store's checks and closes only when
// they pass, "Cancel", Escape and the close box leave it cancelled. One
// dialog serves the whole run (see PrintMissionTimeline).
//
// Object names: cmdOK, cmdCancel, Base, MissionTitle, Column_0..Column_10,
// resolution, rList, StartEvent, eList1, EndEvent, eList2, tWidth, tHeight,
// Colors.

#include "core/TimelinePrint.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quav {

struct AppState;
class Schedule;
class TimelineStore;

class Timeline : public QDialog, public TimelineDialog
{
    Q_OBJECT
public:
    explicit Timeline(AppState &app, QWidget *parent = nullptr);

    // Shows the store's values and runs modally until Print or Cancel.
    void ShowModal(TimelineStore &store) override;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fromStore();
    void showChoices();
    void cmdOK_Click();
    void cmdCancel_Click();

    AppState &m_app;
    TimelineStore *m_store;
    bool m_filling = false;

    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QLineEdit *m_base = nullptr;
    QLineEdit *m_title = nullptr;
    std::array<QCheckBox *, 11> m_column{};
    QLabel *m_resolution = nullptr;
    QListWidget *m_rList = nullptr;
    QLabel *m_startEvent = nullptr;
    QListWidget *m_eList1 = nullptr;
    QLabel *m_endEvent = nullptr;
    QListWidget *m_eList2 = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QCheckBox *m_colors = nullptr;
};

// File > Print > "Mission Timeline" on a schedule: the set-up dialog (a child
// of `owner` named "Timeline", created on first use), the printer dialog and
// the printout.
void PrintMissionTimeline(QWidget *owner, Schedule &doc);

} // namespace quav
