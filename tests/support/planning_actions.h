#pragma once
// The main window's planning commands as a recorder: one action for each row
// of commands/action_table, made when first asked for, which hands the row's
// action code to record when it runs. Hosts of the board view and the queue
// answer PlanningAction with it.
#include "commands/action_table.h"

#include <QAction>

#include <functional>
#include <map>
#include <memory>

class CPlanningActions {
public:
    explicit CPlanningActions(std::function<void(unsigned code)> record) : m_record(std::move(record)) {}

    QAction* Action(int id)
    {
        const SActionRow* row = ActionRowById(id);
        if (!row) return nullptr;
        std::unique_ptr<QAction>& action = m_actions[id];
        if (!action) {
            action = std::make_unique<QAction>();
            QObject::connect(action.get(), &QAction::triggered, [this, code = row->code] { m_record(code); });
        }
        return action.get();
    }

private:
    std::function<void(unsigned)> m_record;
    std::map<int, std::unique_ptr<QAction>> m_actions;
};
