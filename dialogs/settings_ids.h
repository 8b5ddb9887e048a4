#pragma once
// String ids of the settings sheet and its pages.

inline constexpr int IDS_SETTINGS_TITLE = 59245;            // "User Settings"
inline constexpr int IDS_SETTINGS_ERP_RELEASE5 = 59247;
inline constexpr int IDS_SETTINGS_SETTING_ID = 59302;       // "User Settings ID"
inline constexpr int IDS_SETTINGS_NO_ID_SELECTED = 59303;
inline constexpr int IDS_SETTINGS_ID_UNKNOWN = 59304;       // "Settings ID Not Found."
inline constexpr int IDS_SETTINGS_END_BEFORE_START = 59608;
inline constexpr int IDS_SETTINGS_KWC_FILTER = 59569;
// The settings could not be read back or written: nothing was saved.
inline constexpr int IDS_SETTINGS_NOT_SAVED = 59890;
// The stored settings could not be read: the sheet does not open on them.
inline constexpr int IDS_SETTINGS_NOT_READ = 59891;

// Asked by the main window after OK on General/User Settings/Modify.
inline constexpr int IDS_SETTINGS_REFRESH_DATA = 59417;

// Selection page labels.
inline constexpr int IDS_SEL_SERVICE_CENTERS = 59142;
inline constexpr int IDS_SEL_SERVICE_AREAS = 59143;
inline constexpr int IDS_SEL_SKILLS = 59144;
inline constexpr int IDS_SEL_AVAILABILITY_TYPES = 59445;

// General page lists.
inline constexpr int IDS_VIEW_ORDERS_BY_ENGINEER = 59248;
inline constexpr int IDS_VIEW_ACTIVITIES_BY_ENGINEER = 59249;
inline constexpr int IDS_VIEW_ORDERS_BY_CONFIGURATION = 59250;
inline constexpr int IDS_VIEW_ACTIVITIES_BY_OBJECTS = 59227;
inline constexpr int IDS_VIEW_PLANNED_BY_CONFIGURATION = 59228;
inline constexpr int IDS_VIEW_PLANNED_BY_OBJECTS = 59229;
inline constexpr int IDS_TIMESCALE_TODAY = 59251;           // to 59256 "Custom"
inline constexpr int IDS_SORT_NONE = 59257;                 // 59258 Ascending, 59259 Descending
inline constexpr int IDS_PROC_STATUS = 59154;
inline constexpr int IDS_PROC_PRIORITY = 59272;
inline constexpr int IDS_PROC_SERVICE_TYPE = 59183;
inline constexpr int IDS_GRID_01 = 59546;                   // to 59551 "30"
inline constexpr int IDS_HORIZON_RELATIVE = 59555;
inline constexpr int IDS_HORIZON_FIXED = 59556;

// Grid titles.
inline constexpr int IDS_GRID_COLOR = 59271;
inline constexpr int IDS_GRID_VIEW = 59274;
inline constexpr int IDS_GRID_STATUS = 59275;
inline constexpr int IDS_STATUS_FREE = 59276;  // to 59282 "Closed"
inline constexpr int IDS_STATUS_RELEASED = 59278;
inline constexpr int IDS_STATUS_COMPLETED = 59280;
inline constexpr int IDS_STATUS_FINAL = 59287;
inline constexpr int IDS_STATUS_TRANSFERRED = 59288;
inline constexpr int IDS_SYMBOL_BLOCK = 59283;
inline constexpr int IDS_SYMBOL_EMERGENCY = 59284;
inline constexpr int IDS_SYMBOL_APPOINTMENT = 59285;
inline constexpr int IDS_SYMBOL_EMERGENCY_APPOINTMENT = 59412;
inline constexpr int IDS_REFRESH_FIRST = 59290;             // to 59301, then 59537
inline constexpr int IDS_REFRESH_INTERRUPT = 59537;
inline constexpr int IDS_TIMES_TITLE = 59588;               // to 59593

void RegisterSettingsDlgStrings();
