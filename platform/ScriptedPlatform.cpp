/*
 * Plays the user's part for code that opens prompts, answering from a first-in, first-out queue.
 * The expect methods append to the queue and return the object, so a script can be chained. Each
 * prompt method records the prompt, calls onPrompt, then has take match it against the front entry
 * and returns what that entry carries. When take refuses, fail has already reported why, and the
 * method returns a fallback in place of a scripted answer. The script must be queued in the order
 * the prompts will appear.
 */
#include "platform/ScriptedPlatform.h"

#include "core/SaveFileTypes.h"

#include <stdexcept>

namespace quav::platform {

namespace {

const char *kindName(ScriptedPlatform::Kind kind)
{
    switch (kind) {
    case ScriptedPlatform::Kind::Message:
        return "message box";
    case ScriptedPlatform::Kind::Input:
        return "input box";
    case ScriptedPlatform::Kind::OpenFile:
        return "open dialog";
    case ScriptedPlatform::Kind::SaveFile:
        return "save dialog";
    case ScriptedPlatform::Kind::Printer:
        return "printer dialog";
    }
    return "prompt";
}

ScriptedPlatform::Prompt MakePrompt(ScriptedPlatform::Kind kind, const std::string &text,
                                    const std::string &title, Buttons buttons,
                                    Icon icon = Icon::None)
{
    ScriptedPlatform::Prompt prompt;
    prompt.kind = kind;
    prompt.text = text;
    prompt.title = title;
    prompt.buttons = buttons;
    prompt.icon = icon;
    return prompt;
}

} // namespace

ScriptedPlatform &ScriptedPlatform::expectMessage(const std::string &contains, Answer answer)
{
    Expected e{Kind::Message, contains, answer, std::nullopt, {}, {}};
    m_queue.push_back(e);
    return *this;
}

ScriptedPlatform &ScriptedPlatform::expectInput(const std::string &contains,
                                                std::optional<std::string> answer)
{
    Expected e{Kind::Input, contains, Answer::OK, std::move(answer), {}, {}};
    m_queue.push_back(e);
    return *this;
}

ScriptedPlatform &ScriptedPlatform::expectOpenFile(std::vector<std::string> paths, int filterIndex)
{
    Expected e{Kind::OpenFile, {}, Answer::OK, std::nullopt, {}, {}};
    e.files.accepted = true;
    e.files.paths = std::move(paths);
    e.files.filterIndex = filterIndex;
    m_queue.push_back(e);
    return *this;
}

ScriptedPlatform &ScriptedPlatform::expectSaveFile(std::string path, int filterIndex)
{
    Expected e{Kind::SaveFile, {}, Answer::OK, std::nullopt, {}, {}};
    e.files.accepted = true;
    e.files.paths = {std::move(path)};
    e.files.filterIndex = filterIndex;
    m_queue.push_back(e);
    return *this;
}

ScriptedPlatform &ScriptedPlatform::expectFileCancel(Kind kind)
{
    // The files member stays default-constructed, and that is what openFile and saveFile return
    // for this entry; they don't read the Cancel answer.
    Expected e{kind, {}, Answer::Cancel, std::nullopt, {}, {}};
    m_queue.push_back(e);
    return *this;
}

ScriptedPlatform &ScriptedPlatform::expectPrinter(PrinterChoice choice)
{
    Expected e{Kind::Printer, {}, Answer::OK, std::nullopt, {}, std::move(choice)};
    m_queue.push_back(e);
    return *this;
}

ScriptedPlatform &ScriptedPlatform::expectPrintToPdf(const std::string &path, int copies,
                                                     int fromPage, int toPage)
{
    PrinterChoice choice;
    choice.accepted = true;
    choice.copies = copies;
    choice.fromPage = fromPage;
    choice.toPage = toPage;
    choice.output = PrintOutput::PdfFile;
    choice.pdfPath = path;
    return expectPrinter(std::move(choice));
}

void ScriptedPlatform::fail(const std::string &why)
{
    // Without a hook this throws, so the fallback answers in the prompt methods are reached only
    // when onFailure is set and returns.
    if (onFailure)
        onFailure(why);
    else
        throw std::logic_error(why);
}

bool ScriptedPlatform::take(Kind kind, const std::string &text, Expected &out)
{
    if (m_queue.empty()) {
        fail(std::string("unexpected ") + kindName(kind) + ": \"" + text + "\"");
        return false;
    }
    // Kind and text are checked on a copy, and the entry leaves the queue only once both fit.
    // After a mismatch it stays at the front, so the next prompt is compared with it again and
    // allAnswered stays false.
    Expected next = m_queue.front();
    if (next.kind != kind) {
        fail(std::string("expected a ") + kindName(next.kind) + " (\"" + next.contains +
             "\") but got a " + kindName(kind) + ": \"" + text + "\"");
        return false;
    }
    if (!next.contains.empty() && text.find(next.contains) == std::string::npos) {
        fail(std::string(kindName(kind)) + " \"" + text + "\" does not contain \"" + next.contains +
             "\"");
        return false;
    }
    m_queue.pop_front();
    out = std::move(next);
    return true;
}

Answer ScriptedPlatform::message(const std::string &text, const std::string &title, Buttons buttons,
                                 Icon icon)
{
    // Recording comes before matching, so a prompt that take refuses is still in prompts. The hook
    // also runs before the queue is read, so it can still queue the answer to this very prompt.
    prompts.push_back(MakePrompt(Kind::Message, text, title, buttons, icon));
    if (onPrompt)
        onPrompt(prompts.back());
    Expected e;
    // A refused box with only an OK button answers OK, since it offers no Cancel; every other
    // button set answers Cancel.
    if (!take(Kind::Message, text, e))
        return buttons == Buttons::OK ? Answer::OK : Answer::Cancel;
    return e.answer;
}

void ScriptedPlatform::messageWithList(const std::string &text,
                                       const std::vector<std::string> &list,
                                       const std::string &title, Icon icon)
{
    // The text "Delete?" with entries a and b becomes "Delete?\r\n\r\na\r\nb", so an expected
    // fragment can name an entry as well as the message.
    std::string whole = text + "\r\n";
    for (const std::string &entry : list)
        whole += "\r\n" + entry;
    prompts.push_back(MakePrompt(Kind::Message, whole, title, Buttons::OK, icon));
    prompts.back().list = list;
    if (onPrompt)
        onPrompt(prompts.back());
    Expected e;
    take(Kind::Message, whole, e);
}

std::optional<std::string> ScriptedPlatform::input(const std::string &prompt,
                                                   const std::string &title, const std::string &)
{
    prompts.push_back(MakePrompt(Kind::Input, prompt, title, Buttons::OKCancel));
    if (onPrompt)
        onPrompt(prompts.back());
    Expected e;
    // An empty optional comes back both for a refused prompt and for an entry queued without a
    // text, so callers see the two alike.
    if (!take(Kind::Input, prompt, e))
        return std::nullopt;
    return e.text;
}

FileDialogResult ScriptedPlatform::openFile(const FileDialogRequest &request)
{
    prompts.push_back(MakePrompt(Kind::OpenFile, request.title, request.title, Buttons::OKCancel));
    prompts.back().request = request;
    if (onPrompt)
        onPrompt(prompts.back());
    Expected e;
    if (!take(Kind::OpenFile, request.title, e))
        return {};
    return e.files;
}

FileDialogResult ScriptedPlatform::saveFile(const FileDialogRequest &request)
{
    prompts.push_back(MakePrompt(Kind::SaveFile, request.title, request.title, Buttons::OKCancel));
    prompts.back().request = request;
    if (onPrompt)
        onPrompt(prompts.back());
    Expected e;
    if (!take(Kind::SaveFile, request.title, e))
        return {};
    // The name answered is the one typed: the extension is decided as the
    // desktop's dialog decides it.
    const SaveFileTypes types(request.filter);
    for (std::string &path : e.files.paths) {
        // With no slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path is
        // the name. For "/tmp/plan" the slash is at 4 and the name starts at 5: only "plan" goes
        // through savedName, and "/tmp/" is put back in front.
        const std::size_t name = path.find_last_of('/') + 1;
        path = path.substr(0, name) + types.savedName(path.substr(name), e.files.filterIndex);
    }
    return e.files;
}

PrinterChoice ScriptedPlatform::choosePrinter(const PrintDialogRequest &request)
{
    prompts.push_back(MakePrompt(Kind::Printer, request.title, request.title, Buttons::OKCancel));
    prompts.back().pages = request.pages;
    prompts.back().pdfPath = request.pdfPath;
    if (onPrompt)
        onPrompt(prompts.back());
    Expected e;
    if (!take(Kind::Printer, request.title, e))
        return {};
    PrinterChoice choice = std::move(e.printer);
    // A choice that already carries a job or a failure text is returned as scripted, so a test can
    // supply its own job or simulate a failed one without pdfJobs.
    if (choice.accepted && choice.output == PrintOutput::PdfFile && !choice.job &&
        choice.failure.empty()) {
        if (!pdfJobs) {
            fail("a PDF answer needs pdfJobs to write \"" + choice.pdfPath + "\"");
            return {};
        }
        // The choice stays accepted whatever open returns, so the caller has to look at the job
        // itself.
        choice.job = pdfJobs->open(choice.pdfPath, choice.failure);
    }
    return choice;
}

} // namespace quav::platform
