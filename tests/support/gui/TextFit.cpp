/*
 * Compares the room widgets have with the room their contents need and reports each shortfall as a
 * line of text; an empty result means no shortfall was found. FitFaults walks the visible
 * descendants of a window, checks position and size itself, and hands labels, combo boxes, list
 * widgets and tables to the function that measures their kind. Sizes are read as they stand, so
 * the window must be shown and laid out beforehand. The list, table and combo box functions also
 * work on a single widget. Measuring a combo box can open its drop-down and process events, so an
 * audit may have side effects.
 */
#include "support/gui/TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>

namespace quav::test {

namespace {

// Unnamed widgets of the same class give findings that read alike; an object name tells them
// apart.
std::string nameOf(const QWidget *w)
{
    const QString name = w->objectName();
    return (name.isEmpty() ? QString(w->metaObject()->className()) : name).toStdString();
}

std::string describe(const QSize &s)
{
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// Inner parts of compound controls (a combo box's line edit, a table's
// viewport and scroll bars) are checked through their owner.
bool insideCompound(const QWidget *w, const QWidget *window)
{
    // Starts at the parent, so a list or combo box does not exclude itself, and stops before the
    // window, so a window that is itself a scroll area still has its children checked. Controls
    // placed in a QScrollArea further down are excluded too.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}

void labelFaults(const QLabel *l, std::vector<std::string> &out)
{
    const QString text = l->text();
    // Only plain, unwrapped text is measured, since font metrics for single lines do not tell how
    // wrapped or rich text is laid out.
    if (text.isEmpty() || l->wordWrap() || !l->pixmap().isNull() || Qt::mightBeRichText(text))
        return;
    const QFontMetrics fm(l->font());
    // With a negative indent QLabel chooses its own: half the width of an x when it has a frame,
    // otherwise none. A contents width of 100 with a margin of 2 and no frame leaves 96 px for the
    // text.
    int indent = l->indent();
    if (indent < 0)
        indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int width = l->contentsRect().width() - 2 * l->margin() - indent;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int needed = fm.horizontalAdvance(line);
        if (needed > width)
            out.push_back(nameOf(l) + ": \"" + line.toStdString() + "\" needs " +
                          std::to_string(needed) + " px, has " + std::to_string(width));
    }
    const int height = l->contentsRect().height() - 2 * l->margin();
    // The first line takes the font's height and each further line one line spacing: three lines
    // at height 15 and spacing 16 need 15 + 2 * 16 = 47 px.
    const int neededHeight = fm.height() + fm.lineSpacing() * (static_cast<int>(lines.size()) - 1);
    if (neededHeight > height)
        out.push_back(nameOf(l) + ": text needs " + std::to_string(neededHeight) +
                      " px high, has " + std::to_string(height));
}

// The entries of an item view: each one's text as wide as its delegate asks,
// within the viewport.
void itemFaults(const QAbstractItemView *v, const std::string &name, std::vector<std::string> &out)
{
    const QAbstractItemModel *model = v->model();
    if (!model)
        return;
    const QRect viewport = v->viewport()->rect();
    // Counts rows and columns directly under the view's root index; entries nested below them are
    // not visited.
    for (int r = 0; r < model->rowCount(v->rootIndex()); ++r) {
        for (int c = 0; c < model->columnCount(v->rootIndex()); ++c) {
            const QModelIndex index = model->index(r, c, v->rootIndex());
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            // A hidden cell has an empty rectangle and would otherwise be reported as showing 0
            // px.
            if (auto *table = qobject_cast<const QTableView *>(v);
                table && (table->isColumnHidden(c) || table->isRowHidden(r)))
                continue;
            // Both rectangles are in viewport coordinates, and right() is the last pixel inside,
            // hence the + 1 below. A cell from 80 to 179 in a viewport from 0 to 149 shows 149 -
            // 80 + 1 = 70 px, so a hint of 90 is a finding. A cell wholly off to the side gives 0
            // or less.
            const QRect rect = v->visualRect(index);
            const int needed = v->sizeHintForIndex(index).width();
            // Only what lies across the viewport's width is seen; rows
            // scrolled out of view vertically are judged by their width.
            const int shown = std::min(rect.right(), viewport.right()) -
                              std::max(rect.left(), viewport.left()) + 1;
            if (shown < needed)
                out.push_back(name + " (" + std::to_string(r) + "," + std::to_string(c) + "): \"" +
                              text.toStdString() + "\" needs " + std::to_string(needed) +
                              " px, shows " + std::to_string(shown));
        }
    }
}

} // namespace

std::vector<std::string> ListFitFaults(const QListWidget *list)
{
    std::vector<std::string> out;
    const std::string name = nameOf(list);
    // The first entry's height stands for all of them, and an empty list is judged by its font.
    // The division drops a partly shown entry: at 17 px a row, 33 px of viewport count as one
    // entry and are reported, while 34 px pass. A row height of 0 is not divided by and counts as
    // no entries.
    const int row = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    const int rows = row > 0 ? list->viewport()->height() / row : 0;
    if (rows < 2)
        out.push_back(name + ": shows " + std::to_string(rows) + " entries of " +
                      std::to_string(row) + " px in " + std::to_string(list->viewport()->height()) +
                      " px");
    // The bar is visible only while the list is shown, so a hidden list passes here. Where the bar
    // is switched off, itemFaults still finds entries that are cut.
    if (list->horizontalScrollBar()->isVisible())
        out.push_back(name + ": needs a horizontal scroll bar");
    itemFaults(list, name, out);
    return out;
}

// Cells and captions are measured separately, since a caption can be cut above cells that fit.
// Unlike for a list, the number of rows in view is not checked.
std::vector<std::string> TableFitFaults(const QTableView *table)
{
    std::vector<std::string> out;
    const std::string name = nameOf(table);
    itemFaults(table, name, out);
    const QHeaderView *header = table->horizontalHeader();
    if (header->isVisible()) {
        const QFontMetrics fm(header->font());
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // Goes by logical column, so a moved column is still compared with its own caption.
        // Without a model the header has no sections and the model is not touched.
        for (int c = 0; c < header->count(); ++c) {
            if (table->isColumnHidden(c))
                continue;
            const QString caption =
                table->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // The margin is needed on both sides: a caption of 60 px with a margin of 4 needs 68
            // px.
            const int needed = fm.horizontalAdvance(caption) + 2 * margin;
            if (!caption.isEmpty() && header->sectionSize(c) < needed)
                out.push_back(name + " caption \"" + caption.toStdString() + "\" needs " +
                              std::to_string(needed) + " px, has " +
                              std::to_string(header->sectionSize(c)));
        }
    }
    return out;
}

// Checks the current text against the field first, then the entries of the drop-down. The box is
// not const because its list has to be opened.
std::vector<std::string> ComboFitFaults(QComboBox *box)
{
    std::vector<std::string> out;
    const std::string name = nameOf(box);
    const QString text = box->currentText();
    if (!text.isEmpty()) {
        const QFontMetrics fm(box->font());
        int field = 0;
        if (box->isEditable() && box->lineEdit()) {
            // A line edit keeps two pixels clear on either side of its text.
            field = box->lineEdit()->contentsRect().width() - 4;
        } else {
            // QComboBox's own initStyleOption is protected, so the option is filled by hand with
            // what the style needs to place the edit field.
            QStyleOptionComboBox opt;
            opt.initFrom(box);
            opt.editable = box->isEditable();
            opt.frame = box->hasFrame();
            opt.currentText = text;
            field =
                box->style()
                    ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box)
                    .width() -
                4;
        }
        const int needed = fm.horizontalAdvance(text);
        if (needed > field)
            out.push_back(name + ": \"" + text.toStdString() + "\" needs " +
                          std::to_string(needed) + " px, has " + std::to_string(field));
    }
    // Entries get their real rectangles once the list is open and its events are processed. The
    // second round of events, after hiding, lets the list close before the next widget is
    // measured. Other pending events of the program run here too.
    if (box->count() > 0 && box->isVisible()) {
        box->showPopup();
        QApplication::processEvents();
        // A drop-down drawn as a menu is widened by the combo box itself to
        // its widest item; a plain list is as wide as the box and cuts
        // what does not fit.
        const QAbstractItemView *v = box->view();
        // This delegate class is private to Qt, so it can only be recognised by its name.
        if (std::string(v->itemDelegate()->metaObject()->className()) != "QComboMenuDelegate")
            itemFaults(v, name + " list", out);
        box->hidePopup();
        QApplication::processEvents();
    }
    return out;
}

std::vector<std::string> FitFaults(const QWidget *window)
{
    std::vector<std::string> out;
    const QRect area = window->rect();
    // The list is taken once and reaches all levels below the window, so a drop-down opened during
    // the loop does not change what is walked.
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Dialogs and other windows owned by this one are not confined to its area and are left
        // out.
        if (!w->isVisible() || w->isWindow() || insideCompound(w, window))
            continue;
        const std::string name = nameOf(w);
        // Mapped because a widget's own position is relative to its direct parent. The whole
        // rectangle must fit: a control 100 px wide at x 250 in a window of 300 is reported.
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!area.contains(at))
            out.push_back(name + ": lies outside the window (" + std::to_string(at.x()) + "," +
                          std::to_string(at.y()) + " " + describe(at.size()) + " in " +
                          describe(area.size()) + ")");
        // A widget with no minimum of its own returns an invalid hint and is not judged by size.
        const QSize least = w->minimumSizeHint();
        if (least.isValid() && (w->width() < least.width() || w->height() < least.height()))
            out.push_back(name + ": " + describe(w->size()) + " is below its minimum " +
                          describe(least));
        // The first type that matches decides. Other widgets, buttons included, get just the
        // position and size checks above.
        if (auto *label = qobject_cast<QLabel *>(w))
            labelFaults(label, out);
        else if (auto *box = qobject_cast<QComboBox *>(w))
            for (std::string &f : ComboFitFaults(box))
                out.push_back(std::move(f));
        else if (auto *list = qobject_cast<QListWidget *>(w))
            for (std::string &f : ListFitFaults(list))
                out.push_back(std::move(f));
        else if (auto *table = qobject_cast<QTableView *>(w))
            for (std::string &f : TableFitFaults(table))
                out.push_back(std::move(f));
    }
    return out;
}

// Keeps the order of the faults and ends each with a line break; no faults give an empty string.
std::string Joined(const std::vector<std::string> &faults)
{
    std::string text;
    for (const std::string &f : faults)
        text += f + "\n";
    return text;
}

} // namespace quav::test
