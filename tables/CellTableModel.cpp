/*
 * Presents a cell table to Qt's views without copying it: the model holds a pointer and answers
 * each request from the table. Spans and column widths belong to the view, so they are worked out
 * in a separate pass, which has to run again after another table is set. A new view comes with
 * neither, and hidden, until its caller lays it out and shows it.
 */
#include "tables/CellTableModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace quav::tables {

CellTableModel::CellTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_windowColour(Qt::lightGray)
{}

void CellTableModel::setTable(const CellTable *table)
{
    // The reset is sent even for the same pointer, so setting a table again makes the views reread
    // its changed contents.
    beginResetModel();
    m_table = table;
    endResetModel();
}

int CellTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() || !m_table ? 0 : m_table->rows();
}

int CellTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->columns();
}

QVariant CellTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_table || !index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(m_table->text(r, c));
    case Qt::BackgroundRole:
        switch (m_table->look(r, c).shade) {
        case CellShade::Heading:
            return QColor(231, 231, 255);
        case CellShade::Window:
            return m_windowColour;
        case CellShade::None:
            break;
        }
        return {};
    case Qt::TextAlignmentRole:
        switch (m_table->look(r, c).align) {
        case CellAlign::Center:
            return QVariant::fromValue(Qt::AlignCenter);
        case CellAlign::Right:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case CellAlign::Left:
            break;
        }
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

void LayOutCellTable(QTableView *view, const CellTableModel &model)
{
    // Spans left from an earlier table would otherwise go on merging cells of this one.
    view->clearSpans();
    const CellTable *t = model.table();
    if (!t)
        return;
    const QFontMetrics fm(view->font());
    for (int c = 0; c < t->columns(); ++c) {
        // The column's template text sets the least width, which holds even when there are no
        // rows.
        int w = fm.horizontalAdvance(QString::fromStdString(t->columnTemplate(c)));
        // Texts of a column share their form (dates, times, figures with the
        // same digits), and a long grid has thousands of rows: a text clearly
        // shorter than the longest measured so far is not measured.
        std::size_t longest = 0;
        for (int r = 0; r < t->rows(); ++r) {
            const int span = t->span(r, c);
            if (span > 1)
                view->setSpan(r, c, 1, span);
            // A merged heading (span above 1) must not widen its first column, and a span of 0
            // marks a cell covered by one.
            if (span != 1)
                continue;
            const std::string &text = t->text(r, c);
            // With a longest text of 10 characters, `longest` is 14: a text of 7 gives 13 and is
            // skipped, one of 8 gives 14 and is measured. Fixed rows are measured whatever their
            // length.
            if (text.size() + 6 < longest && r >= t->fixedRows())
                continue;
            longest = std::max(longest, text.size() + 4);
            w = std::max(w, fm.horizontalAdvance(QString::fromStdString(text + "    ")));
        }
        view->setColumnWidth(c, w + 6);
    }
}

QTableView *NewCellTableView(QWidget *parent, const QString &name, CellTableModel *model)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // Fixed rows spare the view from measuring the contents of each row.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->hide();
    return view;
}

} // namespace quav::tables
