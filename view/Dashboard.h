#pragma once

// The fatigue dashboard panel of a schedule window (object name
// "Dashboard", a child of Display): the heading, rule and gauge painted from
// the figures of the cursor minute, the flag captions Text1_0..Text1_6, the
// flags flag_0..flag_4, the details grid Details and the button cmdSize.

#include "core/DashboardFigures.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace quav::view {

class FloatingPanel;
class ScheduleWindow;

class Dashboard : public QWidget
{
public:
    Dashboard(ScheduleWindow &window, QWidget *display);

    FloatingPanel &panel() { return *m_panel; }
    QLabel *Text1(int i) const { return m_text1[static_cast<std::size_t>(i)]; }
    QLabel *flag(int i) const { return m_flags[static_cast<std::size_t>(i)]; }
    QTableWidget *Details() const { return m_details; }
    QPushButton *cmdSize() const { return m_cmdSize; }

    // Shows the figures: flags, low-percentile label, grid texts and the
    // panel's width; the heading and gauge are painted from them. Without
    // figures the panel has nothing to show and stays hidden.
    void showFigures(const std::optional<DashboardFigures> &figures);
    const std::optional<DashboardFigures> &figures() const { return m_figures; }
    DashboardFrame frame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sizeColumns();
    int px(double twips) const;
    int py(double twips) const;

    ScheduleWindow &m_window;
    FloatingPanel *m_panel = nullptr;
    std::array<QLabel *, 7> m_text1{};
    std::array<QLabel *, FatigueFactorCount> m_flags{};
    QTableWidget *m_details = nullptr;
    QPushButton *m_cmdSize = nullptr;
    std::optional<DashboardFigures> m_figures;
};

// The panel's font: small sans text, 6.75 points.
QFont DashboardFont();

} // namespace quav::view
