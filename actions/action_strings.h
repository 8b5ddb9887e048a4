#pragma once
#include "commands/placing_strings.h"

// The messages of the planning actions; RegisterActionStrings puts their
// texts in the string table (the language file may replace them later).
// IDS_ORDER_NOT_SAVED (59219) and the two "Activity not saved." messages
// (59559, 59587) are the board view's ids, shared here.
inline constexpr int IDS_HEADER_ENGINEER_OF_RELEASED_ORDER = 59566;
inline constexpr int IDS_ORDER_NOT_UNASSIGNED = 59605;
// The stale check's (actions/stale_check.h): another planner re-planned the
// order or the activity since this board read it.
inline constexpr int IDS_CHANGED_ELSEWHERE = 59894;
inline constexpr int IDS_ACTIVITY_CHANGED_ELSEWHERE = 59897;
// The check of another planner's change could not read the database.
inline constexpr int IDS_DATABASE_NOT_REACHED = 59898;
// The item the road would send is no longer in the database.
inline constexpr int IDS_ORDER_NO_LONGER_EXISTS = 59899;
inline constexpr int IDS_ACTIVITY_NO_LONGER_EXISTS = 59900;
// A pasted record whose times cannot be: the finish before the start, or a
// time outside the years 100 to 9999.
inline constexpr int IDS_RECORD_FINISH_BEFORE_START = 59901;
inline constexpr int IDS_RECORD_TIME_OUT_OF_RANGE = 59902;
// The ERP was asked to change an item and its answer never came: whether it
// carried out the change is not known, and nothing was written. The program
// brings the order in line by itself, as it does after a failed write-back
// (59892), and says so once it is (actions/catch_up.h).
inline constexpr int IDS_ERP_OUTCOME_UNKNOWN = 59906;
inline constexpr int IDS_ORDER_BROUGHT_IN_LINE = 59908;
// Another planner's step holds the order right now (held_step.h).
inline constexpr int IDS_HELD_BY_ANOTHER_PLANNER = 59904;
// The program's own catch-up with the ERP still held the order after the
// step had waited for it a few seconds (data/order_hold.h).
inline constexpr int IDS_HELD_BY_CATCH_UP = 59910;
// The item differs from the database because this planner's last step on
// it was accepted by the ERP but not stored (59892, 59903).
inline constexpr int IDS_LAST_STEP_NOT_STORED = 59905;
// Right before a held step's call the ERP did not say what it holds of the
// order, so whether the database lags behind it is not known (stale_check.h).
inline constexpr int IDS_ERP_HOLDING_NOT_READ = 59911;
// Right before a held step's call the ERP held the order otherwise than the
// database, and the database could not take what it holds: the step sent
// nothing, so it is not told as an accepted change (59892).
inline constexpr int IDS_ERP_HOLDING_NOT_STORED = 59909;
// A step on an order the program is bringing in line with the ERP by itself
// (actions/catch_up.h) found the database behind the ERP: the difference is
// the ERP's that the database has not taken yet, not another planner's.
inline constexpr int IDS_ORDER_BEING_BROUGHT_IN_LINE = 59912;

// Get Latest Data's (actions/latest_data.h): the question after a full
// synchronisation, and the status bar's texts.
inline constexpr int IDS_STATUS_BLANK = 59211;
inline constexpr int IDS_RELOAD_AFTER_FULL_SYNC = 59597;
inline constexpr int IDS_NO_CHANGED_DATA = 59598;
inline constexpr int IDS_GETTING_LATEST_DATA = 59599;

void RegisterActionStrings();
