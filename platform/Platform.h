#pragma once

// The services that computing code asks of the desktop: prompts, file and
// printer dialogs, sounds, help, the progress box and the event loop. Code in
// core/ and files/ calls these through a Platform reference; the Qt windows
// provide QtPlatform and tests provide a ScriptedPlatform.

#include "platform/Picture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quav::platform {

class Canvas;

// Button sets and answers keep the numeric values of the classic message box,
// since some answers are stored or compared as numbers.
enum class Buttons {
    OK = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest
{
    std::string title;
    // Description and pattern texts alternating, separated by "|":
    // "Schedule Files (*.qsc)|*.qsc|All Files (*.*)|*.*"
    std::string filter;
    int filterIndex = 1; // 1-based
    std::string initialDir;
    std::string fileName; // initial name
    // The extension an open dialog adds to a name typed without one. A save
    // dialog goes by the type chosen instead (see FileDialogResult::paths).
    std::string defaultExt;
    bool multiSelect = false;
    bool confirmOverwrite = true; // save dialogs only
};

struct FileDialogResult
{
    bool accepted = false; // false: the user cancelled
    // Full paths; several when multiSelect. A save dialog gives the file to
    // write: the name typed, with the extension the program decides for the
    // type chosen (SaveFileTypes::savedName, core/SaveFileTypes.h), which is
    // the name it asked about before replacing a file.
    std::vector<std::string> paths;
    int filterIndex = 1; // the file type chosen, 1-based
};

// A printer or a PDF file chosen by the user. The canvas draws one page after
// another; finish() ends the document.
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    virtual Canvas &canvas() = 0;
    virtual void newPage() = 0;
    // Ends the document: the printer takes it, or the file is written. False
    // when it could not; failure() then says why.
    virtual bool finish() = 0;
    // Why finish() failed; empty when the device gave no reason.
    virtual std::string failure() const { return {}; }
    // Ends a printout that failed part-way: a printer gets what was drawn
    // (pages already spooled cannot be withdrawn), a file is left as it was.
    virtual void abandon() { finish(); }
};

// The pages a printout offers in its printer dialog; last 0 offers none.
struct PageRange
{
    int first = 0;
    int last = 0;
};

// What a printout asks of the printer dialog.
struct PrintDialogRequest
{
    std::string title = "Select Printer";
    PageRange pages;
    // The PDF file offered beside the installed printers: chosen already
    // when the desktop has no printer, and the name of the print job.
    std::string pdfPath;
};

enum class PrintOutput { Printer, PdfFile };

struct PrinterChoice
{
    bool accepted = false;
    int copies = 1;
    // Set when accepted and the printer or file could be opened.
    std::shared_ptr<PrintJob> job{};
    // The pages the planner chose when a range was offered; 0 and 0: all.
    int fromPage = 0;
    int toPage = 0;
    PrintOutput output = PrintOutput::Printer;
    std::string pdfPath{}; // the file written, for PDF output
    // Accepted without a job: why the printer or the file would not open.
    std::string failure{};
};

class Platform
{
public:
    virtual ~Platform() = default;

    // Modal message box; returns the button pressed.
    virtual Answer message(const std::string &text, const std::string &title = "QUAV",
                           Buttons buttons = Buttons::OK, Icon icon = Icon::None) = 0;
    // Modal message over a list that may be long, with an OK button: the
    // message stays at the top and the list scrolls inside the box, so that
    // the whole box, OK included, lies on the screen however long the list.
    virtual void messageWithList(const std::string &text, const std::vector<std::string> &list,
                                 const std::string &title = "QUAV", Icon icon = Icon::None) = 0;
    // Modal input box; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string &prompt, const std::string &title,
                                             const std::string &defaultText = {}) = 0;
    virtual FileDialogResult openFile(const FileDialogRequest &request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest &request) = 0;
    // The printer dialog: the installed printers and a PDF file. With a page
    // range offered the planner may choose some of its pages.
    virtual PrinterChoice choosePrinter(const PrintDialogRequest &request) = 0;
    // A job on the desktop's default printer, one copy, without a dialog:
    // not accepted when the desktop has no printer; accepted with a failure
    // when the printer would not start.
    virtual PrinterChoice defaultPrinter(const PrintDialogRequest &) { return {}; }

    virtual void beep() = 0;
    // Plays a sound file without waiting for its end; failures are silent.
    virtual void playSound(const std::string &path) = 0;
    // Shows help at a topic (context number; 0 the contents).
    virtual void showHelp(int topic) = 0;
    // Opens a text file in the desktop's text editor; false when it could not.
    virtual bool openInTextEditor(const std::string &path) = 0;

    // The progress box of the main window.
    virtual void progressShow(const std::string &caption) = 0;
    virtual void progressSet(int percent) = 0;
    virtual void progressHide() = 0;

    virtual void setBusy(bool busy) = 0;

    // The system clipboard: clear it, put text or a picture on it, read its text.
    virtual void clipboardClear() = 0;
    virtual void clipboardSetText(const std::string &text) = 0;
    virtual void clipboardSetPicture(const Picture &picture) = 0;
    virtual std::string clipboardText() = 0;

    // Lets pending window events run (timers, repaints). Computing code calls
    // it at the points where the program used to yield.
    virtual void processEvents() = 0;
    // The same, but the user's input stays queued for later: for a pump
    // inside the handling of a click or key, where the queued release of
    // that click would otherwise reach its button before the press does.
    virtual void processEventsExceptInput() { processEvents(); }

    // True while an InputHold is open: processEvents then leaves the user's
    // input queued, as processEventsExceptInput does.
    bool inputHeld() const { return m_inputHolds > 0; }

protected:
    // The outermost InputHold has closed.
    virtual void inputHoldEnded() {}

private:
    friend class InputHold;
    int m_inputHolds = 0;
};

// Open while a handler runs that the toolkit calls in the middle of handling
// a click or key, before the click reaches its target: the window activated
// by the press, the focus the press moves. Every pump in it, down to the
// computing code's, leaves the user's input queued: the release of a quick
// click (a tap, a fast click, both queued together) must not reach the
// button before its press does, or the button (the close button of a child
// window's title bar) ignores that release and then holds the press, and the
// click does nothing. Holds nest.
class InputHold
{
public:
    explicit InputHold(Platform &platform) : m_platform(platform) { ++m_platform.m_inputHolds; }
    ~InputHold()
    {
        if (--m_platform.m_inputHolds == 0)
            m_platform.inputHoldEnded();
    }
    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

private:
    Platform &m_platform;
};

// A platform that answers every prompt with its default and shows nothing:
// for command-line use and for code paths that must not prompt.
class SilentPlatform : public Platform
{
public:
    Answer message(const std::string &, const std::string &, Buttons buttons, Icon) override;
    void messageWithList(const std::string &, const std::vector<std::string> &, const std::string &,
                         Icon) override
    {}
    std::optional<std::string> input(const std::string &, const std::string &,
                                     const std::string &) override
    {
        return std::nullopt;
    }
    FileDialogResult openFile(const FileDialogRequest &) override { return {}; }
    FileDialogResult saveFile(const FileDialogRequest &) override { return {}; }
    PrinterChoice choosePrinter(const PrintDialogRequest &) override { return {}; }
    void beep() override {}
    void playSound(const std::string &) override {}
    void showHelp(int) override {}
    bool openInTextEditor(const std::string &) override { return false; }
    void progressShow(const std::string &) override {}
    void progressSet(int) override {}
    void progressHide() override {}
    void setBusy(bool) override {}
    void clipboardClear() override {}
    void clipboardSetText(const std::string &) override {}
    void clipboardSetPicture(const Picture &) override {}
    std::string clipboardText() override { return {}; }
    void processEvents() override {}
};

} // namespace quav::platform
