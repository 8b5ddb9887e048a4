#pragma once
// String ids of the progress window, the Order Progress dialog and the
// Synchronize Planning Data dialog.
namespace progress_ids {

inline constexpr int kProgressCaption = 59213;  // the progress window's title
inline constexpr int kServiceOrder = 59145;
inline constexpr int kActivity = 59179;
inline constexpr int kPlanned = 59277;
inline constexpr int kActual = 59402;

} // namespace progress_ids

// Puts the texts of these ids into the string table where it has none yet,
// so that a language resource loaded earlier keeps its words.
void RegisterProgressDlgStrings();
