#pragma once
// The board's timescales, by the code the main window holds and the user
// settings store as the start timescale (`vitt`): never renumber. The board
// treats any other code as its fallback window.

enum TimescaleCode : int {
    kTimescaleToday = 0,
    kTimescaleWeek = 1,
    kTimescaleMonth = 2,
    kTimescaleQuarter = 3,
    kTimescaleYear = 4,
    kTimescaleCustom = 5,
};

// The five windows computed around today; Custom comes from the settings.
inline constexpr bool IsPresetTimescale(int code) { return code >= kTimescaleToday && code <= kTimescaleYear; }
