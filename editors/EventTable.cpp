#include "editors/EventTable.h"

#include "core/AppState.h"
#include "core/PrinterDialog.h"
#include "editors/EventForm.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "platform/qt/GridText.h"
#include "platform/qt/ScreenFit.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace quav {

namespace {

const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);
const QColor Fixed(216, 216, 216);

} // namespace

EventTable::EventTable(AppState &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName("EventTable");
    help::SetTopic(this, help::Events);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setModal(true);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_cmdAdd = new QPushButton(" Add", this);
    m_cmdAdd->setObjectName("cmdAdd");
    m_cmdAdd->setToolTip("Add new event");
    m_cmdEdit = new QPushButton("Edit", this);
    m_cmdEdit->setObjectName("cmdEdit");
    m_cmdEdit->setToolTip("Edit selected event");
    m_cmdDelete = new QPushButton("Delete", this);
    m_cmdDelete->setObjectName("cmdDelete");
    m_cmdDelete->setToolTip("Delete selected event");
    m_cmdOK = new QPushButton("OK", this);
    m_cmdOK->setObjectName("cmdOK");
    m_cmdCancel = new QPushButton("Cancel", this);
    m_cmdCancel->setObjectName("cmdCancel");
    for (QPushButton *b : {m_cmdAdd, m_cmdEdit, m_cmdDelete, m_cmdOK, m_cmdCancel}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    auto *timeDisplay = new QVBoxLayout;
    auto *label1 = new QLabel("Time display", this);
    label1->setObjectName("Label1");
    label1->setAlignment(Qt::AlignCenter);
    timeDisplay->addWidget(label1);
    auto *options = new QHBoxLayout;
    const char *captions[] = {"Base", "Local", "Zulu"};
    for (int i = 0; i < 3; ++i) {
        m_optTB[static_cast<std::size_t>(i)] = new QRadioButton(captions[i], this);
        m_optTB[static_cast<std::size_t>(i)]->setObjectName(QString("optTB_%1").arg(i));
        options->addWidget(m_optTB[static_cast<std::size_t>(i)]);
        connect(m_optTB[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
                [this, i](bool on) {
                    if (on)
                        optTB_Click(i);
                });
    }
    m_optTB[0]->setChecked(true);
    timeDisplay->addLayout(options);
    top->addStretch();
    top->addLayout(timeDisplay);
    layout->addLayout(top);

    m_grid = new platform::WantedSize<QTableWidget>(this);
    m_grid->setObjectName("EventGrid");
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The grid opens at its first columns where it scrolls across: the cell
    // a fill leaves current (the last one it wrote) is no reason to scroll.
    m_grid->setAutoScroll(false);
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    m_mnuDropOut = new QMenu(this);
    m_mnuDropOut->setObjectName("mnuDropOut");
    QAction *copy = m_mnuDropOut->addAction("Copy to Clipboard");
    copy->setObjectName("mnuGridOut_0");
    QAction *print = m_mnuDropOut->addAction("Print");
    print->setObjectName("mnuGridOut_1");
    connect(copy, &QAction::triggered, this, [this] { mnuGridOut_Click(0); });
    connect(print, &QAction::triggered, this, [this] { mnuGridOut_Click(1); });

    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    eventForm = [this](const std::string &caption) {
        return EventForm::showModal(m_app, caption, display(), this);
    };
}

bool EventTable::showModal()
{
    exec();
    return Canceled;
}

int EventTable::display() const
{
    for (int i = 0; i < 3; ++i)
        if (m_optTB[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return 0;
}

void EventTable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
    // At least a quarter of the screen each way, however few the events.
    setMinimumSize((platform::FreeArea(*this).size() / 4).expandedTo(layout()->totalMinimumSize()));
    // Placed once the fill has sized the grid: an eighth of the way down
    // the screen, centred across it.
    platform::FitOnScreen(*this, TopAt::EighthDown);
}

void EventTable::Form_Activate()
{
    if (Activated)
        return;
    Loading = true;
    m_optTB[static_cast<std::size_t>(EventTableRows::DisplayFor(m_app.TimeBase))]->setChecked(true);
    SelectedRow = 0;
    LoadGrid();
    m_cmdEdit->setEnabled(false);
    m_cmdDelete->setEnabled(false);
    m_app.EventsChanged = VbFalse;
    Canceled = false;
    Activated = true;
    Loading = false;
}

void EventTable::LoadGrid()
{
    m_grid->setVisible(false);
    m_grid->clear();
    const int count = std::max<int>(0, m_app.ActiveHeader.EventCount);
    m_grid->setRowCount(count + 1);
    m_grid->setColumnCount(static_cast<int>(EventTableRows::Headers.size()));
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnWidth(c, 20);
    // The headings are bold, so they are measured bold: a column as wide as
    // its heading in the plain font would cut it ("Descripti...").
    QFont bold = m_grid->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const std::string &heading = EventTableRows::Headers[static_cast<std::size_t>(c)];
        PublicStuff::SetGridText(m_grid, 0, static_cast<std::int16_t>(c), heading, this);
        QTableWidgetItem *item = m_grid->item(0, c);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(Fixed);
        item->setFont(bold);
        const int needed =
            PublicStuff::GridColumnNeed(boldMetrics, PublicStuff::GridCellText(heading));
        if (m_grid->columnWidth(c) < needed)
            m_grid->setColumnWidth(c, needed);
    }

    m_rows = EventTableRows::Rows(m_app, display());
    setWindowTitle(QString::fromStdString(EventTableRows::Caption(m_app, display())));
    // Every cell is written as the grid helper writes one (a lone "." shows
    // as a blank) and widens its column to its text; a text that repeats
    // down a column (days, dates, places) is measured once.
    const QFontMetrics metrics(font());
    std::vector<QHash<QString, int>> measured(static_cast<std::size_t>(m_grid->columnCount()));
    std::vector<int> widths(static_cast<std::size_t>(m_grid->columnCount()), 0);
    int lastRow = -1, lastColumn = -1;
    for (int r = 0; r < static_cast<int>(m_rows.size()) && r + 1 < m_grid->rowCount(); ++r) {
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            const std::string &cell =
                m_rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const QString text = PublicStuff::GridCellText(cell);
            auto *item = new QTableWidgetItem(text);
            if (c == 3)
                item->setTextAlignment(Qt::AlignCenter);
            else if (c == 8)
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_grid->setItem(r + 1, c, item);
            QHash<QString, int> &seen = measured[static_cast<std::size_t>(c)];
            if (!seen.contains(text)) {
                const int needed = PublicStuff::GridColumnNeed(metrics, text);
                seen.insert(text, needed);
                int &widest = widths[static_cast<std::size_t>(c)];
                widest = std::max(widest, needed);
            }
            lastRow = r + 1;
            lastColumn = c;
        }
    }
    for (int c = 0; c < m_grid->columnCount(); ++c)
        if (m_grid->columnWidth(c) < widths[static_cast<std::size_t>(c)])
            m_grid->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    // The helper leaves the last cell it wrote current.
    if (lastRow >= 0)
        m_grid->setCurrentCell(lastRow, lastColumn);
    Activated = true;

    // The window fits its contents, within the screen.
    int width = 35;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        width += m_grid->columnWidth(c);
    int height = 24;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        height += m_grid->rowHeight(r);
    m_grid->setWanted(QSize(width, height));
    HighlightRow();
    m_grid->setVisible(true);
    // A refill of the table in view (another clock, an event added, edited
    // or deleted) sizes it again where it stands.
    if (isVisible() && !Loading)
        platform::KeepOnScreen(*this);
}

void EventTable::HighlightRow()
{
    m_grid->setVisible(false);
    const bool selected = SelectedRow > 0 && SelectedRow < m_grid->rowCount();
    // Every row is painted, also when none is selected: a yellow row left
    // from an earlier selection (the row a deleted event's successor moved
    // into, the row before a click on the headings) would look selected
    // while Edit and Delete are off.
    for (int r = 1; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (QTableWidgetItem *item = m_grid->item(r, c))
                item->setBackground(selected && r == SelectedRow ? Yellow : White);
    m_cmdEdit->setEnabled(selected);
    m_cmdDelete->setEnabled(selected);
    m_grid->setVisible(true);
}

void EventTable::selectRow(int row)
{
    SelectedRow = static_cast<std::int16_t>(row < 0 ? 0 : row);
    HighlightRow();
}

bool EventTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            selectRow(m_grid->rowAt(mouse->position().toPoint().y()));
        } else {
            m_mnuDropOut->popup(mouse->globalPosition().toPoint());
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EventTable::optTB_Click(int)
{
    if (Loading || !m_grid)
        return;
    LoadGrid();
}

void EventTable::selectAfterChange(std::int16_t row)
{
    LoadGrid();
    SelectedRow = row;
    HighlightRow();
}

void EventTable::cmdAdd_Click()
{
    m_app.CurrentEvent = EventTableRows::AddPreset(m_app, SelectedRow);
    if (showEventForm("Define an event"))
        return;
    selectAfterChange(EventTableRows::Append(m_app));
}

void EventTable::cmdEdit_Click()
{
    if (SelectedRow < 1 || SelectedRow > m_app.ActiveHeader.EventCount ||
        !m_app.ActiveEvents.contains(SelectedRow))
        return;
    m_app.CurrentEvent = m_app.ActiveEvents[SelectedRow];
    m_app.EditingEvent = VbTrue;
    const bool canceled = showEventForm("Edit an event");
    m_app.EditingEvent = VbFalse;
    if (canceled)
        return;
    selectAfterChange(EventTableRows::Replace(m_app, SelectedRow));
}

bool EventTable::showEventForm(const std::string &caption)
{
    // An event added, edited or deleted before stays a change of the table
    // when the planner then confirms another event unchanged.
    const bool tableChanged = m_app.EventsChanged != VbFalse;
    const bool canceled = eventForm(caption);
    if (tableChanged)
        m_app.EventsChanged = VbTrue;
    return canceled;
}

void EventTable::cmdDelete_Click()
{
    if (SelectedRow < 1)
        return;
    if (m_app.ui.message("Are you sure you want to delete this event?", "Confirm Delete",
                         platform::Buttons::YesNo,
                         platform::Icon::Question) != platform::Answer::Yes)
        return;
    EventTableRows::Remove(m_app, SelectedRow);
    // The deleted event's row now holds the next event, which nobody chose:
    // the refill marks no row.
    SelectedRow = 0;
    LoadGrid();
}

void EventTable::finish(bool canceled)
{
    Canceled = canceled;
    SelectedRow = 0;
    Activated = false;
    QDialog::done(canceled ? QDialog::Rejected : QDialog::Accepted);
}

void EventTable::cmdOK_Click()
{
    finish(false);
}

void EventTable::cmdCancel_Click()
{
    m_app.EventsChanged = VbFalse;
    finish(true);
}

bool EventTable::closeBox()
{
    bool canceled = Canceled;
    if (m_app.EventsChanged != VbFalse) {
        const platform::Answer answer = m_app.ui.message(
            "Save changes?", "QUAV", platform::Buttons::YesNoCancel, platform::Icon::Question);
        if (answer == platform::Answer::Cancel)
            return false;
        if (answer == platform::Answer::Yes) {
            canceled = false;
        } else {
            m_app.EventsChanged = VbFalse;
            canceled = true;
        }
    }
    finish(canceled);
    return true;
}

void EventTable::closeEvent(QCloseEvent *event)
{
    // A table already finished (hidden by OK or Cancel) closes quietly.
    if (!isVisible() || !Activated) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    closeBox();
}

void EventTable::reject()
{
    closeBox();
}

void EventTable::mnuGridOut_Click(int index)
{
    const std::string caption = windowTitle().toStdString();
    if (index == 0) {
        m_app.ui.clipboardSetText(EventTableRows::ClipboardText(m_rows));
        return;
    }
    const platform::PrinterChoice choice = ShowPrinter(m_app, {"event-table", FileSpec});
    if (!choice.accepted)
        return;
    EventTableRows::PrintRows(m_app, *choice.job, caption, m_rows, choice.copies);
}

} // namespace quav
