#pragma once
// The view types as the clipboard code reads them. The numbers are the shared
// view-type codes (stored in settings and carried by the record): never
// renumber.
namespace clipview {
inline constexpr int kOrdersByEngineer = 0;
inline constexpr int kOrdersByConfiguration = 1;
inline constexpr int kActivitiesByEngineer = 2;
inline constexpr int kActivitiesByObjects = 3;
inline constexpr int kPlannedActivitiesByConfiguration = 4;
inline constexpr int kPlannedActivitiesByObjects = 5;
inline constexpr int kActivitiesByOrder = 6;

inline constexpr bool IsValidViewType(int viewType)
{
    return viewType >= kOrdersByEngineer && viewType <= kActivitiesByOrder;
}
} // namespace clipview
