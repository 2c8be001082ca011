#include "frame/HelpWindow.h"

#include "frame/HelpTopics.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quav {

HelpWindow::HelpWindow(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_programFolder(programFolder)
{
    setObjectName("HelpWindow");
    setWindowTitle("QUAV Program Help");
    resize(760, 600);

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

QString HelpWindow::currentPage() const
{
    return QFileInfo(m_browser->source().toLocalFile()).fileName();
}

} // namespace quav
