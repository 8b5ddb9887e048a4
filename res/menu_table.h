#pragma once
// Menus written as tables: the main window's menu bar and the context menus
// of the queue and the board are built from the same kind of table.
#include <QMenu>

#include <functional>
#include <span>

// An item of a menu table. Ids above zero are commands; the others shape it.
struct SMenuItem {
    int id;
    const char* text;           // nullptr for an item whose action is shared (see below)
    const char* shortcut = "";  // a key sequence, "" for none
};

inline constexpr int kMenuSeparator = 0;
inline constexpr int kMenuPopup = -1;     // opens a submenu titled text...
inline constexpr int kMenuPopupEnd = -2;  // ...that ends here

// Appends the table's items to menu; each command becomes an action whose
// data() is its id and whose status tip is its prompt, passed to made (when
// given) as it is added. A command that shared answers with an action is
// that action, added as it is: the window that owns it made it once.
void AppendMenuItems(QMenu& menu, std::span<const SMenuItem> items, const std::function<void(QAction&)>& made = {},
                     const std::function<QAction*(int id)>& shared = {});

// The command action with the id in menu or its submenus, or nullptr.
QAction* FindMenuCommand(const QMenu& menu, int id);
