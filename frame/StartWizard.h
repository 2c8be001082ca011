#pragma once

// The start wizard "What do you want to do?": offers the first action after
// start-up (help, a new schedule, an existing schedule, or just start). It
// asks for no close button; one of its four buttons ends it, and a close
// through the window manager (a close button it draws all the same, Alt+F4)
// ends it as "Start using QUAV" does.

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace quav {

class Main;

class Startup : public QWidget
{
    Q_OBJECT
public:
    explicit Startup(Main &main);

    QCheckBox *DontShow() const { return m_dontShow; }

    // The Click of "Don't show this form when starting QUAV": the View menu's
    // "Start Wizard" takes the opposite check state.
    void DontShow_Click();
    enum class Choice { StartNow, Open, New, GettingStarted };
    // Closes the wizard and carries out the chosen action.
    void ActOnChoice(Choice choice);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Main &m_main;
    QPushButton *m_cmdGetStarted;
    QPushButton *m_cmdNewSched;
    QPushButton *m_cmdOpenSched;
    QPushButton *m_cmdStartNow;
    QCheckBox *m_dontShow;
};

} // namespace quav
