#pragma once

// The Model menu: recalculation, the model parameters and the AutoSleep options.

#include "frame/commands/CommandGroup.h"

#include "frame/ModelParams.h"

#include <QPointer>

namespace quav {

class Main;
}

namespace quav::commands {

class ModelMenu final : public CommandGroup
{
public:
    explicit ModelMenu(Main &main) : m_main(main) {}
    void install(ActionRegistry &actions) override;

    void mRecalc_Click();
    void mParameters_Click();

private:
    Main &m_main;
    ActionRegistry *m_actions = nullptr;
    QPointer<ModelParams> m_modelParams;
};

} // namespace quav::commands
