/*
 * Gives each command one int, which other code uses as a lookup key: CommandIcon searches its icon
 * list for it and CommandPrompt its prompt map, and both return an empty result for an id they do
 * not list. The names are grouped by menu, not by value, so neighbouring numbers can belong to
 * unrelated commands. Range tests suit only the overlapped bars and the saved filters, which are
 * declared as ranges. No number occurs twice; a new one must keep it so, since a lookup by id
 * could not tell the two commands apart.
 */
#pragma once
// Command ids of the menus, the toolbar and the context menus, as the system
// numbers them. The numbers are part of the resources (menus, accelerators,
// message maps): never renumber.

// General.
inline constexpr int ID_RELOAD_ALL_DATA = 32772;
inline constexpr int ID_RELOAD_CALENDAR = 32773;
inline constexpr int ID_USER_SETTINGS_MODIFY = 32774;
inline constexpr int ID_USER_SETTINGS_SAVE = 32775;
inline constexpr int ID_USER_SETTINGS_CREATE_DELETE_ID = 32821;
inline constexpr int ID_SYNCHRONIZE_PLANNING_DATA = 32894;
inline constexpr int ID_GET_LATEST_DATA = 32935;
// These six follow ViewType in order, 32918 plus the type: type 3, activities by objects, gives
// 32921. The pattern stops at type 5, because 32918 + 6 is 32924, which is ID_SCHEDULE_NEW_ORDER.
inline constexpr int ID_NEW_VIEW_ORDERS_BY_ENGINEER = 32918;
inline constexpr int ID_NEW_VIEW_ORDERS_BY_CONFIGURATION = 32919;
inline constexpr int ID_NEW_VIEW_ACTIVITIES_BY_ENGINEER = 32920;
inline constexpr int ID_NEW_VIEW_ACTIVITIES_BY_OBJECTS = 32921;
inline constexpr int ID_NEW_VIEW_PLANNED_ACTIVITIES_BY_CONFIGURATION = 32922;
inline constexpr int ID_NEW_VIEW_PLANNED_ACTIVITIES_BY_OBJECTS = 32923;
// Not the same number as ID_HELP_ABOUT (32813), so handling one does not handle the other.
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;

// Actions.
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
inline constexpr int ID_ACTIONS_FIND = 32898;

// View: the seven view types.
inline constexpr int ID_VIEW_ORDERS_BY_ENGINEER = 32788;
// Unlike the new-view ids, these do not follow ViewType. 32789 - 32788 is 1, which is
// kOrdersByConfiguration, yet this command is activities by engineer. Translate between command
// and view type case by case.
inline constexpr int ID_VIEW_ACTIVITIES_BY_ENGINEER = 32789;
inline constexpr int ID_VIEW_ORDERS_BY_CONFIGURATION = 32790;
inline constexpr int ID_VIEW_ACTIVITIES_BY_OBJECTS = 32791;
inline constexpr int ID_VIEW_PLANNED_ACTIVITIES_BY_CONFIGURATION = 32792;
// The run of view ids breaks here and again at 32911, so a test from the first to the last would
// also catch timescale, start and option commands.
inline constexpr int ID_VIEW_PLANNED_ACTIVITIES_BY_OBJECTS = 32819;
inline constexpr int ID_VIEW_ACTIVITIES_BY_ORDER = 32911;

// Timescale.
inline constexpr int ID_TIMESCALE_TODAY = 32794;
inline constexpr int ID_TIMESCALE_CURRENT_WEEK = 32795;
inline constexpr int ID_TIMESCALE_CURRENT_MONTH = 32796;
inline constexpr int ID_TIMESCALE_CURRENT_QUARTER = 32797;
inline constexpr int ID_TIMESCALE_CURRENT_YEAR = 32798;
inline constexpr int ID_TIMESCALE_CUSTOM = 32799;

// Start.
inline constexpr int ID_START_CALL = 32800;
inline constexpr int ID_START_SERVICE_ORDERS = 32801;
inline constexpr int ID_START_SERVICE_ORDER_ACTIVITIES = 32802;
inline constexpr int ID_START_ORDER_DETAILS = 32803;
inline constexpr int ID_START_ACTIVITY_DETAILS = 32804;
// Separate from ID_PLANNED_ACTIVITY_MATERIAL_LINES (32832) and its two neighbours: CommandPrompt
// has texts for those three but none for these.
inline constexpr int ID_START_MATERIAL_REQUIREMENT_LINES = 32805;
inline constexpr int ID_START_LABOR_REQUIREMENT_LINES = 32806;
inline constexpr int ID_START_OTHER_REQUIREMENT_LINES = 32807;
inline constexpr int ID_START_SKILLS = 32823;
inline constexpr int ID_START_PLANNED_ACTIVITIES = 32874;
inline constexpr int ID_START_GLOBAL_SRP = 32888;
inline constexpr int ID_START_DETAIL_SRP = 32889;
inline constexpr int ID_START_CALENDARS = 32890;
inline constexpr int ID_START_RVM_BROWSER = 32914;
inline constexpr int ID_GLOBAL_SCHEDULE_SERVICE_ORDERS = 32930;
inline constexpr int ID_GLOBAL_SCHEDULE_ACTIVITIES = 32931;

// Options.
inline constexpr int ID_OPTIONS_COLORS = 32808;
inline constexpr int ID_OPTIONS_CAPACITY_CALCULATOR = 32809;
inline constexpr int ID_OPTIONS_TOOLTIPS = 32810;
inline constexpr int ID_OPTIONS_SORT_UNASSIGNED_VIEW = 32811;
inline constexpr int ID_OPTIONS_ORDER_PROGRESS = 32837;
inline constexpr int ID_OPTIONS_OVERTIME_INFO = 32840;
inline constexpr int ID_OPTIONS_FLASHING = 32875;
inline constexpr int ID_COLOR_PROCEDURE_STATUS = 32877;
inline constexpr int ID_COLOR_PROCEDURE_SERVICE_TYPE = 32879;
// Lies between the two color procedure ids, 32877 and 32879, so those two cannot be tested as a
// range. The four priority ids have gaps as well.
inline constexpr int ID_PRIORITY_PLANNED_START_TIME = 32878;
inline constexpr int ID_PRIORITY_PLANNED_FINISH_TIME = 32883;
inline constexpr int ID_PRIORITY_LATEST_FINISH_TIME = 32884;
inline constexpr int ID_PRIORITY_EARLIEST_START_TIME = 32886;

// Help.
inline constexpr int ID_HELP_ABOUT = 32813;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_HELP_USING = 57671;

// Toolbar only.
inline constexpr int ID_SHOW_GANTT = 32912;
// The icon list uses these toolbar numbers. The order activity menu's 32915 and 32916 are not in
// it, so CommandIcon returns a null icon for them.
inline constexpr int ID_SHOW_UNASSIGNED_QUEUE = 32913;
inline constexpr int ID_VIEW_PLANNED_PROGRESS = 32932;

// Context menu Employee.
inline constexpr int ID_EMPLOYEE_DETAILS = 32822;
inline constexpr int ID_EMPLOYEE_HOURS_ACCOUNTING = 32891;
inline constexpr int ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING = 32940;
inline constexpr int ID_EMPLOYEE_UPDATE_CALENDAR = 32896;
inline constexpr int ID_SCHEDULE_NEW_ORDER = 32924;
inline constexpr int ID_EMPLOYEE_VIEW_PLANNED_PROGRESS = 32934;

// Context menu Configuration.
inline constexpr int ID_CONFIGURATION_DETAILS = 32824;
inline constexpr int ID_CONFIGURATION_OBJECTS = 32825;
inline constexpr int ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS = 32826;

// Context menu Order Activity (the Actions and Start commands above too).
inline constexpr int ID_ORDER_ACTIVITY_DETAILS = 32827;
inline constexpr int ID_ORDER_ACTIVITY_ENGINEERS = 32828;
inline constexpr int ID_ORDER_ACTIVITY_HOURS_ACCOUNTING = 32892;
inline constexpr int ID_ORDER_ACTIVITY_STOP_FLASHING = 32839;
inline constexpr int ID_ORDER_ACTIVITY_REFRESH = 32895;
// One below ID_VIEW_ACTIVITIES_BY_ORDER (32911), and a command of its own; the two are easily
// mixed up.
inline constexpr int ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER = 32910;
inline constexpr int ID_ORDER_ACTIVITY_SHOW_GANTT = 32915;
inline constexpr int ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE = 32916;
inline constexpr int ID_SCHEDULE_NEW_ENGINEER = 32927;

// Context menu Planned Activities.
inline constexpr int ID_PLANNED_ACTIVITY_DETAILS = 32829;
inline constexpr int ID_PLANNED_ACTIVITY_ORDER_DETAILS = 32830;  // no menu item carries it
inline constexpr int ID_PLANNED_ACTIVITY_START_DETAILS = 32831;
inline constexpr int ID_PLANNED_ACTIVITY_MATERIAL_LINES = 32832;
inline constexpr int ID_PLANNED_ACTIVITY_LABOR_LINES = 32833;
inline constexpr int ID_PLANNED_ACTIVITY_OTHER_LINES = 32834;

// Context menu Object.
inline constexpr int ID_OBJECT_DETAILS = 32835;
inline constexpr int ID_OBJECT_CONFIGURATION = 32836;

// The "Overlapped ..." submenu: the bar at list position p has id
// ID_OVERLAPPED_FIRST + p; the range ends at ID_OVERLAPPED_LAST.
inline constexpr int ID_OVERLAPPED_BASE = 63000;
// Position p counts from 0: the first bar is 63001 and position 99 is 63100, the last id. A list
// of more than 100 bars does not fit. To get p back, subtract this constant, not
// ID_OVERLAPPED_BASE, which would give one too many.
inline constexpr int ID_OVERLAPPED_FIRST = 63001;
inline constexpr int ID_OVERLAPPED_LAST = 63100;

// The queue's filters: New, Edit, Remove, Undo, the saved filters and More.
inline constexpr int ID_FILTER_NEW = 32903;
inline constexpr int ID_FILTER_EDIT = 32904;
inline constexpr int ID_FILTER_REMOVE = 32905;
inline constexpr int ID_FILTER_UNDO = 32906;
inline constexpr int ID_FILTER_FIRST = 59457;
// The range includes both ends: 59471 - 59457 + 1 leaves room for 15 saved filters.
inline constexpr int ID_FILTER_LAST = 59471;
// Outside the saved filters' range, so a range test for those does not catch it and it needs its
// own case.
inline constexpr int ID_FILTER_MORE = 59479;
