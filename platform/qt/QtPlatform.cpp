#include "platform/qt/QtPlatform.h"

#include "core/Convert.h"
#include "platform/qt/HeldInputWake.h"
#include "platform/qt/ListMessageBox.h"
#include "platform/qt/QtPaths.h"
#include "platform/qt/QtPicture.h"
#include "platform/qt/QtPrintJobs.h"
#include "platform/qt/SaveDialogNames.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingMessage.h"
#include "platform/qt/ToolkitDialogs.h"

#include "files/AtomicFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <system_error>

namespace quav::platform {

namespace {

// A print job is named after the PDF file proposed for it (the file's
// title): the name it has in the printer's queue.
void NameJob(QPrinter &printer, const std::string &pdfPath)
{
    if (!pdfPath.empty())
        printer.setDocName(QFileInfo(PathToQt(pdfPath)).completeBaseName());
}

// The printer dialog opens the PDF file it was given to see that it can be
// written, before it returns: on a named pipe that open waits until some
// other program reads the pipe, and a device would be written to. So when
// Print is pressed with the PDF file chosen, the target is looked at first,
// and one that is not a regular file (or that the user may not write) is
// refused there, with the reason, and the dialog stays open. The button box
// says which button was clicked before it says "accepted", and the dialog's
// own check listens to "accepted": that is held back for a refused target.
void GuardPdfTarget(QPrintDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!buttons || !file)
        return;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog,
                     [&dialog, buttons, file](QAbstractButton *button) {
                         if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole ||
                             !file->isEnabled() || file->text().isEmpty())
                             return;
                         try {
                             files::RefuseUnsuitableTarget(PathFromQt(file->text()));
                         } catch (const files::WriteError &e) {
                             buttons->blockSignals(true);
                             const QString why = TextToQt(e.what());
                             QTimer::singleShot(0, &dialog, [&dialog, buttons, file, why] {
                                 buttons->blockSignals(false);
                                 QMessageBox box(QMessageBox::Warning, dialog.windowTitle(), why,
                                                 QMessageBox::Ok, &dialog);
                                 box.setTextFormat(Qt::PlainText);
                                 box.exec();
                                 file->setFocus();
                             });
                         }
                     });
}

} // namespace

std::string toQtFilter(const std::string &filter, std::vector<std::string> *qtNames)
{
    const auto parts = SplitAt(filter, "|");
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // One blank between patterns ("*.qxm; *.ras" gives "*.qxm *.ras"),
        // and one between words: the dialog keeps its filters with runs of
        // blanks folded, and a filter is chosen, and told back, by its exact
        // text.
        const std::string patterns =
            QString::fromStdString(parts[i + 1]).replace(';', ' ').simplified().toStdString();
        std::string name = parts[i];
        // Qt recognises the patterns by the last bracketed group.
        if (name.find('(') == std::string::npos || name.back() != ')')
            name += " (" + patterns + ")";
        else
            name = name.substr(0, name.rfind('(')) + "(" + patterns + ")";
        name = QString::fromStdString(name).simplified().toStdString();
        if (!out.empty())
            out += ";;";
        out += name;
        if (qtNames)
            qtNames->push_back(name);
    }
    return out;
}

namespace {

QMessageBox::Icon QtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QWidget *QtPlatform::parent() const
{
    if (parentWindow)
        return parentWindow();
    return QApplication::activeWindow();
}

Answer QtPlatform::message(const std::string &text, const std::string &title, Buttons buttons,
                           Icon icon)
{
    QMessageBox box(parent());
    box.setWindowTitle(TextToQt(title.empty() ? "QUAV" : title));
    // Messages quote file names and file contents: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(TextToQt(text));
    box.setIcon(QtIcon(icon));
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::OK:
        set = QMessageBox::Ok;
        break;
    case Buttons::OKCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::AbortRetryIgnore:
        set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        break;
    case Buttons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::RetryCancel:
        set = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(set);
    KeepOnScreenWhileShown(box);
    // A text too tall for the screen scrolls, in a box of its own.
    const int pressed = TooTallForScreen(box) ? ExecScrollingMessage(box) : box.exec();
    switch (pressed) {
    case QMessageBox::Ok:
        return Answer::OK;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        break;
    }
    // Closed with the window button: the escape answer.
    if (buttons == Buttons::YesNo)
        return Answer::No;
    return buttons == Buttons::OK ? Answer::OK : Answer::Cancel;
}

void QtPlatform::messageWithList(const std::string &text, const std::vector<std::string> &list,
                                 const std::string &title, Icon icon)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(list.size()));
    for (const std::string &entry : list)
        entries.push_back(TextToQt(entry));
    ListMessageBox box(parent(), TextToQt(title.empty() ? "QUAV" : title), TextToQt(text), entries,
                       QtIcon(icon));
    box.exec();
}

std::optional<std::string> QtPlatform::input(const std::string &prompt, const std::string &title,
                                             const std::string &defaultText)
{
    QInputDialog dialog(parent());
    dialog.setWindowTitle(TextToQt(title));
    dialog.setLabelText(TextToQt(prompt));
    dialog.setTextValue(TextToQt(defaultText));
    KeepOnScreenWhileShown(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

namespace {

bool isRegularFile(const std::string &path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// The toolkit's file dialog lists no entry whose name is not UTF-8, and
// takes a path typed as text for none when no file has that text as its
// bytes. A file named in an 8-bit code page is still named by the path the
// user reads ("/data/café/résumé.qsc", see PathFromQt): such a path is
// taken, and a save into it asks first, as for any file that exists.
class PathFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // A save dialog's names, decided by the program.
    SaveDialogNames *savedNames = nullptr;

    void accept() override
    {
        if (savedNames)
            savedNames->putSavedName();
        const QStringList files = selectedFiles();
        bool byBytesOnly = !files.isEmpty();
        for (const QString &f : files)
            byBytesOnly = byBytesOnly && !QFileInfo::exists(f) && isRegularFile(PathFromQt(f));
        if (!byBytesOnly) {
            QFileDialog::accept();
            return;
        }
        if (acceptMode() == AcceptSave && !testOption(DontConfirmOverwrite)) {
            QMessageBox box(QMessageBox::Warning, windowTitle(),
                            QFileInfo(files.front()).fileName() +
                                QStringLiteral(" already exists.\nDo you want to replace it?"),
                            QMessageBox::Yes | QMessageBox::No, this);
            box.setTextFormat(Qt::PlainText);
            box.setDefaultButton(QMessageBox::No);
            if (box.exec() != QMessageBox::Yes)
                return;
        }
        QDialog::accept();
    }
};

} // namespace

static FileDialogResult runFileDialog(QWidget *parent, const FileDialogRequest &request, bool save)
{
    std::vector<std::string> names;
    const QString filter = QString::fromStdString(toQtFilter(request.filter, &names));
    PathFileDialog dialog(parent, QString::fromStdString(request.title));
    // The toolkit's own dialog, whose names the program keeps (a desktop's
    // native one would decide the extension of the file written itself).
    if (save)
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    dialog.setNameFilters(filter.split(";;"));
    if (request.filterIndex >= 1 && request.filterIndex <= static_cast<int>(names.size()))
        dialog.selectNameFilter(QString::fromStdString(names[request.filterIndex - 1]));
    // The folder and the file name are paths: shown as text, and a chosen
    // path comes back as the file system's bytes, so that a name the
    // toolkit cannot hold as it is still opens and saves its own file. A
    // folder it cannot list starts the dialog in the folder above, with the
    // rest of the way before the file name.
    const DialogFolder start = DialogFolderOf(request.initialDir);
    if (!start.folder.isEmpty())
        dialog.setDirectory(start.folder);
    if (!request.fileName.empty() || !start.below.isEmpty())
        dialog.selectFile(start.below + PathToQt(request.fileName));
    std::optional<SaveDialogNames> savedNames;
    if (save) {
        savedNames.emplace(dialog, request.filter, names);
        dialog.savedNames = &*savedNames;
    } else if (!request.defaultExt.empty()) {
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    }
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.confirmOverwrite)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles
                                               : QFileDialog::ExistingFile);
    }
    KeepOnScreenWhileShown(dialog);
    KeepToolkitDialogsOnScreen(dialog);
    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.accepted = true;
    for (const QString &f : dialog.selectedFiles())
        result.paths.push_back(PathFromQt(f));
    const QString chosen = dialog.selectedNameFilter();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (QString::fromStdString(names[i]) == chosen)
            result.filterIndex = static_cast<int>(i) + 1;
    return result;
}

FileDialogResult QtPlatform::openFile(const FileDialogRequest &request)
{
    return runFileDialog(parent(), request, false);
}

FileDialogResult QtPlatform::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(parent(), request, true);
}

PrinterChoice QtPlatform::choosePrinter(const PrintDialogRequest &request)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    NameJob(*printer, request.pdfPath);
    const QString proposed = PathToQt(request.pdfPath);
    // Without a printer the PDF file is the only output: chosen already, at
    // the proposed path. With printers the default printer stays chosen and
    // the PDF file waits at the end of the list.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    if (noPrinter && !proposed.isEmpty())
        printer->setOutputFileName(proposed);
    QPrintDialog dialog(printer.get(), parent());
    dialog.setWindowTitle(QString::fromStdString(request.title));
    if (request.pages.last > 0) {
        dialog.setMinMax(request.pages.first, request.pages.last);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    // No "selection only"; the PDF file beside the printers.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    GuardPdfTarget(dialog);
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        file && !proposed.isEmpty()) {
        if (!noPrinter)
            file->setText(proposed);
        // The whole path in view, up to half the screen.
        const int wanted = file->fontMetrics().horizontalAdvance(proposed + QStringLiteral("MM"));
        const QRect area = FreeArea(dialog);
        const int most = !area.isEmpty() ? area.width() / 2 : 800;
        file->setMinimumWidth(std::min(wanted, most));
    }
    // Its options open below the printer's settings.
    KeepOnScreenWhileShown(dialog);
    // The printer's properties are a dialog taller than a short screen.
    KeepToolkitDialogsOnScreen(dialog);
    PrinterChoice choice;
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.accepted = true;
    if (request.pages.last > 0 && printer->printRange() == QPrinter::PageRange) {
        choice.fromPage = printer->fromPage();
        choice.toPage = printer->toPage();
    }
    choice.copies = std::max(1, printer->copyCount());
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        choice.output = PrintOutput::PdfFile;
        choice.pdfPath = PathFromQt(printer->outputFileName());
        QtPdfJobs files(printer->pageLayout(), printer->resolution());
        choice.job = files.open(choice.pdfPath, choice.failure);
        return choice;
    }
    // The callers print each copy themselves; the printer must not repeat them.
    printer->setCopyCount(1);
    choice.job = OpenPrinterJob(std::move(printer), choice.failure);
    return choice;
}

void QtPlatform::beep()
{
    QApplication::beep();
}

void QtPlatform::playSound(const std::string &path)
{
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file))
        return;
    // The desktop's sound player, started with the file as a plain argument
    // (no shell) and not waited for; a beep where there is none.
    const QString player = QStandardPaths::findExecutable(QStringLiteral("aplay"));
    if (player.isEmpty() || !QProcess::startDetached(player, {QStringLiteral("-q"), file}))
        QApplication::beep();
}

void QtPlatform::showHelp(int topic)
{
    if (onShowHelp)
        onShowHelp(topic);
}

bool QtPlatform::openInTextEditor(const std::string &path)
{
    // Through the desktop's file associations, never through a shell.
    return QDesktopServices::openUrl(UrlOfLocalPath(path));
}

void QtPlatform::progressShow(const std::string &caption)
{
    if (onProgressShow)
        onProgressShow(caption);
}

void QtPlatform::progressSet(int percent)
{
    if (onProgressSet)
        onProgressSet(percent);
}

void QtPlatform::progressHide()
{
    if (onProgressHide)
        onProgressHide();
}

void QtPlatform::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

PrinterChoice QtPlatform::defaultPrinter(const PrintDialogRequest &request)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    NameJob(*printer, request.pdfPath);
    PrinterChoice choice;
    choice.accepted = true;
    choice.job = OpenPrinterJob(std::move(printer), choice.failure);
    return choice;
}

void QtPlatform::clipboardClear()
{
    QGuiApplication::clipboard()->clear();
}

void QtPlatform::clipboardSetText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtPlatform::clipboardSetPicture(const Picture &picture)
{
    QGuiApplication::clipboard()->setImage(toQImage(picture));
}

std::string QtPlatform::clipboardText()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

namespace {
int yieldDepth = 0;
} // namespace

void QtPlatform::processEvents()
{
    if (inputHeld()) {
        processEventsExceptInput();
        return;
    }
    ++yieldDepth;
    QApplication::processEvents();
    --yieldDepth;
}

bool QtPlatform::yielding()
{
    return yieldDepth > 0;
}

void QtPlatform::processEventsExceptInput()
{
    ++yieldDepth;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --yieldDepth;
    // The input the pump met is taken up again once the main loop runs:
    // after the hold, when one is open (a single wake for all its pumps).
    if (inputHeld())
        m_inputSetAside = true;
    else
        WakeHeldInput();
}

void QtPlatform::inputHoldEnded()
{
    if (m_inputSetAside) {
        m_inputSetAside = false;
        WakeHeldInput();
    }
}

} // namespace quav::platform
