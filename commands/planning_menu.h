#pragma once
// The planning commands in the board's and the queue's context menus. Those
// menus keep their own items (their texts carry the mnemonics and shortcut
// hints of a context menu, and each pane grays them by its own rule); an
// item takes its prompt from the action table and runs the main window's
// command of its id. Header only: the commands library itself has no Qt.
#include "commands/action_table.h"
#include "res/menu_table.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <functional>
#include <span>

// AppendMenuItems, with the prompts of the table's commands.
inline void AppendPlanningMenuItems(QMenu& menu, std::span<const SMenuItem> items,
                                    const std::function<void(QAction&)>& made = {})
{
    AppendMenuItems(menu, items, [&made](QAction& action) {
        if (const std::string prompt = PlanningPrompt(action.data().toInt()); !prompt.empty())
            action.setStatusTip(QString::fromStdString(prompt));
        if (made) made(action);
    });
}

// Runs the main window's command from a context menu. The menu offered the
// item by its own rule, so the command runs even while the main menu grays
// it (a triggered disabled action would not).
inline void RunPlanningCommand(QAction* command)
{
    if (command) Q_EMIT command->triggered(false);
}
