/*
 * Registers menus, menu items and toolbar buttons under string names and routes their triggers to
 * handlers bound by name. A menu item calls run, which looks its handler up at that moment, so
 * adding and binding may come in either order. A toolbar button goes through clickButton, which
 * opens the menu its command names or else runs the command. Buttons must be added in ascending
 * slot order, since gaps are filled only upward from m_nextPosition.
 */
#include "frame/commands/ActionRegistry.h"

#include "frame/Artwork.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace quav::commands {

QMenu *ActionRegistry::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *m = parent ? parent->addMenu(caption) : m_bar.addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus[name] = m;
    // The menu's own action is registered too, so item() finds a whole menu by name.
    m_items[name] = m->menuAction();
    return m;
}

QMenu *ActionRegistry::addPopup(const QString &name, const QString &caption)
{
    // This menu hangs in no bar; the owner is its parent and deletes it.
    auto *m = new QMenu(caption, &m_owner);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus[name] = m;
    m_items[name] = m->menuAction();
    return m;
}

QAction *ActionRegistry::add(QMenu *menu, const QString &name, const QString &caption,
                             const QKeySequence &shortcut)
{
    // A caption of "-" makes a separator, which still gets its name and its entry in m_items.
    QAction *a = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // The lambda holds the name, not the handler, so a later bind takes effect. The owner as
    // context ends the connection when it is destroyed; the registry must live as long as the item
    // can trigger.
    QObject::connect(a, &QAction::triggered, &m_owner, [this, name] { run(name); });
    m_items[name] = a;
    return a;
}

QAction *ActionRegistry::addToBar(const QString &name, const QString &caption)
{
    QAction *a = m_bar.addAction(caption);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, &m_owner, [this, name] { run(name); });
    m_items[name] = a;
    return a;
}

void ActionRegistry::bind(const QString &name, std::function<void()> handler)
{
    // Replaces an earlier handler of that name; binding an empty function makes run return false.
    m_handlers[name] = std::move(handler);
}

bool ActionRegistry::run(const QString &name)
{
    const auto it = m_handlers.find(name);
    if (it == m_handlers.end() || !it->second)
        return false;
    // A copy: the handler may rebind its own name.
    const std::function<void()> handler = it->second;
    handler();
    return true;
}

QAction *ActionRegistry::item(const QString &name) const
{
    const auto it = m_items.find(name);
    return it == m_items.end() ? nullptr : it->second;
}

QMenu *ActionRegistry::menu(const QString &name) const
{
    const auto it = m_menus.find(name);
    return it == m_menus.end() ? nullptr : it->second;
}

void ActionRegistry::fillSeparators(QToolBar &toolbar, ToolbarSlot slot)
{
    // With m_nextPosition at 4 and slot 7, positions 4, 5 and 6 become separators and the button
    // takes 7.
    while (m_nextPosition < static_cast<int>(slot)) {
        QAction *sep = toolbar.addSeparator();
        sep->setObjectName(QString("Toolbar_%1").arg(m_nextPosition));
        m_buttons[static_cast<std::size_t>(m_nextPosition)] = sep;
        ++m_nextPosition;
    }
}

void ActionRegistry::addButton(QToolBar &toolbar, ToolbarSlot slot, const QString &tip, int image,
                               const QString &command)
{
    fillSeparators(toolbar, slot);
    const int position = static_cast<int>(slot);
    QAction *a = toolbar.addAction(art::toolbarImage(image), QString());
    a->setObjectName(QString("Toolbar_%1").arg(position));
    a->setToolTip(tip);
    QObject::connect(a, &QAction::triggered, &m_owner, [this, position] { clickButton(position); });
    const auto i = static_cast<std::size_t>(position);
    m_buttons[i] = a;
    m_buttonImages[i] = image;
    m_buttonCommands[i] = command;
    m_nextPosition = position + 1;
}

void ActionRegistry::clickButton(int position)
{
    // Positions count from 1 and index the arrays directly, so this test must precede each access.
    if (position < 1 || position > ToolbarPositions)
        return;
    const QString &command = m_buttonCommands[static_cast<std::size_t>(position)];
    if (command.isEmpty())
        return;
    // A menu wins over a handler bound to the same name.
    if (QMenu *m = menu(command)) {
        m->popup(QCursor::pos());
        return;
    }
    run(command);
}

QAction *ActionRegistry::button(int position) const
{
    if (position < 1 || position > ToolbarPositions)
        return nullptr;
    return m_buttons[static_cast<std::size_t>(position)];
}

int ActionRegistry::buttonImage(int position) const
{
    if (position < 1 || position > ToolbarPositions)
        return 0;
    return m_buttonImages[static_cast<std::size_t>(position)];
}

void ActionRegistry::setButtonImage(int position, int image)
{
    if (position < 1 || position > ToolbarPositions || image < 1 || image > art::ToolbarImageCount)
        return;
    // The number is recorded even when the position has no button to show it.
    m_buttonImages[static_cast<std::size_t>(position)] = image;
    if (QAction *a = button(position))
        a->setIcon(art::toolbarImage(image));
}

void ActionRegistry::setButtonEnabled(ToolbarSlot slot, bool enabled)
{
    if (QAction *a = button(static_cast<int>(slot)))
        a->setEnabled(enabled);
}

} // namespace quav::commands
