#pragma once
// Context menus that more than one view offers, as menu tables.
#include "res/command_ids.h"
#include "res/menu_table.h"

// The menu of an order or activity, on a board bar and on a queue row (169).
inline constexpr SMenuItem kOrderActivityMenu[] = {
    {ID_ORDER_ACTIVITY_DETAILS, "&Details"},
    {kMenuPopup, "Start"},
    {ID_START_ORDER_DETAILS, "Order &Details"},
    {ID_START_SERVICE_ORDER_ACTIVITIES, "Activities/Other Activities"},
    {kMenuSeparator, ""},
    {ID_START_MATERIAL_REQUIREMENT_LINES, "&Material Requirement Lines"},
    {ID_START_LABOR_REQUIREMENT_LINES, "&Labor Requirement Lines"},
    {ID_START_OTHER_REQUIREMENT_LINES, "O&ther Requirement Lines"},
    {ID_ORDER_ACTIVITY_HOURS_ACCOUNTING, "Hours &Accounting"},
    {kMenuPopupEnd, ""},
    {ID_ORDER_ACTIVITY_ENGINEERS, "&Engineers"},
    {kMenuSeparator, ""},
    {ID_ACTIONS_CUT, "Cu&t\tCTRL+X"},
    {ID_ACTIONS_COPY, "&Copy\tCTRL+C"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
    {kMenuSeparator, ""},
    {ID_ACTIONS_INTERRUPT, "&Interrupt\tCTRL+I"},
    {ID_ACTIONS_REMOVE_INTERRUPTION, "&Remove Interruption\tCTRL+R"},
    {ID_ACTIONS_APPOINTMENT, "&Appointment\tCTRL+A"},
    {ID_ACTIONS_REMOVE_APPOINTMENT, "R&emove Appointment\tCTRL+E"},
    {kMenuSeparator, ""},
    {ID_ACTIONS_UNASSIGN, "Unassi&gn\tCTRL+G"},
    {ID_ACTIONS_RELEASE, "Re&lease\tCTRL+L"},
    {kMenuSeparator, ""},
    {ID_OPTIONS_ORDER_PROGRESS, "Order &Progress"},
    {ID_ORDER_ACTIVITY_STOP_FLASHING, "Stop Flashing"},
    {ID_ORDER_ACTIVITY_REFRESH, "Refresh"},
    {ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER, "Activities by &Order\tCTRL+O"},
    {kMenuSeparator, ""},
    {ID_ORDER_ACTIVITY_SHOW_GANTT, "Show Gantt"},
    {ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE, "Show Unassigned Queue"},
    {kMenuSeparator, ""},
    {ID_SCHEDULE_NEW_ENGINEER, "Schedule New Engineer"},
};
