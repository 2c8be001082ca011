#include "support/gui/LayoutAudit.h"

#include "support/gui/EventPump.h"
#include "view/ScheduleWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

#include <algorithm>
#include <sstream>

namespace quav::test {

namespace {

// At most this many cut cells are named per view; the rest are counted.
constexpr int CellsNamed = 4;
// How long a drop-down list may take to open or close.
constexpr int PopupWaitMs = 3000;

QString size(const QSize &s)
{
    return QString("%1x%2").arg(s.width()).arg(s.height());
}

QString rectText(const QRect &r)
{
    return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Text as shown: a mnemonic ampersand is not drawn, a doubled one is one.
QString shown(const QString &text)
{
    QString t = text;
    t.replace("&&", QChar(0x1));
    t.remove('&');
    t.replace(QChar(0x1), "&");
    return t;
}

QString quoted(const QString &text)
{
    QString t = text;
    t.replace('\n', "\\n");
    if (t.size() > 40)
        t = t.left(37) + "...";
    return '"' + t + '"';
}

int widestLine(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split('\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

int linesHigh(const QFontMetrics &fm, const QString &text)
{
    return static_cast<int>(text.count('\n') + 1) * fm.height();
}

class Auditor
{
public:
    Auditor(QWidget &window, const QString &name) : m_window(window), m_name(name) {}

    Findings run()
    {
        checkWindow();
        std::vector<QComboBox *> combos;
        for (QWidget *w : m_window.findChildren<QWidget *>()) {
            if (!w->isVisible() || w->isWindow() || skipped(w))
                continue;
            checkPlace(w);
            checkMinimumSize(w);
            if (auto *label = qobject_cast<QLabel *>(w))
                checkLabel(label);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                checkButton(button);
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                checkLineEdit(edit, edit);
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
                checkSpinBox(spin);
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                combos.push_back(combo);
            if (auto *view = qobject_cast<QAbstractItemView *>(w))
                checkItemView(view);
        }
        // Opening a drop-down moves the focus and may show or hide
        // controls: the drop-downs come after every control was measured.
        for (QComboBox *combo : combos) {
            checkCombo(combo);
            checkPopup(*combo);
        }
        return std::move(m_findings);
    }

    Findings runOn(QAbstractItemView &view)
    {
        checkItemView(&view);
        return std::move(m_findings);
    }

private:
    void add(const QString &widget, const QString &what)
    {
        m_findings.push_back((m_name + ": " + widget + ": " + what).toStdString());
    }

    QString nameOf(const QWidget *w) const
    {
        const QString cls = w->metaObject()->className();
        if (!w->objectName().isEmpty())
            return w->objectName() + " (" + cls + ")";
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            text = shown(button->text());
        const QWidget *p = w->parentWidget();
        while (p && p != &m_window && p->objectName().isEmpty())
            p = p->parentWidget();
        const QString where = p && p != &m_window ? p->objectName() : QString("the window");
        return QString("unnamed %1%2 in %3")
            .arg(cls, text.isEmpty() ? QString() : " " + quoted(text), where);
    }

    // Qt's own parts of a control are checked with the control: the
    // viewport, bars and headers of a scroll area or a view, a combo box's
    // text field and list; so are the child windows of an area (a main
    // window's schedule windows), each checked on its own. A part is one
    // that Qt names as its own, or that sits in a view, spin box, combo box
    // or child window, and that lies inside a scroll area or a combo box;
    // everything else is checked, a spin box's text field too.
    bool skipped(const QWidget *w) const
    {
        bool part = false;
        bool inside = false;
        for (const QWidget *p = w; p && p != &m_window; p = p->parentWidget()) {
            if (p->objectName().startsWith("qt_") || qobject_cast<const QMdiSubWindow *>(p))
                part = true;
            if (p != w &&
                (qobject_cast<const QAbstractItemView *>(p) ||
                 qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)))
                part = true;
            if (p != w && (qobject_cast<const QAbstractScrollArea *>(p) ||
                           qobject_cast<const QComboBox *>(p)))
                inside = true;
        }
        return part && inside;
    }

    void checkWindow()
    {
        if (!m_window.isWindow())
            return;
        // The client area on the screen (the window manager's frame around
        // it is reported late and not always, so it is left out). The
        // offscreen platform's screen is a fixed stand-in of 800 pixels,
        // not a work area any user has.
        QScreen *screen = m_window.screen();
        if (screen && QGuiApplication::platformName() != "offscreen") {
            const QRect avail = screen->availableGeometry();
            const QRect client = m_window.geometry();
            if (!avail.contains(client))
                add("the window", "its client area " + rectText(client) +
                                      " reaches beyond the screen's work area " + rectText(avail));
        }
        const QSize hint = m_window.minimumSizeHint();
        if (hint.isValid() &&
            (m_window.width() < hint.width() || m_window.height() < hint.height()))
            add("the window",
                "is " + size(m_window.size()) + ", below its minimum size hint " + size(hint));
        checkTitle();
    }

    // The window manager draws the title in a bar as wide as the window,
    // beside the window's icon and its buttons, and cuts a longer title in
    // the middle. The title is measured in the bold application font (the
    // title bars' fonts are no larger); the icon and the buttons take about
    // five and a half times the bar's height (its height is the frame's top
    // edge, once the window manager has framed the window).
    void checkTitle()
    {
        const Qt::WindowFlags flags = m_window.windowFlags();
        const Qt::WindowType type = m_window.windowType();
        const QString title = m_window.windowTitle();
        if (title.isEmpty() || (flags & Qt::FramelessWindowHint) || type == Qt::Popup ||
            type == Qt::ToolTip || type == Qt::SplashScreen ||
            ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowTitleHint)))
            return;
        QFont bold = m_window.font();
        bold.setBold(true);
        const int text = QFontMetrics(bold).horizontalAdvance(title);
        int bar = m_window.geometry().top() - m_window.frameGeometry().top();
        if (bar <= 0)
            bar = QFontMetrics(bold).height() + 6;
        const int need = text + (11 * bar + 1) / 2;
        if (m_window.width() < need)
            add("the window", "its title " + quoted(title) + " needs " + QString::number(need) +
                                  " px of title bar (" + QString::number(text) +
                                  " px of text), the window is " +
                                  QString::number(m_window.width()) + " px wide");
    }

    // What a control lies within: its window, or the content of the part of
    // the window that scrolls it, shown or scrolled out of view.
    const QWidget *scrolledIn(const QWidget *w) const
    {
        for (const QWidget *p = w->parentWidget(); p && p != &m_window; p = p->parentWidget()) {
            const QWidget *viewport = p->parentWidget();
            auto *area =
                qobject_cast<const QScrollArea *>(viewport ? viewport->parentWidget() : nullptr);
            if (area && area->widget() == p)
                return p;
        }
        return nullptr;
    }

    void checkPlace(QWidget *w)
    {
        if (const QWidget *content = scrolledIn(w)) {
            const QRect inContent(w->mapTo(content, QPoint(0, 0)), w->size());
            if (!content->rect().contains(inContent))
                add(nameOf(w), "lies outside what its part of the window scrolls: " +
                                   rectText(inContent) + " in " + size(content->size()));
            return;
        }
        const QRect inWindow(w->mapTo(&m_window, QPoint(0, 0)), w->size());
        if (!m_window.rect().contains(inWindow)) {
            add(nameOf(w), "lies outside its window: " + rectText(inWindow) + " in a window of " +
                               size(m_window.size()));
            return;
        }
        QWidget *parent = w->parentWidget();
        if (parent && parent != &m_window && !parent->rect().contains(w->geometry()))
            add(nameOf(w), "sticks out of " + nameOf(parent) + ": " + rectText(w->geometry()) +
                               " in " + size(parent->size()));
    }

    void checkMinimumSize(QWidget *w)
    {
        const QSize hint = w->minimumSizeHint();
        if (!hint.isValid())
            return;
        if (w->width() < hint.width() || w->height() < hint.height())
            add(nameOf(w), "is " + size(w->size()) + ", below its minimum size hint " + size(hint));
    }

    // A label is as large as its size hint. A plain text is also measured
    // line by line with the advance of its glyphs, within the label's
    // contents less its margin and indent: a size hint comes from the text's
    // bounding box, which can be narrower than the advance.
    void checkLabel(QLabel *label)
    {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        const QString what = "text " + quoted(shown(text));
        if (label->wordWrap()) {
            const int need = label->heightForWidth(label->width());
            if (need > label->height())
                add(nameOf(label), what + " wraps to " + QString::number(need) +
                                       " px, the label is " + QString::number(label->height()) +
                                       " px high");
            return;
        }
        QSize need = label->sizeHint();
        if (label->pixmap().isNull() && !Qt::mightBeRichText(text)) {
            const QFontMetrics fm(label->font());
            int indent = label->indent();
            if (indent < 0)
                indent = label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
            const QRect contents = label->contentsRect();
            const int aroundW = label->width() - (contents.width() - 2 * label->margin() - indent);
            const int aroundH = label->height() - (contents.height() - 2 * label->margin());
            const int lines = static_cast<int>(text.count('\n') + 1);
            need = need.expandedTo(QSize(widestLine(fm, text) + aroundW,
                                         fm.height() + fm.lineSpacing() * (lines - 1) + aroundH));
        }
        if (label->width() < need.width() || label->height() < need.height())
            add(nameOf(label),
                what + " needs " + size(need) + " px, the label is " + size(label->size()));
    }

    void checkButton(QAbstractButton *button)
    {
        const QString text = shown(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton *>(button))
            return; // tool buttons show their icons
        const QRect room = button->style()->subElementRect(contents, &opt, button);
        const QFontMetrics fm = button->fontMetrics();
        int needW = widestLine(fm, text);
        if (!button->icon().isNull())
            needW += button->iconSize().width() + 4;
        const int needH = linesHigh(fm, text);
        if (needW > room.width() || needH > room.height())
            add(nameOf(button), "text " + quoted(text) + " needs " + size({needW, needH}) +
                                    " px, the button has room for " + size(room.size()));
    }

    // A text box shows its whole text: the box scrolls a longer text and
    // cuts its start or end off.
    void checkLineEdit(QLineEdit *edit, QWidget *named)
    {
        const QString text = edit->displayText();
        if (text.isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->rect();
        opt.lineWidth = edit->hasFrame()
                            ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit)
                            : 0;
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        room = room.marginsRemoved(edit->textMargins());
        room = room.intersected(edit->contentsRect());
        // The box keeps two pixels either side of its text.
        const int have = room.width() - 2 * 2;
        const int need = edit->fontMetrics().horizontalAdvance(text);
        if (need > have)
            add(nameOf(named), "text " + quoted(text) + " needs " + QString::number(need) +
                                   " px, the box shows " + QString::number(have));
        if (edit->fontMetrics().height() > room.height())
            add(nameOf(named),
                "text " + quoted(text) + " needs " + QString::number(edit->fontMetrics().height()) +
                    " px of height, the box shows " + QString::number(room.height()));
    }

    void checkSpinBox(QAbstractSpinBox *spin)
    {
        if (auto *edit = spin->findChild<QLineEdit *>())
            checkLineEdit(edit, spin);
    }

    // The entry a combo box shows, within its text field.
    void checkCombo(QComboBox *combo)
    {
        if (combo->isEditable()) {
            if (QLineEdit *edit = combo->lineEdit())
                checkLineEdit(edit, combo);
            return;
        }
        const QString text = combo->currentText();
        if (text.isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.rect = combo->rect();
        opt.editable = false;
        opt.frame = combo->hasFrame();
        opt.currentText = text;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, combo);
        // The entry is drawn a pixel inside the field on either side; a
        // text that comes closer than two pixels to either edge, as a text
        // box keeps clear, counts as cut.
        const int have = field.width() - 2 * 2;
        int need = combo->fontMetrics().horizontalAdvance(text);
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            need += combo->iconSize().width() + 4;
        if (need > have)
            add(nameOf(combo), "shown entry " + quoted(text) + " needs " + QString::number(need) +
                                   " px, the box shows " + QString::number(have));
    }

    // The entries of a combo box's drop-down list as it opens.
    void checkPopup(QComboBox &combo)
    {
        if (combo.count() == 0)
            return;
        combo.showPopup();
        QAbstractItemView *view = combo.view();
        const QString named = nameOf(&combo) + " (drop-down list)";
        if (!WaitUntil([&] { return view->isVisible() && exposed(view); }, PopupWaitMs)) {
            // A window shown meanwhile closes an open drop-down list.
            add(named, view->isVisible() ? "did not open"
                                         : "was closed again before it appeared (was another "
                                           "window shown meanwhile?)");
        } else {
            checkCells(*view, named, true);
            if (view->horizontalScrollBar()->isVisible())
                add(named, "needs a horizontal scroll bar: its entries are wider than the list");
        }
        combo.hidePopup();
        WaitUntil([&] { return !view->isVisible(); }, PopupWaitMs);
    }

    // Height of one entry of a view, also when it holds none: a table's
    // row, else the larger of the first entry as laid out and as its
    // delegate asks.
    static int entryHeight(QAbstractItemView &view)
    {
        QAbstractItemModel *model = view.model();
        const bool filled = model && model->rowCount(view.rootIndex()) > 0;
        if (auto *table = qobject_cast<QTableView *>(&view))
            return filled ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize();
        int laidOut = 0;
        if (filled)
            laidOut = view.visualRect(model->index(0, 0, view.rootIndex())).height();
        if (laidOut <= 0)
            laidOut = view.fontMetrics().height() +
                      2 * view.style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, &view);
        return std::max(laidOut, filled ? view.sizeHintForRow(0) : view.fontMetrics().height());
    }

    void checkItemView(QAbstractItemView *view)
    {
        const int entry = std::max(1, entryHeight(*view));
        const int room = view->viewport()->height();
        if (room < 2 * entry)
            add(nameOf(view), QString("shows %1 entr%2: its list is %3 px high, an entry %4 px")
                                  .arg(room / entry)
                                  .arg(room / entry == 1 ? "y" : "ies")
                                  .arg(room)
                                  .arg(entry));
        if (qobject_cast<QListView *>(view) && view->horizontalScrollBar()->isVisible())
            add(nameOf(view), "needs a horizontal scroll bar: its entries are wider than the list");
        checkCells(*view, nameOf(view), false);
        if (auto *table = qobject_cast<QTableView *>(view)) {
            checkHeader(table->horizontalHeader(), nameOf(view));
            checkHeader(table->verticalHeader(), nameOf(view));
        } else if (auto *tree = qobject_cast<QTreeView *>(view)) {
            checkHeader(tree->header(), nameOf(view));
        }
    }

    static bool columnHidden(QAbstractItemView &view, int column)
    {
        if (auto *table = qobject_cast<QTableView *>(&view))
            return table->isColumnHidden(column);
        if (auto *tree = qobject_cast<QTreeView *>(&view))
            return tree->isColumnHidden(column);
        return column > 0 && !qobject_cast<QTableView *>(&view);
    }

    static bool rowHidden(QAbstractItemView &view, int row)
    {
        auto *table = qobject_cast<QTableView *>(&view);
        return table && table->isRowHidden(row);
    }

    static bool wraps(QAbstractItemView &view)
    {
        if (auto *table = qobject_cast<QTableView *>(&view))
            return table->wordWrap();
        if (auto *tree = qobject_cast<QTreeView *>(&view))
            return tree->wordWrap();
        if (auto *list = qobject_cast<QListView *>(&view))
            return list->wordWrap();
        return false;
    }

    // Every entry shows its whole text: the delegates cut a text wider than
    // the entry with "...", and clip one higher than the entry. An entry is
    // measured twice: its text, less the delegate's margins, icon and check
    // box, against the entry; and the whole entry as the view's delegate
    // asks for it against the part of the entry that lies across the
    // viewport. Entries above or below the viewport are judged by their
    // width alone (they keep it when scrolled into view); a drop-down list
    // is measured whole.
    void checkCells(QAbstractItemView &view, const QString &named, bool popup)
    {
        QAbstractItemModel *model = view.model();
        if (!model)
            return;
        const QModelIndex root = view.rootIndex();
        const int rows = model->rowCount(root);
        const int columns = model->columnCount(root);
        const QRect sight = view.viewport()->rect();
        auto *table = qobject_cast<QTableView *>(&view);
        const int grid = table && table->showGrid() ? 1 : 0;
        const int margin =
            view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        // A combo box's menu-style entries are drawn as menu items, which are
        // never cut with "...", and the box widens its list for its widest
        // entry: only their height counts.
        const bool menu = popup && QByteArray(view.itemDelegate()->metaObject()->className()) ==
                                       "QComboMenuDelegate";
        int cut = 0;
        for (int r = 0; r < rows; ++r) {
            if (rowHidden(view, r))
                continue;
            const QRect rowRect = view.visualRect(model->index(r, 0, root));
            const bool inSight =
                popup || !rowRect.isValid() ||
                (rowRect.bottom() >= sight.top() && rowRect.top() <= sight.bottom());
            for (int c = 0; c < columns; ++c) {
                if (columnHidden(view, c))
                    continue;
                const QModelIndex idx = model->index(r, c, root);
                const QVariant value = idx.data(Qt::DisplayRole);
                QString text = value.toString();
                if (auto *d = qobject_cast<QStyledItemDelegate *>(view.itemDelegateForIndex(idx)))
                    text = d->displayText(value, view.locale());
                if (text.isEmpty())
                    continue;
                const QRect entry = view.visualRect(idx);
                if (!entry.isValid())
                    continue;
                const QRect cell = entry.adjusted(0, 0, -grid, -grid);
                const QVariant fontValue = idx.data(Qt::FontRole);
                const QFont font = fontValue.isValid() ? fontValue.value<QFont>() : view.font();
                const QFontMetrics fm(font);
                int room = cell.width() - 2 * margin;
                if (!idx.data(Qt::DecorationRole).isNull())
                    room -= view.iconSize().isValid() ? view.iconSize().width() + margin
                                                      : fm.height() + margin;
                if (idx.data(Qt::CheckStateRole).isValid())
                    room -= view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) +
                            margin;
                int needW = widestLine(fm, text);
                int needH = linesHigh(fm, text);
                if (popup) {
                    // The drop-down's own delegate says how wide an entry
                    // must be.
                    QAbstractItemDelegate *delegate = view.itemDelegateForIndex(idx);
                    QStyleOptionViewItem opt;
                    opt.initFrom(&view);
                    opt.font = font;
                    opt.rect = QRect();
                    room = cell.width();
                    needW =
                        menu ? 0
                             : std::max(needW + 2 * margin, delegate->sizeHint(opt, idx).width());
                }
                if (needW > room && wraps(view)) {
                    const QRect wrapped = fm.boundingRect(QRect(0, 0, std::max(1, room), 100000),
                                                          Qt::TextWordWrap, text);
                    if (wrapped.width() <= room && wrapped.height() <= cell.height()) {
                        needW = room;
                        needH = wrapped.height();
                    }
                }
                const int asked = menu ? 0 : view.sizeHintForIndex(idx).width();
                const int across = std::min(entry.right(), sight.right()) -
                                   std::max(entry.left(), sight.left()) + 1;
                const bool textCut = needW > room;
                const bool entryCut = asked > across;
                const bool clipped = inSight && needH > cell.height();
                if (!textCut && !entryCut && !clipped)
                    continue;
                if (++cut > CellsNamed)
                    continue;
                const QString where =
                    columns > 1 ? QString("(%1, %2)").arg(r).arg(c) : QString::number(r);
                if (textCut || clipped)
                    add(named, QString("entry %1 %2 needs %3 px, it has %4")
                                   .arg(where, quoted(text), size({needW, needH}),
                                        size({std::max(0, room), cell.height()})));
                else
                    add(named, QString("entry %1 %2 needs %3 px across, it shows %4")
                                   .arg(where, quoted(text), QString::number(asked),
                                        QString::number(std::max(0, across))));
            }
        }
        if (cut > CellsNamed)
            add(named, QString("%1 more entries are cut").arg(cut - CellsNamed));
    }

    void checkHeader(QHeaderView *header, const QString &named)
    {
        if (!header || !header->isVisible() || !header->model())
            return;
        QAbstractItemModel *model = header->model();
        const Qt::Orientation o = header->orientation();
        const int count = o == Qt::Horizontal ? model->columnCount(header->rootIndex())
                                              : model->rowCount(header->rootIndex());
        const QFontMetrics fm = header->fontMetrics();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int cut = 0;
        for (int section = 0; section < count; ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString text = model->headerData(section, o, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const int needW = widestLine(fm, text) + 2 * margin;
            const int needH = linesHigh(fm, text);
            const int haveW = o == Qt::Horizontal ? header->sectionSize(section) : header->width();
            const int haveH = o == Qt::Horizontal ? header->height() : header->sectionSize(section);
            if (needW <= haveW && needH <= haveH)
                continue;
            if (++cut <= CellsNamed)
                add(named, QString("%1 heading %2 needs %3 px, it has %4")
                               .arg(o == Qt::Horizontal ? "column" : "row", quoted(text),
                                    size({needW, needH}), size({haveW, haveH})));
        }
        if (cut > CellsNamed)
            add(named, QString("%1 more headings are cut").arg(cut - CellsNamed));
    }

    QWidget &m_window;
    QString m_name;
    Findings m_findings;
};

} // namespace

Findings AuditLayout(QWidget &window, const QString &name)
{
    return Auditor(window, name).run();
}

Findings AuditItemView(QAbstractItemView &view, const QString &name)
{
    return Auditor(*view.window(), name).runOn(view);
}

Findings AuditScheduleWindow(view::ScheduleWindow &w, const QString &name)
{
    Findings findings;
    auto add = [&](const QString &what) { findings.push_back((name + ": " + what).toStdString()); };
    if (!w.WindowInitialised) {
        add("the graph was never drawn");
        return findings;
    }
    // The table view hides the graph; its grid and list are checked as
    // controls of the window.
    if (w.TableView())
        return findings;
    const QRect client = w.rect();
    const QWidget *back = w.fBack();
    if (back->geometry() != client || !w.pageFollowsClientArea())
        add("the page is laid out for " + rectText(back->geometry()) +
            ", the window's client area is " + rectText(client));
    const QWidget *frame = w.fDisplay();
    const QRect frameRect(frame->mapTo(&w, QPoint(0, 0)), frame->size());
    if (!client.contains(frameRect))
        add("the page frame fDisplay " + rectText(frameRect) + " lies outside the window " +
            size(client.size()));

    // Everything in pixels of fDisplay.
    const view::GraphGeometry &g = w.geometry();
    const double tppY = w.tppY();
    const QScrollBar *scroll = w.HScroll1();
    int bottom = frame->height();
    if (!w.fitsOnePage()) {
        if (!scroll->isVisible())
            add("the scroll bar HScroll1 is hidden though the schedule is longer than the page");
        const QRect bar(scroll->mapTo(&w, QPoint(0, 0)), scroll->size());
        if (!client.contains(bar))
            add("the scroll bar HScroll1 " + rectText(bar) + " lies outside the window " +
                size(client.size()));
        bottom = std::min(bottom, scroll->geometry().top());
    }
    const QWidget *display = w.Display();
    const int displayTop = display->mapTo(frame, QPoint(0, 0)).y();
    auto y = [&](double twips) { return displayTop + static_cast<int>(std::lround(twips / tppY)); };
    const double textHeight = g.BandHeight; // the text height of "X" in the graph's font
    const int lightBottom = y(g.LightBandTop + g.BandHeight);
    const int labelsBottom = y(g.LightBandTop + 6 * w.tppX() + 1.7 * textHeight);
    if (!(g.PlotTop < g.PlotBot && g.PlotBot < g.SleepBandTop && g.SleepBandTop < g.LightBandTop))
        add(QString(
                "the bands are out of order: plot %1..%2, sleep band from %3, light band from %4")
                .arg(g.PlotTop)
                .arg(g.PlotBot)
                .arg(g.SleepBandTop)
                .arg(g.LightBandTop));
    if (lightBottom > bottom)
        add(QString("the light band ends at %1 px, below the visible page (%2 px)")
                .arg(lightBottom)
                .arg(bottom));
    if (labelsBottom > bottom)
        add(QString("the time axis labels end at %1 px, below the visible page (%2 px)")
                .arg(labelsBottom)
                .arg(bottom));
    return findings;
}

std::string Describe(const Findings &findings)
{
    std::ostringstream out;
    for (const std::string &f : findings)
        out << "  " << f << "\n";
    return out.str();
}

} // namespace quav::test
