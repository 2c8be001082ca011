#include "tables/MinuteTableView.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "tables/EpochGrid.h"
#include "tables/HeaderListPicture.h"
#include "tables/MinuteTablePrint.h"
#include "tables/TableModel.h"
#include "view/CursorReadout.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace quav::tables {

MinuteTableView::MinuteTableView(AppState &app, Schedule &doc)
    : m_app(app)
    , m_doc(doc)
    , m_edit(doc, m_rows)
{
    m_model = std::make_unique<TableModel>(m_rows);
}

MinuteTableView::~MinuteTableView()
{
    // The window owns the widgets once it has taken them in.
    if (m_grid) {
        m_grid->setModel(nullptr);
        m_grid->onFocus = nullptr;
        if (!m_grid->parent())
            delete m_grid.data();
    }
    if (m_list && !m_list->parent())
        delete m_list.data();
}

void MinuteTableView::build()
{
    if (m_grid)
        return;
    m_grid = new EpochGrid(m_window);
    m_grid->hide();
    m_grid->setModel(m_model.get());
    m_grid->onFocus = [this] {
        // The window's caption names the schedule and its start; the next
        // typed key starts a new cell entry.
        if (QWidget *window = m_grid->parentWidget())
            window->setWindowTitle(QString::fromStdString(view::TableCaptionText(m_doc)));
        m_edit.ForgetTypedCell();
    };
    m_list = new QListWidget(m_window);
    m_list->hide();
    m_list->setObjectName("eList");
    // The table replaces the graph inside the schedule window: F1 there opens
    // the minute table's own page.
    help::SetTopic(m_grid, help::TableView);
    help::SetTopic(m_list, help::TableView);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
}

void MinuteTableView::ensureFilled()
{
    build();
    if (m_fillPending) {
        m_fillPending = false;
        fill();
    }
}

void MinuteTableView::attach(QWidget *window)
{
    m_window = window;
    for (QWidget *w : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_list)}) {
        if (w) {
            w->setParent(window);
            w->hide();
        }
    }
}

QWidget *MinuteTableView::grid()
{
    ensureFilled();
    return m_grid;
}

QWidget *MinuteTableView::list()
{
    ensureFilled();
    return m_list;
}

bool MinuteTableView::shown()
{
    return m_grid && !m_grid->isHidden();
}

const MinuteTableRows &MinuteTableView::rows()
{
    ensureFilled();
    return m_rows;
}

EpochGrid *MinuteTableView::epochGrid()
{
    ensureFilled();
    return m_grid;
}

QListWidget *MinuteTableView::eList()
{
    ensureFilled();
    return m_list;
}

void MinuteTableView::FillTable()
{
    if (TableRowMinutes <= 0)
        TableRowMinutes = 30;
    // Typed shares go into the schedule before the rows are built again
    // from it: a refill (another time base, row size or event) never drops
    // what the planner typed.
    if (m_edit.pending())
        m_edit.TableToArray();
    if (!shown()) {
        m_fillPending = true;
        return;
    }
    m_fillPending = false;
    fill();
}

void MinuteTableView::FollowScheduleName()
{
    // A fill still waiting writes the name itself; a table never filled
    // has nothing to rename, and is not filled for it.
    if (!m_grid || m_fillPending || !m_rows.FollowScheduleName() || m_list->count() == 0)
        return;
    m_list->item(0)->setText(QString::fromStdString(m_rows.listLines().front()));
    fitListLines();
}

void MinuteTableView::fill()
{
    // A showing grid is hidden while it changes, so it repaints once.
    const bool shown = m_grid->isVisible();
    if (shown) {
        m_grid->hide();
        m_list->hide();
    }
    m_rows.Fill(m_doc, m_app, TableRowMinutes);
    m_model->reload();
    sizeColumns();

    m_list->clear();
    QStringList lines;
    lines.reserve(static_cast<int>(m_rows.listLines().size()));
    for (const std::string &line : m_rows.listLines())
        lines << QString::fromStdString(line);
    m_list->addItems(lines);
    fitListLines();

    // The current cell goes to the first row's time. The grid is not
    // scrolled across to it: it opens at its first column when it shows.
    if (m_rows.rows() > 0) {
        const int time = std::min(1, m_rows.columns() - 1);
        selectBlock({0, time, 0, time});
    }
    if (shown) {
        m_grid->show();
        m_list->show();
    }
    // The window lays the two out again for their new widths.
    m_grid->updateGeometry();
}

void MinuteTableView::fitListLines()
{
    // All lines share the size of the first (uniform sizes keep a list of
    // thousands of event lines quick), so the first one is given the width
    // of the widest line; otherwise every longer line would be cut short.
    m_listLine = 0;
    if (QListWidgetItem *first = m_list->item(0)) {
        first->setSizeHint(QSize());
        const QFontMetrics fm(m_list->font());
        int widest = 0;
        for (int i = 0; i < m_list->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(m_list->item(i)->text()));
        const int margin =
            m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
        m_listLine = widest + 2 * margin;
        first->setSizeHint(QSize(m_listLine, m_list->sizeHintForRow(0)));
    }
    // The window places the list again for its new width.
    m_list->updateGeometry();
}

void MinuteTableView::sizeColumns()
{
    const QFontMetrics fm = m_grid->fontMetrics();
    const MinuteTableLayout &l = m_rows.layout();
    const std::vector<std::vector<std::string>> candidates = m_rows.widthCandidates();
    for (int c = 0; c < m_rows.columns(); ++c) {
        const char *least = c == 0 ? "XXXX" : c == l.LatLonCol ? "XXXXXXXXXXXX" : "XXXXXX";
        int w = fm.horizontalAdvance(QString::fromLatin1(least));
        for (const std::string &t : candidates[static_cast<std::size_t>(c)])
            w = std::max(w, fm.horizontalAdvance(QString::fromStdString(t + "    ")));
        m_grid->horizontalHeader()->resizeSection(c, w);
    }
}

int MinuteTableView::columnWidths() const
{
    if (!m_grid)
        return 0;
    int sum = 0;
    for (int c = 0; c < m_rows.columns(); ++c)
        sum += m_grid->horizontalHeader()->sectionSize(c);
    return sum;
}

int MinuteTableView::listWidth() const
{
    if (!m_list || m_listLine == 0)
        return 0;
    // The scroll bar down is counted whether it shows or not: a list that
    // grows by an event keeps its width.
    const int bar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    return m_listLine + 2 * m_list->frameWidth() + bar;
}

GridBlock MinuteTableView::block() const
{
    GridBlock b;
    if (!m_grid)
        return b;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return b;
    b.row = b.rowSel = current.row();
    b.col = b.colSel = current.column();
    const QItemSelection selection = m_grid->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        if (!range.contains(current))
            continue;
        b.rowSel = range.top() == b.row ? range.bottom() : range.top();
        b.colSel = range.left() == b.col ? range.right() : range.left();
        break;
    }
    return b;
}

void MinuteTableView::setBlock(const GridBlock &b)
{
    ensureFilled();
    if (m_rows.rows() == 0)
        return;
    selectBlock(b);
    m_grid->scrollTo(m_model->index(b.row, b.col));
}

void MinuteTableView::selectBlock(const GridBlock &b)
{
    QItemSelectionModel *sel = m_grid->selectionModel();
    sel->setCurrentIndex(m_model->index(b.row, b.col), QItemSelectionModel::NoUpdate);
    sel->select(
        QItemSelection(m_model->index(b.top(), b.left()), m_model->index(b.bottom(), b.right())),
        QItemSelectionModel::ClearAndSelect);
}

void MinuteTableView::EpochGridKey(int keyCode, int shift)
{
    ensureFilled();
    GridBlock b = block();
    if (m_edit.EpochGridKey(keyCode, shift, b))
        emit m_model->dataChanged(m_model->index(b.top(), b.left()),
                                  m_model->index(b.bottom(), b.right()));
    if (m_rows.rows() > 0)
        setBlock(b);
}

void MinuteTableView::TableToArray()
{
    if (!m_edit.pending())
        return;
    m_edit.TableToArray();
    // The written cells show what the schedule holds now.
    if (m_rows.rows() > 0)
        emit m_model->dataChanged(m_model->index(0, 0),
                                  m_model->index(m_rows.rows() - 1, m_rows.columns() - 1));
}

void MinuteTableView::PrintEpochGrid()
{
    ensureFilled();
    tables::PrintEpochGrid(m_app, m_rows, m_doc.Header.Name.text(), m_doc.FileSpec,
                           HeaderListPicture(*m_list, m_rows.listLines()));
}

} // namespace quav::tables
