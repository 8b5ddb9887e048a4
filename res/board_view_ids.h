/*
 * Nothing here runs or holds state: the names are compile-time integers. View types travel as
 * plain int through the predicates, which ask two separate questions, what a row is and what a bar
 * is. Menu commands and dispatcher codes are two separate number sets for partly the same actions,
 * so neither can stand in for the other. ViewType and its predicates are also defined in
 * records/view_type.h, and many command names in res/command_ids.h, so a source file can include
 * this header or those, not both. Keep the shared view type numbers equal in both places.
 */
#pragma once
// Names the board view, the queue and the main window share for the view
// types, the action codes of the main window's dispatcher and the commands
// of the board's context menus.
// Kept in one place until the program-wide name headers replace it.

// ---- view types -------------------------------------------------------------
enum ViewType : int {
    // Zero is a real view type, so a zeroed int reads as orders by engineer and cannot mean "no
    // view".
    kOrdersByEngineer = 0,
    kOrdersByConfiguration = 1,
    kActivitiesByEngineer = 2,
    kActivitiesByObjects = 3,
    kPlannedActivitiesByConfiguration = 4,
    kPlannedActivitiesByObjects = 5,
    kActivitiesByOrder = 6,
};
// Takes an int, so a number outside 0 to 6 is simply false here and in the other predicates.
inline bool IsEngineerView(int v) { return v == kOrdersByEngineer || v == kActivitiesByEngineer || v == kActivitiesByOrder; }
inline bool IsOrderView(int v) { return v == kOrdersByEngineer || v == kOrdersByConfiguration; }
// With IsOrderView and IsPlannedActivityView this splits the seven types without overlap: 0 and 1,
// then 2, 3 and 6, then 4 and 5. A new type has to join one of the three or it counts as having no
// kind of bar.
inline bool IsActivityView(int v)
{
    return v == kActivitiesByEngineer || v == kActivitiesByObjects || v == kActivitiesByOrder;
}
inline bool IsPlannedActivityView(int v) { return v == kPlannedActivitiesByConfiguration || v == kPlannedActivitiesByObjects; }

// ---- action codes of CMainFrame::DoAction -------------------------------------
inline constexpr unsigned kActionCut = 10;
inline constexpr unsigned kActionCopy = 20;
inline constexpr unsigned kActionPaste = 30;
inline constexpr unsigned kActionInterrupt = 40;
inline constexpr unsigned kActionRemoveInterruption = 50;
inline constexpr unsigned kActionAppointment = 60;
inline constexpr unsigned kActionRemoveAppointment = 70;
// Up to 70 the codes run parallel to the menu ids (10 is cut, 32778; 70 is remove appointment,
// 32784). Here that ends: 80 is unassign, but 32785 is release. Map by name, not by arithmetic.
inline constexpr unsigned kActionUnassign = 80;
inline constexpr unsigned kActionRelease = 90;
inline constexpr unsigned kActionTransfer = 100;
inline constexpr unsigned kActionServiceOrderActivities = 110;
inline constexpr unsigned kActionActivityDetails = 120;
inline constexpr unsigned kActionServiceOrders = 130;
inline constexpr unsigned kActionOrderDetails = 140;
inline constexpr unsigned kActionOrderEngineers = 150;
inline constexpr unsigned kActionMaterialLines = 160;
inline constexpr unsigned kActionLaborLines = 170;
inline constexpr unsigned kActionOtherLines = 180;
inline constexpr unsigned kActionOrderProgress = 190;

// ---- commands of the board view's menus ------------------------------------------
inline constexpr int ID_ACTIONS_CUT = 32778;
inline constexpr int ID_ACTIONS_COPY = 32779;
inline constexpr int ID_ACTIONS_PASTE = 32780;
inline constexpr int ID_ACTIONS_INTERRUPT = 32781;
inline constexpr int ID_ACTIONS_REMOVE_INTERRUPTION = 32782;
inline constexpr int ID_ACTIONS_APPOINTMENT = 32783;
inline constexpr int ID_ACTIONS_REMOVE_APPOINTMENT = 32784;
inline constexpr int ID_ACTIONS_RELEASE = 32785;
inline constexpr int ID_ACTIONS_TRANSFER = 32786;
inline constexpr int ID_ACTIONS_UNASSIGN = 32787;
inline constexpr int ID_START_SERVICE_ORDERS = 32801;
inline constexpr int ID_START_SERVICE_ORDER_ACTIVITIES = 32802;
inline constexpr int ID_START_ORDER_DETAILS = 32803;
inline constexpr int ID_START_ACTIVITY_DETAILS = 32804;
inline constexpr int ID_START_MATERIAL_LINES = 32805;
inline constexpr int ID_START_LABOR_LINES = 32806;
inline constexpr int ID_START_OTHER_LINES = 32807;
inline constexpr int ID_EMPLOYEE_DETAILS = 32822;
inline constexpr int ID_SKILLS = 32823;
inline constexpr int ID_CONFIGURATION_DETAILS = 32824;
inline constexpr int ID_CONFIGURATION_OBJECTS = 32825;
inline constexpr int ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS = 32826;
inline constexpr int ID_ORDER_ACTIVITY_DETAILS = 32827;
inline constexpr int ID_ORDER_ACTIVITY_ENGINEERS = 32828;
inline constexpr int ID_PLANNED_ACTIVITY_DETAILS = 32829;
inline constexpr int ID_PLANNED_ACTIVITY_ORDER_DETAILS = 32830;
inline constexpr int ID_PLANNED_ACTIVITY_START_DETAILS = 32831;
inline constexpr int ID_PLANNED_ACTIVITY_MATERIAL_LINES = 32832;
inline constexpr int ID_PLANNED_ACTIVITY_LABOR_LINES = 32833;
inline constexpr int ID_PLANNED_ACTIVITY_OTHER_LINES = 32834;
inline constexpr int ID_OBJECT_DETAILS = 32835;
inline constexpr int ID_OBJECT_CONFIGURATION = 32836;
inline constexpr int ID_OPTIONS_ORDER_PROGRESS = 32837;
inline constexpr int ID_STOP_FLASHING = 32839;
inline constexpr int ID_EMPLOYEE_HOURS_ACCOUNTING = 32891;
inline constexpr int ID_ACTIVITY_HOURS_ACCOUNTING = 32892;
inline constexpr int ID_ORDER_ACTIVITY_REFRESH = 32895;
inline constexpr int ID_UPDATE_CALENDAR = 32896;
inline constexpr int ID_ACTIVITIES_BY_ORDER = 32910;
// The MAIN names hold the numbers that res/command_ids.h lists as toolbar commands. There the
// plain name ID_SHOW_GANTT means 32912, while here it means 32915, so check the number when code
// moves between the headers.
inline constexpr int ID_MAIN_SHOW_GANTT = 32912;
inline constexpr int ID_MAIN_SHOW_UNASSIGNED_QUEUE = 32913;
inline constexpr int ID_SHOW_GANTT = 32915;
inline constexpr int ID_SHOW_UNASSIGNED_QUEUE = 32916;
inline constexpr int ID_SCHEDULE_NEW_ORDER = 32924;
inline constexpr int ID_SCHEDULE_NEW_ENGINEER = 32927;
inline constexpr int ID_MAIN_VIEW_PLANNED_PROGRESS = 32932;
inline constexpr int ID_VIEW_PLANNED_PROGRESS = 32934;
inline constexpr int ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING = 32940;
// The "Overlapped ..." submenu's range; its items carry 63001 and up.
inline constexpr int ID_OVERLAPPED_FIRST = 63000;
// With items starting at 63001, the range has room for 100 of them, this last number included.
inline constexpr int ID_OVERLAPPED_LAST = 63100;

// ---- strings of the board view -----------------------------------------------------
inline constexpr int IDS_OVERLAPPED_ORDERS = 59421;
inline constexpr int IDS_OVERLAPPED_ACTIVITIES = 59422;
inline constexpr int IDS_OVERLAPPED_PLANNED_ACTIVITIES = 59423;
inline constexpr int IDS_SCHEDULE_NEW_ACTIVITY = 59570;
