#pragma once
// The message boxes of the system: one caption (the application title), one
// icon scheme by kind, owned by no window, callable from any thread.
#include <string>

// kind: 0 stop, 1 exclamation, 2 information, 3 question, other: no icon.
// flags: 0 OK, 4 Yes and No. Returns 1 (OK), 6 (Yes) or 7 (No).
int ShowMessage(std::string text, int kind, int flags);
// The text of a string id (empty when the id has none), then ShowMessage.
int ShowMessageId(int id, int kind, int flags);
int ShowMessageId2(int id, int kind, int flags);

namespace ui {
// The application title, string 57344, used as every box's caption.
inline constexpr int kAppTitleId = 57344;
// text without its trailing blanks, tabs and line breaks.
std::string TrimTrailingSpace(std::string text);

// While this thread holds something other planners' steps are refused (an
// order's hold), a box whose only button is OK would keep them refused for
// as long as the planner leaves it open. Between Begin and the matching End
// such a box is kept, answered OK at once, and shown when the thread's last
// End comes, in the order they came; a question is shown at once.
void BeginBoxesAfterHold();
void EndBoxesAfterHold();
} // namespace ui
