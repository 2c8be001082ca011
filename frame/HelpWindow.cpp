#include "frame/HelpWindow.h"

#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace quav {

HelpWindow::HelpWindow(const QString &programFolder, QWidget *parent)
    // A tool window: the window system gives only such windows (and
    // dialogs, which it centres on their owner, over the dialog that asked
    // for help) a transient parent, and then keeps them above their owner.
    // It keeps the buttons of a window of its own.
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_programFolder(programFolder)
{
    setObjectName("HelpWindow");
    help::SetTopic(this, help::Contents);
    setWindowTitle("QUAV Program Help");
    resize(m_asked);

    auto *back = new QPushButton("< Back", this);
    back->setObjectName("cmdBack");
    auto *forward = new QPushButton("Forward >", this);
    forward->setObjectName("cmdForward");
    auto *contents = new QPushButton("Contents", this);
    contents->setObjectName("cmdContents");
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("HelpBrowser");
    m_browser->setOpenExternalLinks(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(help::Contents); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("QUAV Program Help")
                                       : "QUAV Program Help - " + title);
    });
    back->setEnabled(false);
    forward->setEnabled(false);
}

bool HelpWindow::ShowTopic(int topic)
{
    const QString path =
        QString::fromStdString(help::TopicFile(m_programFolder.toStdString(), topic));
    if (!QFileInfo::exists(path))
        return false;
    m_browser->setSource(QUrl::fromLocalFile(path));
    return true;
}

QWindow *HelpWindow::ownerWindow() const
{
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

void HelpWindow::setVisible(bool visible)
{
    // The window system learns the transient parent only as the window is
    // shown: the owner, so that the window manager keeps this window above
    // it. A click into a modal dialog then raises the dialog and the owner
    // under it, never the owner over this window. Lending the window to a
    // modal dialog (below) happens once it is shown and concerns only which
    // windows the dialog blocks.
    if (visible && !isVisible()) {
        create();
        if (QWindow *handle = windowHandle())
            handle->setTransientParent(ownerWindow());
        // Whole on the screen of the window it is opened from (a dialog
        // that asked for help, or the main window), beside that window so
        // that both can be used, at the size the planner last gave it as
        // far as that screen holds it: it has no parent to take a screen
        // from, and the window manager would put it on a screen of its own
        // choosing.
        QWidget *from = QApplication::activeWindow();
        platform::OpenOver(*this, from && from != this ? from : m_owner.data());
        resize(m_asked);
        platform::PlaceBesideOpener(*this);
    }
    QWidget::setVisible(visible);
}

void HelpWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The planner's own size (the window system reports it) is the one
    // the next opening asks for again; a size the screen cut is not.
    if (event->spontaneous() && isVisible() && !isMaximized() && !isFullScreen())
        m_asked = size();
}

bool HelpWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        // A modal dialog came up (it is in force by now): join it, which
        // lifts the block at once.
        m_blocked = true;
        followModalWindow();
        break;
    case QEvent::WindowUnblocked:
        m_blocked = false;
        break;
    case QEvent::Show:
        QTimer::singleShot(0, this, [this] { followModalWindow(); });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void HelpWindow::followModalWindow()
{
    QWindow *handle = windowHandle();
    if (!handle || !isVisible())
        return;
    QWindow *modal = QGuiApplication::modalWindow();
    if (modal == handle)
        modal = nullptr;
    QWindow *parent = modal ? modal : ownerWindow();
    if (handle->transientParent() == parent)
        return;
    handle->setTransientParent(parent);
    if (modal) {
        // When that dialog closes, the window goes back to the next modal
        // dialog up, or to its owner.
        QPointer<QWindow> watched = modal;
        connect(modal, &QWindow::visibleChanged, this, [this, watched](bool visible) {
            if (!visible && watched) {
                disconnect(watched, &QWindow::visibleChanged, this, nullptr);
                QTimer::singleShot(0, this, [this] { followModalWindow(); });
            }
        });
    }
}

QString HelpWindow::currentPage() const
{
    return QFileInfo(m_browser->source().toLocalFile()).fileName();
}

} // namespace quav
