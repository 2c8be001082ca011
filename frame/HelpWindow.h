#pragma once

// QUAV's help viewer: shows the HTML help pages of the program folder with
// links, back and forward, and the contents page one click away. It is a
// window of its own, never a child of the dialog that asked for it, and
// stays usable while a modal dialog is up.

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
    // True while a modal dialog keeps the user from this window.
    bool blocked() const { return m_blocked; }

protected:
    bool event(QEvent *event) override;

private:
    // Lends the window to the topmost modal dialog as a transient window (a
    // modal dialog lets the user reach its own transients only), or frees it
    // when no modal dialog is up. The dialog does not own it: the window
    // outlives the dialog.
    void followModalWindow();

    bool m_blocked = false;
    QString m_programFolder;
    QTextBrowser *m_browser;
};

} // namespace quav
