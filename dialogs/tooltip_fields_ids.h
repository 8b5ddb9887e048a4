#pragma once
// String ids of the ToolTip Fields dialog: list titles, field labels and its
// own messages.

// List titles.
inline constexpr int IDS_TT_ORDERS_BY_ENGINEER = 59538;
inline constexpr int IDS_TT_ORDERS_BY_CONFIGURATION = 59539;
inline constexpr int IDS_TT_ACTIVITIES_BY_ENGINEER = 59540;
inline constexpr int IDS_TT_PLANNED_BY_CONFIGURATION = 59541;
inline constexpr int IDS_TT_PLANNED_BY_OBJECTS = 59542;
inline constexpr int IDS_TT_ACTIVITIES_BY_OBJECTS = 59543;

// Field labels that are joined from two texts.
inline constexpr int IDS_TT_OBJECT = 59186;
inline constexpr int IDS_TT_LOCATION = 59150;
inline constexpr int IDS_TT_TIME = 59595;

// More fields are checked than the settings text of a list can hold;
// "%d" is the most it holds, "%s" the list's title.
inline constexpr int IDS_TT_TOO_MANY_FIELDS = 59671;
// The database did not take the new choice; it holds for this session.
inline constexpr int IDS_TT_NOT_SAVED = 59672;

// Adds the dialog's texts to the string table (safe to call again).
void RegisterToolTipFieldsDlgStrings();
