#pragma once
// The messages of placing work on the board besides those it shares with
// moving bars (commands/board_strings.h).
#include "commands/board_strings.h"

inline constexpr int IDS_ORDER_ALREADY_ASSIGNED = 59430;
inline constexpr int IDS_ORDER_STAFFING = 59557;
inline constexpr int IDS_ACTIVITY_STAFFING = 59558;
inline constexpr int IDS_ACTIVITY_NOT_SAVED = 59559;
inline constexpr int IDS_PLANNED_NOT_SAVED = 59560;
inline constexpr int IDS_ACTIVITY_NOT_SAVED_ON_ROW = 59587;

// Puts the texts into the string table once, the shared ones with them.
void RegisterPlacingStrings();
