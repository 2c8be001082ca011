#include "platform/qt/ListMessageBox.h"

#include "core/DialogPlacement.h"
#include "platform/qt/ScreenFit.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace quav::platform {

namespace {

// The list asks for the size the box works out for it (fitOnScreen); the
// box gives it what the screen allows, and it scrolls the rest.
class EntryList : public QListWidget
{
public:
    using QListWidget::QListWidget;
    QSize wanted;
    QSize sizeHint() const override { return wanted.isValid() ? wanted : QListWidget::sizeHint(); }
};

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

    auto *entries = new EntryList(this);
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

void ListMessageBox::fitOnScreen(const QMargins &frame)
{
    const QRect area = FreeArea(*this);
    if (area.isEmpty())
        return;
    const int roomWidth = std::max(1, area.width() - frame.left() - frame.right());
    const int roomHeight = std::max(1, area.height() - frame.top() - frame.bottom());

    auto *entries = static_cast<EntryList *>(m_list);
    const int rows = entries->count();
    const int rowHeight = std::max(1, entries->sizeHintForRow(0));
    const int edges = 2 * entries->frameWidth();
    const int bar = entries->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, entries);
    // As wide as the widest entry with a scroll bar beside it, within the
    // box's widest; a wider entry scrolls sideways.
    const int contentWidth = entries->sizeHintForColumn(0) + edges + bar;
    const QMargins inside = layout()->contentsMargins();
    const int widest = std::min(roomWidth, std::max(LeastWidth, area.width() * WidestTenths / 10));
    const int width = std::clamp(contentWidth + inside.left() + inside.right(),
                                 std::min(LeastWidth, roomWidth), widest);
    const bool sideways = contentWidth + inside.left() + inside.right() > width;
    // A few rows at least, a handful at most: the box stays short, the
    // rest scrolls.
    const int shownRows = std::clamp(rows, 1, MostRows);
    entries->wanted = QSize(contentWidth, shownRows * rowHeight + edges + (sideways ? bar : 0));
    entries->setMinimumHeight(std::min(rows, LeastRows) * rowHeight + edges + bar);
    entries->updateGeometry();
    layout()->invalidate();
    layout()->activate();

    const int wantedHeight = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                           : layout()->totalSizeHint().height();
    // Taller than the screen, the list gives up what is missing.
    resize(width, std::min(wantedHeight, roomHeight));

    const ScreenPoint at =
        PlaceOnArea({area.left(), area.top(), area.width(), area.height()},
                    this->width() + frame.left() + frame.right(),
                    this->height() + frame.top() + frame.bottom(), TopAt::QuarterDown);
    // move() places the frame by the frame Qt knows, none before the box
    // is first shown.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    move(QPoint(at.x, at.y) + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

void ListMessageBox::showEvent(QShowEvent *event)
{
    // The window manager frames the box only as it appears; until then its
    // frame is estimated from the program's other windows, and the first
    // activation puts right what differs.
    fitOnScreen(FrameMargins(*this));
    QDialog::showEvent(event);
}

void ListMessageBox::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_fittedToFrame)
        return;
    m_fittedToFrame = true;
    const QRect frame = frameGeometry();
    // A frame the size of the box is one Qt has not learnt yet.
    if (frame.size() == size() || !windowHandle())
        return;
    const QRect area = FreeArea(*this);
    if (!area.isEmpty() && !area.contains(frame))
        fitOnScreen(windowHandle()->frameMargins());
}

} // namespace quav::platform
