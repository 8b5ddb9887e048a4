#pragma once
// The string ids of the board view's menus and of its moved bars.
inline constexpr int IDS_OVERLAPPED_ORDERS = 59421;
inline constexpr int IDS_OVERLAPPED_ACTIVITIES = 59422;
inline constexpr int IDS_OVERLAPPED_PLANNED_ACTIVITIES = 59423;
inline constexpr int IDS_SCHEDULE_NEW_ACTIVITY = 59570;
// The scheduling-assistant jobs' progress texts and message.
inline constexpr int IDS_JOB_UPDATING = 32793;
inline constexpr int IDS_JOB_UPDATING_DATA = 32814;
inline constexpr int IDS_JOB_UPDATING_SCREEN = 32816;
inline constexpr int IDS_ENGINEER_NOT_SELECTED = 59580;

inline constexpr int IDS_ORDER_BETWEEN_CONFIGURATIONS = 59214;
inline constexpr int IDS_SAVE_ORDER = 59215;
inline constexpr int IDS_CHECKING_OVERLAP = 59216;
inline constexpr int IDS_SAVING_ORDER = 59217;
inline constexpr int IDS_ORDER_NOT_SAVED = 59219;
inline constexpr int IDS_SAVE_ACTIVITY = 59220;
inline constexpr int IDS_SAVE_PLANNED_ACTIVITY = 59221;
inline constexpr int IDS_ACTIVITY_BETWEEN_OBJECTS = 59222;
inline constexpr int IDS_PLANNED_BETWEEN_OBJECTS = 59223;
inline constexpr int IDS_PLANNED_BETWEEN_CONFIGURATIONS = 59224;
inline constexpr int IDS_ORDER_CANNOT_BE_MOVED = 59225;
inline constexpr int IDS_START_BEFORE_EARLIEST = 59425;
inline constexpr int IDS_FINISH_AFTER_LATEST = 59428;
inline constexpr int IDS_ACTIVITY_ALREADY_ASSIGNED = 59429;
inline constexpr int IDS_ACTIVITY_CANNOT_BE_MOVED = 59563;

// Puts the texts of moving, placing and dragging bars (59214-59225,
// 59425-59429, 59563) into the string table once.
void RegisterMoveStrings();
