#pragma once

// F1 anywhere in the program: one application-wide key filter opens the help
// topic of the window the key was pressed in. Each window and dialog names
// its topic once (SetTopic); a widget inside it inherits the topic of the
// nearest marked widget above it, so a grid, a list, a message box or a
// floating panel opens the page of the window it belongs to.

#include <QObject>

class QWidget;

namespace quav::platform {
class Platform;
}

namespace quav::help {

// Gives a window (or any widget) the help topic that F1 opens from it and
// from everything inside it.
void SetTopic(QWidget *widget, int topic);
// The topic of the nearest widget from `widget` up through its parents that
// has one; the contents page when none has. A window of its own without a
// topic, opened over another while a command topic is in force, has the
// command's topic.
int TopicFor(const QWidget *widget);

// While it lives, the windows a command opens that have no topic of their
// own (the desktop's file chooser, a message box) open the command's topic,
// not the page of the window they stand over.
class CommandTopic
{
public:
    explicit CommandTopic(int topic);
    ~CommandTopic();
    CommandTopic(const CommandTopic &) = delete;
    CommandTopic &operator=(const CommandTopic &) = delete;
};

// Watches every key press of the application while it exists.
class HelpKey : public QObject
{
public:
    explicit HelpKey(platform::Platform &ui, QObject *parent = nullptr);
    ~HelpKey() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::Platform &m_ui;
};

} // namespace quav::help
