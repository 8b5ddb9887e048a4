#pragma once
// String ids of the Custom Timescale dialog: its labels, the unit names and
// the label formats of each unit, and its one refusal.
inline constexpr int IDS_CTS_VIEW_START = 59231;
inline constexpr int IDS_CTS_MAJOR_UNITS = 59232;
inline constexpr int IDS_CTS_MAJOR_FORMAT = 59233;
inline constexpr int IDS_CTS_MINOR_UNITS = 59234;
inline constexpr int IDS_CTS_MINOR_FORMAT = 59235;
inline constexpr int IDS_CTS_COUNT = 59236;
inline constexpr int IDS_CTS_TICKS = 59237;
// Units 0 Years .. 6 Minutes are 59392 .. 59398.
inline constexpr int IDS_CTS_UNIT_YEARS = 59392;
inline constexpr int IDS_CTS_INVALID_DATA = 59434;

// Adds the dialog's texts to the string table (safe to call again).
void RegisterTimescaleDlgStrings();
