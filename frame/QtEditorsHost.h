#pragma once

// The desktop side of EditorsHost: the editor windows shown over the main
// window. Each member shows its window; a window not built yet is an explicit
// no-op that behaves like a cancelled dialog. While it lives, the host is
// AppState::Editors.

#include "core/EditorsHost.h"

#include <memory>

class QWidget;

namespace quav {

struct AppState;
class SQ;

class QtEditorsHost : public EditorsHost
{
public:
    QtEditorsHost(AppState &app, QWidget *mainWindow);
    ~QtEditorsHost() override;
    QtEditorsHost(const QtEditorsHost &) = delete;
    QtEditorsHost &operator=(const QtEditorsHost &) = delete;

    bool ShowEventForm(const std::string &caption) override;
    bool ShowEventTable() override;
    bool EventTableVisible() const override;
    void ShowSleepWizard() override;
    // Shows the picker beside the mouse pointer, kept inside the main window.
    std::int32_t ChooseSleepEnvironment(std::int32_t presetCode) override;
    void UpdateGrids(const StatsHandOver &schedule) override;

    // The one picker of the run (created on first use).
    SQ &picker();

private:
    AppState &m_app;
    QWidget *m_mainWindow;
    std::unique_ptr<SQ> m_picker;
};

} // namespace quav
