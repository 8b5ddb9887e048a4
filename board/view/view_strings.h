#pragma once
// The string ids of the board view's menus.
inline constexpr int IDS_OVERLAPPED_ORDERS = 59421;
inline constexpr int IDS_OVERLAPPED_ACTIVITIES = 59422;
inline constexpr int IDS_OVERLAPPED_PLANNED_ACTIVITIES = 59423;
inline constexpr int IDS_SCHEDULE_NEW_ACTIVITY = 59570;
// The scheduling-assistant jobs' progress texts and message.
inline constexpr int IDS_JOB_UPDATING = 32793;
inline constexpr int IDS_JOB_UPDATING_DATA = 32814;
inline constexpr int IDS_JOB_UPDATING_SCREEN = 32816;
inline constexpr int IDS_ENGINEER_NOT_SELECTED = 59580;
