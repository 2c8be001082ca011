#pragma once

// The interval tables editor: the modal dialog in which the planner edits
// the sleep and work intervals of a schedule as two tables. Every rule lives
// in its store (core/SleepWizardStore.h); the dialog shows the store and
// hands it the planner's actions. The rules run only on what the planner
// does (a pick from a list, typed text, Enter); what the dialog writes into
// its boxes raises none of them. OK and Cancel hide the dialog and keep it
// for the next opening; the close box asks about changes first.

#include "core/SleepWizardStore.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace quav {
struct AppState;
class Schedule;
} // namespace quav

namespace quav::platform {
class ScrollingPart;
} // namespace quav::platform

namespace quav::editors {

class IntervalTableModel;

class SleepWizard : public QDialog
{
    Q_OBJECT
public:
    explicit SleepWizard(AppState &app, QWidget *parent = nullptr);
    ~SleepWizard() override;

    SleepWizardStore &store() { return m_store; }

    // The activation on opening: loads both tables from the schedule.
    void Form_Activate(Schedule &doc);
    // True once the close box let the window close (the opener then
    // destroys the dialog).
    bool closedByCloseBox() const { return m_closedByBox; }

    // Handlers of the buttons and the output list (tests call them too).
    void cmdOK_Click();
    void cmdCancel_Click();
    void ShowOutMenu(int tableNum, const QPoint &atInTable);

    // Shows the store: tables, buttons, captions, row editor and clocks.
    void showStore();

    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdDuplicate = nullptr;
    QLabel *lSleep = nullptr;
    QLabel *lWork = nullptr;
    QTableView *SleepTable = nullptr;
    QTableView *WorkTable = nullptr;
    QFrame *frmTimes = nullptr;
    std::array<QLabel *, 3> lbltime{};
    QLabel *lblBase = nullptr;
    QLabel *lblLocal = nullptr;
    QListWidget *lstOut = nullptr;
    QFrame *fEdit = nullptr;
    QComboBox *sDay = nullptr;
    QComboBox *iStart = nullptr;
    QComboBox *iEnd = nullptr;
    QComboBox *Dur = nullptr;
    QComboBox *Frag = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename F> void act(F &&action);
    QTableView *makeTable(QWidget *parent, const char *name, IntervalTableModel *model,
                          int tableNum);
    QTableView *view(int tableNum) const { return tableNum == 1 ? WorkTable : SleepTable; }
    void layoutDialog();
    void placeButtons();
    // The clocks' box: as designed, or as wide as the longest place name
    // it may show beside its clocks.
    int clocksWidth() const;
    // The row editor's boxes, over the row's columns 1 to 5.
    std::array<QComboBox *, 5> rowBoxes() const;
    // The least height of the row editor's tallest box.
    int tallestBox() const;
    int boxWidth(QComboBox *box, const QStringList &texts) const;
    void fitDropDowns();
    void fitColumns(int tableNum);
    void placeEditor();
    // Scrolls a table to a row for the dialog's own reasons (not the
    // planner's scrolling, which hides the row editor).
    void scrollToRow(QTableView *t, const QModelIndex &index, QAbstractItemView::ScrollHint hint);
    void setBoxText(QComboBox *box, const std::string &text);
    void fillList(QComboBox *box, const std::vector<std::string> &items);

    AppState &m_app;
    SleepWizardStore m_store;
    IntervalTableModel *m_sleepModel = nullptr;
    IntervalTableModel *m_workModel = nullptr;
    bool m_closedByBox = false;
    int m_showing = 0;
    int m_headerTable = -1;                 // the table whose caption row is painted cyan
    std::vector<std::string> m_clockPlaces; // every place the clocks may name
    bool m_scrollingToRow = false;
    // The labels and the tables, below the buttons and the clocks (from
    // m_tablesTop down): they scroll across where the screen is too narrow
    // for both tables.
    platform::ScrollingPart *m_tablesPart = nullptr;
    int m_tablesTop = 0;
    // The row editor is moved along with the tables the planner scrolls
    // across, not brought back into view.
    bool m_followingTables = false;
};

} // namespace quav::editors
