#pragma once

// The desktop's services for the real program, on Qt Widgets.

#include "platform/Platform.h"

#include <functional>

class QWidget;

namespace quav::platform {

class QtPlatform : public Platform
{
public:
    // Windows that prompts are shown over (the main window once it exists).
    std::function<QWidget *()> parentWindow;
    // The progress box lives in the main window's tool strip; the main window
    // installs these. Without them progress is not shown.
    std::function<void(const std::string &)> onProgressShow;
    std::function<void(int)> onProgressSet;
    std::function<void()> onProgressHide;
    // Help viewer; installed by the main window.
    std::function<void(int)> onShowHelp;

    Answer message(const std::string &text, const std::string &title, Buttons buttons,
                   Icon icon) override;
    void messageWithList(const std::string &text, const std::vector<std::string> &list,
                         const std::string &title, Icon icon) override;
    std::optional<std::string> input(const std::string &prompt, const std::string &title,
                                     const std::string &defaultText) override;
    FileDialogResult openFile(const FileDialogRequest &request) override;
    FileDialogResult saveFile(const FileDialogRequest &request) override;
    PrinterChoice choosePrinter(const PrintDialogRequest &request) override;
    PrinterChoice defaultPrinter(const PrintDialogRequest &request) override;
    void beep() override;
    void playSound(const std::string &path) override;
    void showHelp(int topic) override;
    bool openInTextEditor(const std::string &path) override;
    void progressShow(const std::string &caption) override;
    void progressSet(int percent) override;
    void progressHide() override;
    void setBusy(bool busy) override;
    void clipboardClear() override;
    void clipboardSetText(const std::string &text) override;
    void clipboardSetPicture(const Picture &picture) override;
    std::string clipboardText() override;
    void processEvents() override;
    void processEventsExceptInput() override;
    // True while some operation lets pending events run in its middle (a
    // save, an open): what ends the program waits until it is done.
    static bool yielding();

protected:
    void inputHoldEnded() override;

private:
    QWidget *parent() const;

    // A pump of an InputHold may have set the user's input aside.
    bool m_inputSetAside = false;
};

// "Desc|*.a;*.b|Desc2|*.c" -> Qt's "Desc (*.a *.b);;Desc2 (*.c)". The
// descriptions are kept as written, the patterns are put in brackets, one
// blank apart; `qtNames` receives each filter as the dialog holds it.
std::string toQtFilter(const std::string &filter, std::vector<std::string> *qtNames = nullptr);

} // namespace quav::platform
