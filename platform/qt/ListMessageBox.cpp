#include "platform/qt/ListMessageBox.h"

#include "core/DialogPlacement.h"
#include "platform/qt/ScreenFit.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quav::platform {

namespace {

// On a short screen the list keeps room for LeastRows rows; on a tall one it
// shows MostRows at most, and scrolls the rest. The box is no wider than
// WidestTenths of the screen.
constexpr int LeastRows = 2;
constexpr int MostRows = 12;
constexpr int WidestTenths = 6;
// A box narrower than this would wrap the message into a tall column.
constexpr int LeastWidth = 420;

} // namespace

ListMessageBox::ListMessageBox(QWidget *parent, const QString &title, const QString &text,
                               const QStringList &list, QMessageBox::Icon icon)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ListMessage"));
    setWindowTitle(title);

    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("lblMessage"));
    // The message quotes file names and texts of files: never markup.
    message->setTextFormat(Qt::PlainText);
    message->setText(text);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *top = new QHBoxLayout;
    if (icon != QMessageBox::NoIcon) {
        auto *picture = new QLabel(this);
        picture->setPixmap(QMessageBox::standardIcon(icon));
        picture->setAlignment(Qt::AlignTop);
        top->addWidget(picture, 0, Qt::AlignTop);
    }
    top->addWidget(message, 1);

    auto *entries = new WantedSize<QListWidget>(this);
    entries->setObjectName(QStringLiteral("lstEntries"));
    entries->addItems(list);
    // Every entry whole, scrolled to sideways when wider than the box.
    entries->setTextElideMode(Qt::ElideNone);
    entries->setSelectionMode(QAbstractItemView::SingleSelection);
    entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entries->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    entries->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    entries->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_list = entries;

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(entries, 1);
    layout->addWidget(buttons);
    ok->setFocus();
}

void ListMessageBox::fitOnScreen()
{
    const QRect area = FreeArea(*this);
    if (area.isEmpty())
        return;
    const QSize room = RoomOnScreen(*this);
    const int roomWidth = std::max(1, room.width());
    const int roomHeight = std::max(1, room.height());

    const int rows = m_list->count();
    const int rowHeight = std::max(1, m_list->sizeHintForRow(0));
    const int edges = 2 * m_list->frameWidth();
    const int bar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    // As wide as the widest entry with a scroll bar beside it, within the
    // box's widest; a wider entry scrolls sideways.
    const int contentWidth = m_list->sizeHintForColumn(0) + edges + bar;
    const QMargins inside = layout()->contentsMargins();
    const int widest = std::min(roomWidth, std::max(LeastWidth, area.width() * WidestTenths / 10));
    const int width = std::clamp(contentWidth + inside.left() + inside.right(),
                                 std::min(LeastWidth, roomWidth), widest);
    const bool sideways = contentWidth + inside.left() + inside.right() > width;
    // A few rows at least, a handful at most: the box stays short, the
    // rest scrolls.
    const int shownRows = std::clamp(rows, 1, MostRows);
    m_list->setMinimumHeight(std::min(rows, LeastRows) * rowHeight + edges + bar);
    m_list->setWanted(QSize(contentWidth, shownRows * rowHeight + edges + (sideways ? bar : 0)));
    layout()->invalidate();
    layout()->activate();

    const int wantedHeight = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                           : layout()->totalSizeHint().height();
    // Taller than the screen, the list gives up what is missing.
    resize(width, std::min(wantedHeight, roomHeight));
    PlaceOnScreen(*this, TopAt::QuarterDown);
}

void ListMessageBox::showEvent(QShowEvent *event)
{
    fitOnScreen();
    QDialog::showEvent(event);
}

} // namespace quav::platform
