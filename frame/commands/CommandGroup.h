#pragma once

// The commands of one menu: a group adds its menu's items to the registry
// and binds their handlers, named as the items are.

namespace quav::commands {

class ActionRegistry;

class CommandGroup
{
public:
    virtual ~CommandGroup() = default;
    virtual void install(ActionRegistry &actions) = 0;
};

} // namespace quav::commands
