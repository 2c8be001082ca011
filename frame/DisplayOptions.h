#pragma once

// "Graphical Display Options": the display settings all schedule windows
// share (time base, right-axis curve, scale minimum, low percentile, zone
// limits, criterion line, dashboard). One instance for the run; it shows and
// edits a DisplayOptionsStore and, on OK, brings the open windows up to date.

#include "core/DisplayOptionsStore.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quav {

struct AppState;
class Main;

class DisplayOptions : public QDialog
{
    Q_OBJECT
public:
    // `host` reaches the schedule windows OK brings up to date.
    DisplayOptions(AppState &app, std::unique_ptr<DisplayOptionsHost> host,
                   QWidget *parent = nullptr);
    ~DisplayOptions() override;

    // Creates the run's dialog over the main window and connects the
    // Graphical Display command (menu item and toolbar button) to it.
    static DisplayOptions *Install(Main &main);

    // The Graphical Display command: shows the dialog modally when the
    // active child window is a schedule window.
    static void mnuDisplay_Click(Main &main, DisplayOptions &dialog);

    DisplayOptionsStore &store() { return m_store; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdRestore_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void load(); // store -> controls
    void read(); // controls -> store
    static void select(QButtonGroup *group, int index);

    AppState &m_app;
    std::unique_ptr<DisplayOptionsHost> m_host;
    DisplayOptionsStore m_store;
    bool m_loading = false;

    QButtonGroup *m_timeBase = nullptr;
    QButtonGroup *m_rAxis = nullptr;
    QButtonGroup *m_scaleMinimum = nullptr;
    QButtonGroup *m_percentile = nullptr;
    QLineEdit *m_gMin = nullptr;
    QLineEdit *m_yMin = nullptr;
    QLineEdit *m_cl = nullptr;
    QCheckBox *m_dash = nullptr;
};

} // namespace quav
