#pragma once

// Every menu item, hidden pop-up and toolbar button of the main window, by
// its established name. A command is one entry (`add`) and one handler
// (`bind`); the menu item and the toolbar button of a command both run that
// one handler. A button keeps an enabled state of its own, because the menu
// state switches buttons and items apart.

#include "core/ToolbarSlot.h"

#include <QKeySequence>
#include <QString>

#include <array>
#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace quav::commands {

class ActionRegistry
{
public:
    ActionRegistry(QMenuBar &bar, QWidget &owner) : m_bar(bar), m_owner(owner) {}
    ActionRegistry(const ActionRegistry &) = delete;
    ActionRegistry &operator=(const ActionRegistry &) = delete;

    // A menu in the menu bar (parent nullptr) or a submenu.
    QMenu *addMenu(QMenu *parent, const QString &name, const QString &caption);
    // A pop-up menu that never shows in the menu bar.
    QMenu *addPopup(const QString &name, const QString &caption);
    // A menu item ("-" makes a separator) with its default shortcut.
    QAction *add(QMenu *menu, const QString &name, const QString &caption,
                 const QKeySequence &shortcut = {});
    // An item of the menu bar itself that runs a command.
    QAction *addToBar(const QString &name, const QString &caption);

    // The command run by the item `name` and by its toolbar button. A name
    // without an item is a command of its own (a toolbar-only command).
    void bind(const QString &name, std::function<void()> handler);
    // Runs the command; false when nothing is bound to the name.
    bool run(const QString &name);

    QAction *item(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // A toolbar button at its slot, running `command`: a bound command, or
    // the pop-up of the menu of that name at the mouse position.
    void addButton(QToolBar &toolbar, ToolbarSlot slot, const QString &tip, int image,
                   const QString &command);
    // Separators fill the positions before `slot` not yet taken.
    void fillSeparators(QToolBar &toolbar, ToolbarSlot slot);
    void clickButton(int position);
    // Position 1..21 (separators included); nullptr outside.
    QAction *button(int position) const;
    int buttonImage(int position) const;
    void setButtonImage(int position, int image);
    void setButtonEnabled(ToolbarSlot slot, bool enabled);

private:
    QMenuBar &m_bar;
    QWidget &m_owner;
    std::map<QString, QAction *> m_items;
    std::map<QString, QMenu *> m_menus;
    std::map<QString, std::function<void()>> m_handlers;
    std::array<QAction *, ToolbarPositions + 1> m_buttons{};
    std::array<int, ToolbarPositions + 1> m_buttonImages{};
    std::array<QString, ToolbarPositions + 1> m_buttonCommands{};
    int m_nextPosition = 1;
};

} // namespace quav::commands
