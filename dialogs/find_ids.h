#pragma once
// String ids of the Find dialog.
inline constexpr int IDS_FIND_SERVICE_ORDER = 59178;
inline constexpr int IDS_FIND_REFERENCE_ACTIVITY = 59182;
inline constexpr int IDS_FIND_CONFIGURATION = 59318;
inline constexpr int IDS_FIND_ORDER_NUMBER = 59336;
inline constexpr int IDS_FIND_ACTIVITY_LINE = 59337;
inline constexpr int IDS_FIND_ORDER_NOT_FOUND = 59448;
inline constexpr int IDS_FIND_ACTIVITY_NOT_FOUND = 59449;
inline constexpr int IDS_FIND_PLANNED_ACTIVITY_NOT_FOUND = 59450;

// Adds the dialog's texts to the string table (safe to call again).
void RegisterFindDlgStrings();
