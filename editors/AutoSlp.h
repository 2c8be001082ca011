#pragma once

// "Auto Sleep Options": the modal dialog over AppState::AutoSlp, the one
// store of the automatic-sleep settings. Every edit writes the store at
// once; OK keeps the settings, Cancel puts back those held when the dialog
// was shown, Apply keeps them and runs the estimate on the active schedule.
// Control arrays are named with the index after an underscore (FZ_0, TZ_1).
// The period controls (Period_0/1, sDay, eDay) lie on a panel that is never
// shown; their values are still kept, saved and checked.

#include "core/AutoSleepRanges.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quav {

struct AppState;
class Schedule;

class AutoSlp : public QDialog
{
    Q_OBJECT

public:
    // The schedule windows as the dialog needs them.
    class Windows
    {
    public:
        virtual ~Windows() = default;
        // The document of the active child window when it is a schedule
        // window, else nullptr.
        virtual Schedule *activeSchedule() = 0;
        // The documents of every open schedule window.
        virtual std::vector<Schedule *> openSchedules() = 0;
    };

    AutoSlp(AppState &app, Windows &windows, QWidget *parent = nullptr);

    // The activation, each time the dialog is shown.
    void Form_Activate();
    // Shows the store's values in the controls.
    void showStore();

    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdDefaults_Click();
    void Period_Click(int index);

    // Esc is Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void connectStore();
    // Names the first box whose text the estimate cannot use, with the
    // range it takes, and gives it the focus; false when every box is usable.
    bool refuseUnusableText();
    // The combo box that shows a box of the store.
    QComboBox *control(AutoSleepBox box) const;

    AppState &m_app;
    Windows &m_windows;
    // While the controls are filled from the store their change handlers
    // must not write the store back.
    bool m_filling = false;

    QComboBox *m_BedTime;
    QComboBox *m_CommuteTime;
    QComboBox *m_MinSleep;
    QComboBox *m_MaxWDSleep;
    QComboBox *m_MaxRDSleep;
    std::array<QComboBox *, 2> m_FZ{};
    std::array<QRadioButton *, 2> m_TZ{};
    QWidget *m_Picture1;
    std::array<QRadioButton *, 2> m_Period{};
    QWidget *m_DaySelect;
    QComboBox *m_sDay;
    QComboBox *m_eDay;
    QLabel *m_lblZuluNo;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdApply;
    QPushButton *m_cmdHelp;
    QPushButton *m_cmdCancel;
    QPushButton *m_cmdDefaults;
};

} // namespace quav
