#pragma once
// String ids of the Sort Unassigned Queue dialog.
// Sort directions 0 None, 1 Ascending, 2 Descending are 59257 .. 59259.
inline constexpr int IDS_SORTQ_NONE = 59257;
inline constexpr int IDS_SORTQ_SORT_ORDER = 59270;
inline constexpr int IDS_SORTQ_FIELD_NAME = 59416;

// Adds the dialog's texts, the field names among them, to the string table
// (safe to call again).
void RegisterSortUnassignedDlgStrings();
