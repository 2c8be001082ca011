#pragma once

// A Platform for tests: every prompt must have been queued with its answer,
// in order. A prompt nobody expected, or one of another kind than the next
// queued answer, is reported through the failure hook (tests route it to
// their framework) and answered with a cancel. Beeps, sounds, help topics
// and progress are recorded for the test to inspect.

#include "platform/PdfJobs.h"
#include "platform/Platform.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quav::platform {

class ScriptedPlatform : public Platform
{
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Printer };

    struct Expected
    {
        Kind kind;
        std::string contains; // the prompt text must contain this (empty: any)
        Answer answer = Answer::OK;
        std::optional<std::string> text; // input answer
        FileDialogResult files;          // file dialog answer
        PrinterChoice printer;           // printer answer
    };

    struct Prompt
    {
        Kind kind = Kind::Message;
        std::string text; // message or prompt text (with its list), or dialog title
        std::string title;
        std::vector<std::string> list; // the list of a message with a list
        Buttons buttons = Buttons::OK;
        Icon icon = Icon::None;
        FileDialogRequest request;
        PageRange pages;     // printer dialog: the pages offered
        std::string pdfPath; // printer dialog: the PDF file proposed
    };

    std::function<void(const std::string &)> onFailure;
    // Called as each prompt is shown, before it is answered (tests look at
    // what is on screen at that moment).
    std::function<void(const Prompt &)> onPrompt;

    // Queue answers.
    ScriptedPlatform &expectMessage(const std::string &contains, Answer answer = Answer::OK);
    ScriptedPlatform &expectInput(const std::string &contains, std::optional<std::string> answer);
    ScriptedPlatform &expectOpenFile(std::vector<std::string> paths, int filterIndex = 1);
    // A save dialog answered with `path` typed and the type `filterIndex`
    // chosen; the path it gives has the extension the program decides.
    ScriptedPlatform &expectSaveFile(std::string path, int filterIndex = 1);
    ScriptedPlatform &expectFileCancel(Kind kind);
    // A printer answer. An accepted answer with PDF output and no job of its
    // own opens its file through pdfJobs, as the desktop's dialog does.
    ScriptedPlatform &expectPrinter(PrinterChoice choice);
    // "Print to this PDF", with the copies and pages the planner chose.
    ScriptedPlatform &expectPrintToPdf(const std::string &path, int copies = 1, int fromPage = 0,
                                       int toPage = 0);

    // Opens the PDF files of the answers above; a PDF answer without it
    // fails the test.
    std::shared_ptr<PdfJobs> pdfJobs;

    bool allAnswered() const { return m_queue.empty(); }
    std::size_t pending() const { return m_queue.size(); }

    // What happened.
    std::vector<Prompt> prompts;
    int beeps = 0;
    std::vector<std::string> sounds;
    std::vector<int> helpTopics;
    std::vector<std::string> editedFiles;
    std::vector<std::string> progressCaptions;
    std::vector<int> progressValues;
    bool progressVisible = false;
    int busyDepth = 0;
    int eventPumps = 0;
    // The clipboard as the code under test left it: its text, or its picture
    // (at most one of the two holds something), and how often it was cleared.
    std::string clipboard;
    Picture clipboardPicture;
    int clipboardClears = 0;

    // Platform
    Answer message(const std::string &text, const std::string &title, Buttons buttons,
                   Icon icon) override;
    // A message box to the script: its text, a blank line and the list's
    // entries a line each is what an expected message must contain.
    void messageWithList(const std::string &text, const std::vector<std::string> &list,
                         const std::string &title, Icon icon) override;
    std::optional<std::string> input(const std::string &prompt, const std::string &title,
                                     const std::string &defaultText) override;
    FileDialogResult openFile(const FileDialogRequest &request) override;
    FileDialogResult saveFile(const FileDialogRequest &request) override;
    PrinterChoice choosePrinter(const PrintDialogRequest &request) override;
    // The default printer the test gives (none unless set).
    std::shared_ptr<PrintJob> defaultPrinterJob;
    PrinterChoice defaultPrinter(const PrintDialogRequest &) override
    {
        PrinterChoice choice;
        choice.accepted = defaultPrinterJob != nullptr;
        choice.job = defaultPrinterJob;
        return choice;
    }
    void beep() override { ++beeps; }
    void playSound(const std::string &path) override { sounds.push_back(path); }
    void showHelp(int topic) override { helpTopics.push_back(topic); }
    bool openInTextEditor(const std::string &path) override
    {
        editedFiles.push_back(path);
        return true;
    }
    void progressShow(const std::string &caption) override
    {
        progressCaptions.push_back(caption);
        progressVisible = true;
    }
    void progressSet(int percent) override { progressValues.push_back(percent); }
    void progressHide() override { progressVisible = false; }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void clipboardClear() override
    {
        ++clipboardClears;
        clipboard.clear();
        clipboardPicture = {};
    }
    void clipboardSetText(const std::string &text) override
    {
        clipboard = text;
        clipboardPicture = {};
    }
    void clipboardSetPicture(const Picture &picture) override
    {
        clipboardPicture = picture;
        clipboard.clear();
    }
    std::string clipboardText() override { return clipboard; }
    // Runs where the program lets pending window events run: a test puts
    // there what a desktop would deliver at that moment.
    std::function<void()> onProcessEvents;
    void processEvents() override
    {
        ++eventPumps;
        if (onProcessEvents)
            onProcessEvents();
    }

private:
    bool take(Kind kind, const std::string &text, Expected &out);
    void fail(const std::string &why);

    std::deque<Expected> m_queue;
};

} // namespace quav::platform
