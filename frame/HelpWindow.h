#pragma once

// QUAV's help viewer: shows the HTML help pages of the program folder with
// links, back and forward, and the contents page one click away.

#include <QWidget>

class QTextBrowser;

namespace quav {

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    HelpWindow(const QString &programFolder, QWidget *parent = nullptr);

    // Shows the page of a topic number (0 the contents). False when the page
    // file does not exist.
    bool ShowTopic(int topic);
    QTextBrowser *browser() const { return m_browser; }
    // File name of the page shown.
    QString currentPage() const;

private:
    QString m_programFolder;
    QTextBrowser *m_browser;
};

} // namespace quav
