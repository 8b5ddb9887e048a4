#pragma once
// The string ids of the board view's menus.
inline constexpr int IDS_OVERLAPPED_ORDERS = 59421;
inline constexpr int IDS_OVERLAPPED_ACTIVITIES = 59422;
inline constexpr int IDS_OVERLAPPED_PLANNED_ACTIVITIES = 59423;
inline constexpr int IDS_SCHEDULE_NEW_ACTIVITY = 59570;
inline constexpr int IDS_ORDER_CANNOT_BE_MOVED = 59225;
inline constexpr int IDS_ACTIVITY_CANNOT_BE_MOVED = 59563;
