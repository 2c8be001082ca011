/*
 * Routes the copy, print and save commands to the active child window. Each handler looks that
 * window up when it runs and does nothing if it is of the wrong kind. Copying the event list and
 * printing it share eListLines, which reads the rows as text; the other commands leave the output
 * to the window, its document or the statistics commands.
 */
#include "frame/commands/OutputCommands.h"

#include "core/AppState.h"
#include "core/PrinterDialog.h"
#include "core/PublicStuff.h"
#include "frame/Main.h"
#include "frame/StatsCommands.h"
#include "frame/commands/ActionRegistry.h"
#include "platform/Canvas.h"
#include "view/ScheduleWindow.h"

#include <QAbstractItemView>
#include <QListWidget>

#include <algorithm>

namespace quav::commands {

void OutputCommands::install(ActionRegistry &actions)
{
    actions.bind("mnuPrintSomething_0", [this] { mnuPrintSomething_Click(0); });
    // Copy serves every kind of window: a statistics window is handed to the
    // statistics commands.
    actions.bind("mCopy", [this] { mCopy_Click(); });
    actions.bind("mnuCopyEList", [this] { mnuCopyEList_Click(); });
    actions.bind("mnuPrintEList", [this] { mnuPrintEList_Click(); });
    for (int i = 0; i < 3; ++i)
        actions.bind(QString("mnuDashOut_%1").arg(i), [this, i] { mnuDashOut_Click(i); });
    actions.bind("mASCII", [this] { mASCII_Click(); });
}

// Returns null when there is no active child, when its object name is not "Schedule", or when it
// is not really a ScheduleWindow, so callers need just one test.
view::ScheduleWindow *OutputCommands::activeSchedule() const
{
    QWidget *child = m_main.activeChild();
    if (!child || child->objectName() != "Schedule")
        return nullptr;
    return qobject_cast<view::ScheduleWindow *>(child);
}

void OutputCommands::mnuPrintSomething_Click(int index)
{
    view::ScheduleWindow *w = activeSchedule();
    if (!w)
        return;
    // Item 1, the mission timeline, is bound with the File menu.
    if (index == 0)
        w->PrintSomething();
}

void OutputCommands::mCopy_Click()
{
    QWidget *child = m_main.activeChild();
    if (!child)
        return;
    // This test comes before activeSchedule, which returns null for a statistics window and would
    // end the copy without a result.
    if (child->objectName() == "Stats") {
        m_main.statsCommands().mCopy_Click(*child);
        return;
    }
    view::ScheduleWindow *w = activeSchedule();
    if (!w)
        return;
    AppState &app = m_main.app();
    app.ui.clipboardClear();
    // Grid text is preferred; an empty result means there is none to copy, and the window is
    // captured instead.
    const std::string text = w->GetGridContents();
    if (!text.empty())
        app.ui.clipboardSetText(text);
    else
        w->CaptureSched();
    PublicStuff::PlayCopySound(app);
}

// A missing table or list gives an empty vector, since qobject_cast passes null through.
// QListWidget is tried first because it is itself a QAbstractItemView; any other view is read from
// column 0 of its model's top-level rows.
std::vector<std::string> OutputCommands::eListLines(view::ScheduleWindow &window)
{
    std::vector<std::string> lines;
    view::MinuteTable *table = window.minuteTable();
    QWidget *list = table ? table->list() : nullptr;
    if (auto *l = qobject_cast<QListWidget *>(list)) {
        for (int i = 0; i < l->count(); ++i)
            lines.push_back(l->item(i)->text().toStdString());
    } else if (auto *v = qobject_cast<QAbstractItemView *>(list); v && v->model()) {
        for (int i = 0; i < v->model()->rowCount(); ++i)
            lines.push_back(v->model()->index(i, 0).data().toString().toStdString());
    }
    return lines;
}

void OutputCommands::mnuCopyEList_Click()
{
    view::ScheduleWindow *w = activeSchedule();
    if (!w)
        return;
    const std::vector<std::string> lines = eListLines(*w);
    if (lines.empty())
        return; // the clipboard keeps what it holds
    std::string text;
    // Every line gets a line end, the last one too: "a" and "b" become "a\r\nb\r\n".
    for (const std::string &line : lines)
        text += line + "\r\n";
    AppState &app = m_main.app();
    app.ui.clipboardClear();
    app.ui.clipboardSetText(text);
}

void OutputCommands::mnuPrintEList_Click()
{
    m_main.unloadSplash();
    view::ScheduleWindow *w = activeSchedule();
    if (!w)
        return;
    // The lines are gathered before a printer is chosen, so an empty list neither starts a job nor
    // brings up a dialog.
    const std::vector<std::string> lines = eListLines(*w);
    if (lines.empty())
        return;
    AppState &app = m_main.app();
    // The default printer, without a dialog; the dialog (and its PDF file)
    // only when the desktop has none.
    const platform::PrinterChoice choice = DefaultPrinter(app, {"event-list", w->doc().FileSpec});
    if (!choice.accepted)
        return;
    const std::shared_ptr<platform::PrintJob> job = choice.job;
    // The dialog may ask for several copies.
    PrintCopies(*job, choice.copies, [&] {
        // Each run of this lambda starts again at the top left of the current canvas.
        platform::Canvas *page = &job->canvas();
        page->currentX = 0;
        page->currentY = 0;
        for (const std::string &line : lines) {
            // A long list goes on over further pages.
            if (page->currentY > 0 && page->currentY + page->textHeight(line) > page->height()) {
                job->newPage();
                page = &job->canvas();
                page->currentY = 0;
            }
            // Only the column is reset here; the loop relies on print to move currentY down.
            page->currentX = 0;
            page->print(line);
        }
    });
    EndPrintJob(app, *job);
}

void OutputCommands::mnuDashOut_Click(int index)
{
    if (view::ScheduleWindow *w = activeSchedule())
        w->DashOut(index);
}

void OutputCommands::mASCII_Click()
{
    // Both lookups must succeed: the active child has to be a schedule window and the main window
    // has to name its document.
    if (!activeSchedule())
        return;
    if (Schedule *doc = m_main.activeScheduleWindow())
        doc->SaveAscii();
}

} // namespace quav::commands
