/*
 * Lets the user choose what goes on the timeline printout and writes each choice into a
 * TimelineStore as it is made, so the store holds the state and the widgets mirror it. fromStore
 * copies the store into the controls, and showChoices refreshes the list choices with their
 * labels. While m_filling is set, the handlers ignore changes that the code itself makes. Print
 * hands over to the store, whose answer decides the message, the field that gets the focus and
 * whether the dialog closes. PrintMissionTimeline finds or creates the dialog and passes it on
 * with the schedule.
 */
#include "tables/Timeline.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "core/TimelineStore.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/ListWidth.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingPart.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace quav {

namespace {

QLabel *choiceLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    // Without this the label would not paint the Window colour set below.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    l->setPalette(p);
    l->setMinimumWidth(120);
    return l;
}

QListWidget *choiceList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setToolTip("Select a value from the list");
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return list;
}

// At least two entries in view (more when the list's own least height,
// with its scroll bar, asks for it) and the widest entry whole, measured
// through the list's item delegate (an empty list measures a stand-in).
void fitList(QListWidget *list)
{
    int row = list->count() > 0 ? list->sizeHintForRow(0) : 0;
    // An empty list has no row to measure, so one entry in the same font gives the height.
    if (row <= 0) {
        QListWidget probe;
        probe.setFont(list->font());
        probe.addItem(QStringLiteral("0"));
        row = probe.sizeHintForRow(0);
    }
    const int frame = 2 * list->frameWidth();
    // With rows 17 high and a frame of 1 on each side, two rows need 2 * 17 + 2 = 36; if the
    // list's least height is 75, it gets 75.
    list->setFixedHeight(std::max(2 * row + frame, list->minimumSizeHint().height()));
    list->setMinimumWidth(ListWidthForEntries(*list));
}

// A row outside the list clears the current row and scrolls nowhere, since item() then gives null.
// The scroll is asked for explicitly because setting the row that is already current would not
// bring it into view.
void selectRow(QListWidget *list, int row)
{
    list->setCurrentRow(row);
    if (QListWidgetItem *item = list->item(row))
        list->scrollToItem(item);
}

} // namespace

// Starts on the application's own store; ShowModal may put another in its place. The handlers
// connected here go through m_store when they run, so they follow such a change.
Timeline::Timeline(AppState &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_store(&app.Timeline)
{
    // PrintMissionTimeline looks for an existing dialog by this name.
    setObjectName("Timeline");
    help::SetTopic(this, help::Printing);
    setWindowTitle("Define Timeline Printout");
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    m_cmdOK = new QPushButton("Print", this);
    m_cmdOK->setObjectName("cmdOK");
    m_cmdCancel = new QPushButton("Cancel", this);
    m_cmdCancel->setObjectName("cmdCancel");
    // With neither button taking Enter by default, pressing it in a text field does not print or
    // cancel.
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch();
    outer->addLayout(buttons);
    // The settings below the buttons scroll where the screen is too short
    // for them; Print and Cancel stay in view above them.
    auto *fields = new QWidget;
    // The controls below are created with the dialog as parent, but this layout moves them into
    // `fields`, so they scroll with it.
    auto *layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *names = new QGridLayout;
    m_base = new QLineEdit(this);
    m_base->setObjectName("Base");
    m_title = new QLineEdit(this);
    m_title->setObjectName("MissionTitle");
    names->addWidget(new QLabel("Base Name", this), 0, 0);
    names->addWidget(m_base, 0, 1);
    names->addWidget(new QLabel("Mission title", this), 1, 0);
    names->addWidget(m_title, 1, 1);
    layout->addLayout(names);

    layout->addWidget(new QLabel("Timeline Elements (select items to appear on timeline)", this));
    auto *columns = new QGridLayout;
    for (int i = 0; i < TimelineColumnCount; ++i) {
        const TimelineColumn &def = TimelineColumns[static_cast<std::size_t>(i)];
        auto *box = new QCheckBox(def.caption, this);
        box->setObjectName(QString("Column_%1").arg(i));
        // The heading and width in digits, as the printout uses them.
        box->setProperty("Tag", QString("%1;%2").arg(def.heading).arg(def.width));
        m_column[static_cast<std::size_t>(i)] = box;
        // The first six boxes fill the left column and the rest the right one: box 7 lands in row
        // 1 of column 1.
        columns->addWidget(box, i < 6 ? i : i - 6, i < 6 ? 0 : 1);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (!m_filling)
                m_store->Column[static_cast<std::size_t>(i)] = on;
        });
    }
    layout->addLayout(columns);

    auto *choices = new QGridLayout;
    m_resolution = choiceLabel("resolution", this);
    m_rList = choiceList("rList", this);
    for (const char *choice : TimelineStore::ResolutionChoices)
        m_rList->addItem(choice);
    // These choices are fixed, so the list is filled and measured once, before its handler is
    // connected. The event lists are filled and measured in fromStore.
    fitList(m_rList);
    m_startEvent = choiceLabel("StartEvent", this);
    m_eList1 = choiceList("eList1", this);
    m_endEvent = choiceLabel("EndEvent", this);
    m_eList2 = choiceList("eList2", this);
    choices->addWidget(new QLabel("Timeline Resolution (minutes)", this), 0, 0);
    choices->addWidget(m_resolution, 0, 1);
    choices->addWidget(m_rList, 0, 2);
    choices->addWidget(new QLabel("Mission Start Event", this), 1, 0);
    choices->addWidget(m_startEvent, 1, 1);
    choices->addWidget(m_eList1, 1, 2);
    choices->addWidget(new QLabel("Mission End Event", this), 2, 0);
    choices->addWidget(m_endEvent, 2, 1);
    choices->addWidget(m_eList2, 2, 2);
    layout->addLayout(choices);

    layout->addWidget(new QLabel("Page setup (Inches)", this));
    auto *page = new QHBoxLayout;
    m_width = new QLineEdit(this);
    m_width->setObjectName("tWidth");
    m_width->setToolTip("Minimum 4, maximum 8.5");
    m_height = new QLineEdit(this);
    m_height->setObjectName("tHeight");
    m_height->setToolTip("Minimum 4, maximum 11");
    page->addWidget(new QLabel("Width", this));
    page->addWidget(m_width);
    page->addWidget(new QLabel("Height", this));
    page->addWidget(m_height);
    layout->addLayout(page);

    m_colors = new QCheckBox("Enable color highlights", this);
    m_colors->setObjectName("Colors");
    m_colors->setToolTip("Color code light and efficiency columns");
    layout->addWidget(m_colors);
    auto *scrolled = new platform::ScrollingPart(fields, Qt::Vertical, this);
    scrolled->setObjectName("settingsPart");
    outer->addWidget(scrolled);

    // The filter selects a field's whole text when it gets the focus.
    for (QLineEdit *edit : {m_base, m_title, m_width, m_height})
        edit->installEventFilter(this);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Ties a text field to one string member of the store. The text is kept as typed, even half a
    // number such as "8.", with no check at this point.
    auto keep = [this](QLineEdit *edit, std::string TimelineStore::*field) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &t) {
            if (!m_filling)
                (*m_store).*field = t.toStdString();
        });
    };
    keep(m_base, &TimelineStore::Base);
    keep(m_title, &TimelineStore::MissionTitle);
    keep(m_width, &TimelineStore::Width);
    keep(m_height, &TimelineStore::Height);
    connect(m_colors, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            m_store->Colors = on;
    });
    // Row -1 means that no entry is current, which happens when a list is emptied; there is
    // nothing to store then.
    connect(m_rList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling || row < 0)
            return;
        m_store->SelectResolution(m_rList->item(row)->text().toStdString());
        showChoices();
    });
    connect(m_eList1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling || row < 0)
            return;
        m_store->SelectStart(m_app, row);
        // The store's Base is shown again after the start event was chosen. m_filling is off here,
        // so a changed text is written back to the store as the same value.
        m_base->setText(QString::fromStdString(m_store->Base));
        showChoices();
    });
    connect(m_eList2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling || row < 0)
            return;
        m_store->SelectEnd(row);
        showChoices();
    });

    fromStore();
}

void Timeline::fromStore()
{
    // Setting a control fires its signal. Without the flag, merely showing the store would run the
    // handlers, and selecting the start row would call SelectStart as if the user had picked it.
    m_filling = true;
    const TimelineStore &s = *m_store;
    for (std::size_t i = 0; i < m_column.size(); ++i)
        m_column[i]->setChecked(s.Column[i]);
    m_colors->setChecked(s.Colors);
    m_width->setText(QString::fromStdString(s.Width));
    m_height->setText(QString::fromStdString(s.Height));
    m_base->setText(QString::fromStdString(s.Base));
    m_title->setText(QString::fromStdString(s.MissionTitle));
    // Both lists show the same events, so StartIndex and EndIndex count rows in the same order.
    for (QListWidget *list : {m_eList1, m_eList2}) {
        list->clear();
        for (const std::string &entry : s.EventList)
            list->addItem(QString::fromStdString(entry));
        // Measured again after each fill, because the width depends on the entries.
        fitList(list);
    }
    showChoices();
    m_filling = false;
}

void Timeline::showChoices()
{
    // The earlier value is put back at the end, not simply false: called from fromStore the flag
    // must stay set, while called from a list handler it returns to clear.
    const bool filling = m_filling;
    m_filling = true;
    const TimelineStore &s = *m_store;
    m_resolution->setText(QString::fromStdString(s.Resolution()));
    // The resolution is matched by its text. When no entry has that text, the list keeps its row
    // and the label alone shows the value.
    for (int i = 0; i < m_rList->count(); ++i)
        if (m_rList->item(i)->text().toStdString() == s.Resolution())
            selectRow(m_rList, i);
    m_startEvent->setText(QString::fromStdString(s.StartEvent()));
    m_startEvent->setProperty("Tag", QString::number(s.StartIndex));
    m_endEvent->setText(QString::fromStdString(s.EndEvent()));
    m_endEvent->setProperty("Tag", QString::number(s.EndIndex));
    selectRow(m_eList1, s.StartIndex);
    selectRow(m_eList2, s.EndIndex);
    m_filling = filling;
}

// The dialog keeps pointing at this store after exec() returns, so the store must live as long as
// the dialog may still use it.
void Timeline::ShowModal(TimelineStore &store)
{
    m_store = &store;
    fromStore();
    exec();
}

void Timeline::showEvent(QShowEvent *event)
{
    // This runs inside exec(), after fromStore has filled the controls, so the base name and title
    // are read once more to show what the store holds after Activate.
    m_store->Activate();
    m_base->setText(QString::fromStdString(m_store->Base));
    m_title->setText(QString::fromStdString(m_store->MissionTitle));
    QDialog::showEvent(event);
    platform::FitOnScreen(*this, TopAt::Middle);
    // Taking the focus also selects the title, through eventFilter, ready to be typed over.
    m_title->setFocus();
}

bool Timeline::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void Timeline::cmdOK_Click()
{
    const TimelineCheck c = m_store->Print();
    // Shown whether or not the check passed; an empty message shows nothing.
    if (!c.message.empty())
        m_app.ui.message(c.message);
    switch (c.focus) {
    case TimelineCheck::Field::Width:
        // The field takes the store's width before it gets the focus, so the user continues from
        // the value that the store now holds.
        m_width->setText(QString::fromStdString(m_store->Width));
        m_width->setFocus();
        break;
    case TimelineCheck::Field::Height:
        m_height->setText(QString::fromStdString(m_store->Height));
        m_height->setFocus();
        break;
    case TimelineCheck::Field::StartList:
        m_eList1->setFocus();
        break;
    case TimelineCheck::Field::Resolution:
        m_rList->setFocus();
        break;
    case TimelineCheck::Field::None:
        break;
    }
    // Without a pass the dialog stays open, with the choices as they are.
    if (c.pass)
        accept();
}

void Timeline::cmdCancel_Click()
{
    // Goes through the override below, so that Cancel is recorded in the same place as Escape.
    reject();
}

void Timeline::reject()
{
    // Cancel, Escape and the close box alike: nothing is printed.
    m_store->Cancelled = true;
    // The base class ends exec(), so Cancelled is already set when the caller carries on.
    QDialog::reject();
}

void PrintMissionTimeline(QWidget *owner, Schedule &doc)
{
    // A dialog made earlier for this owner is used again, with only direct children searched.
    auto *dialog =
        owner ? owner->findChild<Timeline *>("Timeline", Qt::FindDirectChildrenOnly) : nullptr;
    std::unique_ptr<Timeline> own;
    if (!dialog) {
        if (owner) {
            // The owner keeps this dialog and deletes it with itself, so the next call finds it.
            dialog = new Timeline(doc.app(), owner);
        } else {
            // Without an owner the dialog lasts for this call and is destroyed on return.
            own = std::make_unique<Timeline>(doc.app());
            dialog = own.get();
        }
    }
    PrintTimeline(doc, *dialog);
}

} // namespace quav
