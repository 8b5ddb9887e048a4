#pragma once
// The string ids of the capacity, weekly-analysis and overtime dialogs.
inline constexpr int IDS_HOURS = 59397;
inline constexpr int IDS_AVAILABLE_CAPACITY_HRS = 59399;
inline constexpr int IDS_REQUIRED_CAPACITY_ORDER = 59400;
inline constexpr int IDS_REQUIRED_CAPACITY_PLANNED = 59401;
inline constexpr int IDS_ORDER_LINE = 59316;
inline constexpr int IDS_SPENT_NORMAL = 59413;
inline constexpr int IDS_SPENT_OVERTIME = 59414;
inline constexpr int IDS_TOTAL_OVERTIME = 59415;
inline constexpr int IDS_ENGINEER_HEADING = 59432;
inline constexpr int IDS_BLANK_TYPE = 59433;
inline constexpr int IDS_ALL_TYPES = 59435;
inline constexpr int IDS_TOTAL_LINE = 59436;
inline constexpr int IDS_PLANNED_ACTIVITY_LINE = 59437;
inline constexpr int IDS_ORDER_TRAVEL_LINE = 59438;
inline constexpr int IDS_PLANNED_TRAVEL_LINE = 59439;
inline constexpr int IDS_GAP_LINE = 59440;
inline constexpr int IDS_AVAILABILITY_TYPES_HEADING = 59445;
inline constexpr int IDS_VERIFY_ENTRIES = 59600;
inline constexpr int IDS_END_BEFORE_START = 59607;

// Texts without a string id of their own.
inline constexpr const char* kQueryTooLongText = "Query exceeded maximum size";
inline constexpr const char* kCapacityFailedText =
    "The capacity could not be calculated: the ERP reported an error. No figures are shown.";
inline constexpr const char* kOvertimeFailedText =
    "The overtime could not be calculated: the ERP reported an error. No figures are kept.";

// Adds the texts of the ids above to the string table (safe to repeat).
void RegisterAnalysisDlgStrings();
