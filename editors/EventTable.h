#pragma once

// The event table: every event of the active schedule in a grid, one row
// per event, with its times on the base, local or Zulu clock, and Add, Edit
// and Delete through the event dialog. It edits the active copies
// (ActiveEvents, ActiveHeader.EventCount) and sets EventsChanged; the
// schedule window takes them back when the table ends with Canceled false.
// One table is kept for the whole run: OK, Cancel and the close box only
// hide it. Grid row 0 holds the column headings; row i shows event i.

#include "core/EventTableRows.h"
#include "platform/qt/WantedSize.h"

#include <QDialog>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class QRadioButton;

namespace quav {

struct AppState;

class EventTable : public QDialog
{
    Q_OBJECT

public:
    explicit EventTable(AppState &app, QWidget *parent = nullptr);

    // Shows the table modally; returns Canceled.
    bool showModal();

    bool Canceled = false;
    std::int16_t SelectedRow = 0;
    // The file of the schedule shown; the printout's PDF file is named after it.
    std::string FileSpec;
    bool Activated = false;
    bool Loading = false;

    // The selected time display: 0 Base, 1 Local, 2 Zulu.
    int display() const;

    // The event dialog that Add and Edit open (caption in, Canceled out);
    // the real dialog unless a test puts its own here.
    std::function<bool(const std::string &caption)> eventForm;

    void Form_Activate();
    void LoadGrid();
    void HighlightRow();
    // A left click on grid row `row`.
    void selectRow(int row);
    void optTB_Click(int index);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The close box (and Esc): asks about unsaved changes; false when the
    // planner chose to stay.
    bool closeBox();
    // The pop-up menu's entries.
    void mnuGridOut_Click(int index);

    QTableWidget *grid() const { return m_grid; }
    QMenu *popup() const { return m_mnuDropOut; }
    const std::vector<EventTableRows::Row> &rows() const { return m_rows; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // eventForm, keeping what this table's own changes set in EventsChanged:
    // the dialog's OK clears it when the one event it showed is unchanged.
    bool showEventForm(const std::string &caption);
    void selectAfterChange(std::int16_t row);
    void finish(bool canceled);

    AppState &m_app;
    std::vector<EventTableRows::Row> m_rows;

    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QPushButton *m_cmdEdit = nullptr;
    QPushButton *m_cmdDelete = nullptr;
    std::array<QRadioButton *, 3> m_optTB{};
    // Asks for the room its rows and columns take, as the fill works it
    // out, and scrolls what the screen leaves no room for.
    platform::WantedSize<QTableWidget> *m_grid = nullptr;
    QMenu *m_mnuDropOut = nullptr;
};

} // namespace quav
