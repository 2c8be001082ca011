#include "frame/Password.h"

#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/TitleWidth.h"
#include "platform/qt/ScreenFit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quav {

Password::Password(AppState &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName("Password");
    help::SetTopic(this, help::ModelParameters);
    setWindowTitle("Enter Password");
    // No control box: the dialog is left through OK or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    m_tPassword = new QLineEdit(this);
    m_tPassword->setObjectName("tPassword");
    m_tPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_tPassword);

    auto *buttons = new QHBoxLayout;
    m_cmdPassOK = new QPushButton("OK", this);
    m_cmdPassOK->setObjectName("cmdPassOK");
    m_cmdPassOK->setDefault(true);
    m_cmdPassCancel = new QPushButton("Cancel", this);
    m_cmdPassCancel->setObjectName("cmdPassCancel");
    m_cmdPassCancel->setAutoDefault(false);
    buttons->addWidget(m_cmdPassOK);
    buttons->addWidget(m_cmdPassCancel);
    layout->addLayout(buttons);

    connect(m_cmdPassOK, &QPushButton::clicked, this, [this] { cmdPassOK_Click(); });
    connect(m_cmdPassCancel, &QPushButton::clicked, this, [this] { cmdPassCancel_Click(); });
    // Enter in the text box is OK (the default button would do it too, but
    // only while a button has not taken the default elsewhere).
    connect(m_tPassword, &QLineEdit::returnPressed, this, [this] { cmdPassOK_Click(); });
    // Narrow as its controls are, the dialog shows its title whole.
    KeepTitleWhole(*this);
}

bool Password::Ask()
{
    Pass = false;
    if (AdminPassword::ConfiguredRecord(m_app).empty()) {
        m_app.ui.message("No administrator password is configured for this installation, so the "
                         "lock cannot be opened.\nAn administrator sets one with \"quav "
                         "--set-admin-password\" (or the environment variable " +
                             std::string(AdminPassword::EnvironmentVariable) + ").",
                         "Enter Password", platform::Buttons::OK, platform::Icon::Exclamation);
        return false;
    }
    exec();
    return Pass;
}

void Password::showEvent(QShowEvent *event)
{
    m_tPassword->clear();
    Pass = false;
    // Centred on the screen, not over the window that asked (placed here,
    // before the window appears, since a dialog centres itself over its
    // parent on the way to being shown).
    platform::FitOnScreen(*this, TopAt::Middle);
    QDialog::showEvent(event);
    m_tPassword->setFocus();
}

void Password::cmdPassOK_Click()
{
    if (!isVisible())
        return;
    Pass = AdminPassword::Matches(AdminPassword::ConfiguredRecord(m_app),
                                  m_tPassword->text().toStdString());
    // The typed text is not kept once it has been checked.
    m_tPassword->clear();
    accept();
}

void Password::cmdPassCancel_Click()
{
    m_tPassword->clear();
    Pass = false;
    QDialog::reject();
}

void Password::reject()
{
    cmdPassCancel_Click();
}

} // namespace quav
