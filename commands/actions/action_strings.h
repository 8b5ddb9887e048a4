#pragma once
#include "board/view/view_strings.h"

// The messages of the planning actions; RegisterActionStrings puts their
// texts in the string table (the language file may replace them later).
// IDS_ORDER_NOT_SAVED (59219) is the board view's.
inline constexpr int IDS_ACTIVITY_NOT_SAVED_UNASSIGN = 59559;
inline constexpr int IDS_HEADER_ENGINEER_OF_RELEASED_ORDER = 59566;
inline constexpr int IDS_ACTIVITY_NOT_SAVED = 59587;
inline constexpr int IDS_ORDER_NOT_UNASSIGNED = 59605;

void RegisterActionStrings();
