#include "frame/commands/ModelMenu.h"

#include "core/AppState.h"
#include "core/ModelParamStore.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QMenu>

namespace quav::commands {

void ModelMenu::install(ActionRegistry &actions)
{
    m_actions = &actions;
    QMenu *model = actions.addMenu(nullptr, "mModel", "&Model");
    actions.add(model, "mRecalc", "&Recalculate", QKeySequence("Ctrl+R"))->setEnabled(false);
    actions.add(model, "mParameters", "Model &Parameters");
    actions.add(model, "mnuAutoSleep", "&Auto Sleep Options");

    actions.bind("mRecalc", [this] { mRecalc_Click(); });
    actions.bind("mParameters", [this] { mParameters_Click(); });
}

void ModelMenu::mRecalc_Click()
{
    if (m_main.nSchedules() == 0) {
        m_main.app().ui.beep();
        return;
    }
    m_actions->setButtonEnabled(ToolbarSlot::Recalc, false);
    Schedule *doc = m_main.activeScheduleWindow();
    if (!doc)
        return;
    // Values typed into the minute table count before the model runs, also
    // when the window is just leaving its table view.
    doc->view().TableToArray();
    doc->Recalc();
}

void ModelMenu::mParameters_Click()
{
    AppState &app = m_main.app();
    Schedule *doc = m_main.activeScheduleWindow();
    ModelParamStore &store = app.ModelParams;
    store.PrintFileSpec = doc ? doc->FileSpec : std::string();
    if (doc) {
        // The dialog shows this schedule's own set, whichever window showed
        // its set last: OK takes every item back into this schedule.
        doc->SetParamsForm();
        store.Caption = "Model Parameters: " + NameText(PublicStuff::FileNamePart(doc->FileSpec));
    } else {
        app.CurrentModel = app.DefaultModel;
        // The store keeps the texts and the caption of the last schedule it
        // showed after that schedule's window closed: with none open, the
        // dialog shows the built-in set under its plain caption.
        if (m_main.nSchedules() == 0)
            store.TempModelToScreen(app);
    }
    if (!m_modelParams)
        m_modelParams = new ModelParams(app, &m_main);
    m_modelParams->ShowModal();
    if (store.Canceled)
        return;
    if (store.ModelChanged && doc)
        doc->ChangeModel();
}

} // namespace quav::commands
