#pragma once

// "Select Sleep Environment": the small modal picker that asks for the sleep
// environment of a sleep period. Its selection and result live in AppState
// (SQSelected, SQVal, ScheduleGridSQVal) so that the one picker of the run
// keeps its choice from one showing to the next. There is no Cancel: OK is
// the only way out. Options are named optSQ_0 .. optSQ_3.

#include "core/EditorsHost.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QRadioButton;
class QPushButton;

namespace quav {

struct AppState;

class SQ : public QDialog
{
    Q_OBJECT

public:
    explicit SQ(AppState &app, QWidget *parent = nullptr);

    // The environment code of option i: 0, 4, 8, 12.
    static std::int32_t CodeOf(int option) { return option * 4; }

    // Left edge that keeps a picker of width pickerWidth ten pixels inside a
    // main window whose right edge lies at mainRight (same coordinates).
    static int KeepInside(int left, int pickerWidth, int mainRight);

    // Selects the option of presetCode, shows the picker modally and
    // returns SQVal. At `place` (its frame's left kept inside the place's
    // right edge, as KeepInside keeps it, and whole on the screen there);
    // without one, over the window it opens from, as every dialog opens.
    std::int32_t Choose(std::int32_t presetCode, const std::optional<PickerPlace> &place);

    // Escape and the window manager's close do nothing: OK decides.
    void reject() override {}

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Checks the option AppState::SQSelected names (the first when out of range).
    void checkStoredOption();
    void cmdOK_Click();

    AppState &m_app;
    std::array<QRadioButton *, 4> m_optSQ{};
    QPushButton *m_cmdOK = nullptr;
};

} // namespace quav
