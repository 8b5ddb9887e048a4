#pragma once
// The planning commands, each declared once: its command id, the code the
// main window's dispatcher runs, the main menu's text and shortcut, the
// status-bar prompt, and what enables it. The main window makes one command
// of each row; the board's and the queue's menus run that command by id.
// Plain C++: the Qt side lives with the windows.
#include "commands/action_codes.h"
#include "commands/allowed_actions.h"

#include <span>
#include <string>

// What decides whether a planning command is offered.
enum class EActionEnable {
    kSelection,   // the active pane's selection, through the row's SAllowedActions field
    kClipboard,   // Paste: a record of the view type on the clipboard (or Cut or Copy ran)
    kStartRule,   // the ERP screens: actions/start_command_states
    kOptionRule,  // the main window's option rule (Order Progress)
    kAlways,      // no rule of its own
};

struct SActionRow {
    int id;                // res/command_ids.h
    ActionCode code;       // commands/action_codes.h
    const char* text;      // the main menu's item
    const char* shortcut;  // a key sequence, "" for none
    const char* prompt;    // the status bar's line while the item is highlighted, "" for none
    // The picture: a freedesktop icon name, or with ownIcon one of our SVGs
    // in res/icons; nullptr for none.
    const char* icon;
    bool ownIcon;
    EActionEnable enable;
    bool SAllowedActions::*allowed = nullptr;  // the field of kSelection rows
};

std::span<const SActionRow> ActionTable();
// The row of a command id or of an action code; nullptr when none.
const SActionRow* ActionRowById(int id);
const SActionRow* ActionRowByCode(unsigned code);

// Whether the selection's allowed actions offer the row's command; true for
// a row whose state some other rule decides.
bool AllowedBy(const SActionRow& row, const SAllowedActions& allowed);

// The command's prompt as the string table holds it (a language resource
// translates it with the other texts); "" for a command without one.
std::string PlanningPrompt(int id);
