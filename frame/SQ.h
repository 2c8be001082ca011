#pragma once

// "Select Sleep Environment": the small modal picker that asks for the sleep
// environment of a sleep period. Its selection and result live in AppState
// (SQSelected, SQVal, ScheduleGridSQVal) so that the one picker of the run
// keeps its choice from one showing to the next. There is no Cancel: OK is
// the only way out. Options are named optSQ_0 .. optSQ_3.

#include <QDialog>

#include <array>
#include <cstdint>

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

    // Selects the option of presetCode, shows the picker modally at topLeft
    // (kept inside a main window whose right edge is at mainRight) and
    // returns SQVal.
    std::int32_t Choose(std::int32_t presetCode, QPoint topLeft, int mainRight);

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
