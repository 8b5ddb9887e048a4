#pragma once
// The status-bar prompts of the commands: the line the status bar shows while
// a menu item is highlighted, wherever the command's item is (the main menu
// or a context menu). A prompt is the string of the command's own id, so a
// language resource translates it with the other texts. The planning
// commands keep theirs in their table (commands/action_table.h).
#include <string>

namespace res {

// The command's prompt; "" for a command that has none.
std::string CommandPrompt(int id);

} // namespace res
