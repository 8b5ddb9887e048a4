#pragma once
// The seven view types of the board and the queue. The numbers are stored in
// the user settings and cross the command line of a new view: never renumber.

enum ViewType : int {
    kOrdersByEngineer = 0,
    kOrdersByConfiguration = 1,
    kActivitiesByEngineer = 2,
    kActivitiesByObjects = 3,
    kPlannedActivitiesByConfiguration = 4,
    kPlannedActivitiesByObjects = 5,
    kActivitiesByOrder = 6,
};

inline constexpr bool IsValidViewType(int viewType)
{
    return viewType >= kOrdersByEngineer && viewType <= kActivitiesByOrder;
}

// Rows are engineers: the views with a timescale, a queue and the timers.
inline constexpr bool IsEngineerView(int viewType)
{
    return viewType == kOrdersByEngineer || viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder;
}

// Bars are service orders.
inline constexpr bool IsOrderView(int viewType)
{
    return viewType == kOrdersByEngineer || viewType == kOrdersByConfiguration;
}

// Bars are service order activities.
inline constexpr bool IsActivityView(int viewType)
{
    return viewType == kActivitiesByEngineer || viewType == kActivitiesByObjects || viewType == kActivitiesByOrder;
}

// Bars are planned activities.
inline constexpr bool IsPlannedActivityView(int viewType)
{
    return viewType == kPlannedActivitiesByConfiguration || viewType == kPlannedActivitiesByObjects;
}

// Rows are configurations.
inline constexpr bool IsConfigurationView(int viewType)
{
    return viewType == kOrdersByConfiguration || viewType == kPlannedActivitiesByConfiguration;
}

// Rows are the objects of one configuration.
inline constexpr bool IsObjectView(int viewType)
{
    return viewType == kActivitiesByObjects || viewType == kPlannedActivitiesByObjects;
}

// The queue lists engineer-view work: orders in one view, activities in two.
inline constexpr bool IsActivityQueueView(int viewType)
{
    return viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder;
}
