#include "frame/StartWizard.h"

#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quav {

Startup::Startup(Main &main)
    : QWidget(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint)
    , m_main(main)
{
    setObjectName("Startup");
    help::SetTopic(this, help::GettingStarted);
    setWindowTitle("What do you want to do?");
    setWindowModality(Qt::NonModal);

    auto *frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto *inner = new QVBoxLayout(frame);
    auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(caption, frame);
        b->setObjectName(name);
        b->setMinimumHeight(34);
        inner->addWidget(b);
        return b;
    };
    m_cmdGetStarted = button("cmdGetStarted", "Need help getting started");
    m_cmdNewSched = button("cmdNewSched", "Create a new schedule");
    m_cmdOpenSched = button("cmdOpenSched", "Open an existing schedule");
    m_cmdStartNow = button("cmdStartNow", "Start using QUAV");
    m_dontShow = new QCheckBox("Don't show this form when starting QUAV", frame);
    m_dontShow->setObjectName("DontShow");
    inner->addSpacing(6);
    inner->addWidget(m_dontShow);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    setFixedSize(sizeHint().expandedTo(QSize(330, 0)));

    connect(m_cmdOpenSched, &QPushButton::clicked, this, [this] { ActOnChoice(Choice::Open); });
    connect(m_cmdNewSched, &QPushButton::clicked, this, [this] { ActOnChoice(Choice::New); });
    connect(m_cmdGetStarted, &QPushButton::clicked, this,
            [this] { ActOnChoice(Choice::GettingStarted); });
    connect(m_cmdStartNow, &QPushButton::clicked, this, [this] { ActOnChoice(Choice::StartNow); });
    // clicked, not toggled: setting the box from the menu must not echo back.
    connect(m_dontShow, &QCheckBox::clicked, this, [this] { DontShow_Click(); });
}

void Startup::DontShow_Click()
{
    m_main.setStartWizardChecked(!m_dontShow->isChecked());
}

void Startup::ActOnChoice(Choice choice)
{
    hide();
    m_main.showTools();
    QApplication::processEvents();
    if (choice == Choice::Open)
        m_main.mOpen_Click();
    else if (choice == Choice::New)
        m_main.mNew_Click();
    else if (choice == Choice::GettingStarted)
        m_main.ShowHelpContext(help::GettingStarted);
    m_main.unloadStartup();
}

void Startup::closeEvent(QCloseEvent *event)
{
    // Window managers may draw a close button on the wizard although it asks
    // for none, and close it on their own keys. Closed that way it would
    // only hide, leaving the tool strip it hid hidden while the View menu's
    // "Toolbar" is ticked: it ends as "Start using QUAV" ends it instead.
    ActOnChoice(Choice::StartNow);
    event->accept();
}

void Startup::keyPressEvent(QKeyEvent *event)
{
    // No control box: Escape does not close the wizard.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quav
