#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace quav::help {

namespace {

constexpr const char *TopicProperty = "quavHelpTopic";

// The topics of the commands running, the innermost last.
std::vector<int> g_commandTopics;

bool isHelpKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void SetTopic(QWidget *widget, int topic)
{
    widget->setProperty(TopicProperty, topic);
}

int TopicFor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant topic = w->property(TopicProperty);
        if (topic.isValid())
            return topic.toInt();
        if (w->isWindow() && w->parentWidget() && !g_commandTopics.empty())
            return g_commandTopics.back();
    }
    return Contents;
}

CommandTopic::CommandTopic(int topic)
{
    g_commandTopics.push_back(topic);
}

CommandTopic::~CommandTopic()
{
    g_commandTopics.pop_back();
}

HelpKey::HelpKey(platform::Platform &ui, QObject *parent) : QObject(parent), m_ui(ui)
{
    qApp->installEventFilter(this);
}

HelpKey::~HelpKey()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    // A key press reaches the window first and is then passed on to the
    // focus widget: only the widget's copy counts, so F1 opens help once.
    if (!watched->isWidgetType() || !isHelpKey(event))
        return QObject::eventFilter(watched, event);
    // Claim the key before any shortcut or key handler of the window can.
    event->accept();
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
        m_ui.showHelp(TopicFor(static_cast<QWidget *>(watched)));
    return true;
}

} // namespace quav::help
