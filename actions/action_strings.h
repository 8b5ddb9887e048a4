#pragma once
#include "commands/placing_strings.h"

// The messages of the planning actions; RegisterActionStrings puts their
// texts in the string table (the language file may replace them later).
// IDS_ORDER_NOT_SAVED (59219) and the two "Activity not saved." messages
// (59559, 59587) are the board view's ids, shared here.
inline constexpr int IDS_HEADER_ENGINEER_OF_RELEASED_ORDER = 59566;
inline constexpr int IDS_ORDER_NOT_UNASSIGNED = 59605;

void RegisterActionStrings();
