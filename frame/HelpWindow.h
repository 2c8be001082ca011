#pragma once

// QUAV's help viewer: shows the HTML help pages of the program folder with
// links, back and forward, and the contents page one click away. It is a
// window of its own, never a child of the dialog that asked for it, kept
// above the main window and usable while a modal dialog is up.

#include <QPointer>
#include <QSize>
#include <QWidget>

class QTextBrowser;
class QWindow;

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
    // The window this one stays above while it is open (the main window),
    // whichever window the user clicks, a modal dialog's among them.
    void setOwner(QWidget *owner) { m_owner = owner; }
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lends the window to the topmost modal dialog as a transient window (a
    // modal dialog lets the user reach its own transients only), or gives it
    // back to its owner when no modal dialog is up. The dialog does not own
    // it: the window outlives the dialog.
    void followModalWindow();

    // The transient parent the window system is given as the window is
    // shown: the owner's window.
    QWindow *ownerWindow() const;

    bool m_blocked = false;
    // The size each opening asks for: the planner's last, or the first.
    QSize m_asked{760, 600};
    QPointer<QWidget> m_owner;
    QString m_programFolder;
    QTextBrowser *m_browser;
};

} // namespace quav
