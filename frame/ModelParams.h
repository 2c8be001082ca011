#pragma once

// "Model Parameters": the dialog over the parameter store
// (core/ModelParamStore.h). It is created once and shown modally by the
// parameters command; the store keeps the values while it is closed.
// Controls: pValue_0 .. pValue_20 (the items) with their labels lblValue_i,
// cmdOK "OK", cmdCancel "Cancel", cmdEnable "Enable Changes" / "Lock
// Parameters", cmdRestore "Restore Defaults", cmdPrint "Print", the frames
// fraParameters, fraSleepEnvironment ("Sleep Environment") and
// fraSlowRecovery ("Slow Recovery", shown in slow-recovery mode).

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quav {

struct AppState;
class ModelParamStore;

class ModelParams : public QDialog
{
    Q_OBJECT

public:
    explicit ModelParams(AppState &app, QWidget *parent = nullptr);
    ~ModelParams() override;

    // Asks the administrator password; the default shows the Password
    // dialog. Tests and the main window may replace it.
    std::function<bool()> askPassword;

    ModelParamStore &store();

    // Shows the dialog modally; afterwards the store's Canceled and
    // ModelChanged tell what happened.
    void ShowModal();

    // "Restore Defaults".
    void cmdRestore_Click();
    // "Print".
    void PrintIt();

    // Cancel, also for Escape and the window's close button.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Activate();
    void cmdOK_Click();
    void cmdEnable_Click();
    void ItemEdited(int item, const QString &text);
    // Checks the items; a bad one gets its text back and the focus.
    // True when all are acceptable.
    bool LeaveItem();
    // Texts, read-only states and captions from the store.
    void ShowStore();
    void ShowLock();

    AppState &m_app;
    std::array<QLineEdit *, 21> m_pValue{};
    std::array<QLabel *, 21> m_lblValue{};
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdEnable = nullptr;
    QPushButton *m_cmdRestore = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QGroupBox *m_fraSlowRecovery = nullptr;
    bool m_showing = false; // texts being written from the store
};

} // namespace quav
