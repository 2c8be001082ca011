#pragma once

// "Enter Password": the administrator lock in front of the configuration
// menu and the unlocking of the model parameters. The entered text is
// compared, letter case aside, with the installation's password record
// (core/AdminPassword.h); the dialog never keeps or shows the password.
// Controls: tPassword, cmdPassOK "OK", cmdPassCancel "Cancel".

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quav {

struct AppState;

class Password : public QDialog
{
    Q_OBJECT

public:
    explicit Password(AppState &app, QWidget *parent = nullptr);

    // True after a correct password; reset on every showing.
    bool Pass = false;

    // Shows the dialog modally and returns Pass. With no password configured
    // for the installation it says so and returns false without asking.
    bool Ask();

    // Escape acts as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdPassOK_Click();
    void cmdPassCancel_Click();

    AppState &m_app;
    QLineEdit *m_tPassword = nullptr;
    QPushButton *m_cmdPassOK = nullptr;
    QPushButton *m_cmdPassCancel = nullptr;
};

} // namespace quav
