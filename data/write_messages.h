#pragma once
// Messages of the data layer, whose texts the program registers with its
// other strings (res/strings.cpp).

// A write-back after the ERP accepted a change could not be stored: the ERP
// holds the change, the database does not.
inline constexpr int IDS_ERP_CHANGE_NOT_IN_DATABASE = 59892;

// The ERP accepted a change, but what it then holds of the order could not
// be read from it: nothing of the step was written, for half of it would
// be worse than none.
inline constexpr int IDS_ERP_RESULT_NOT_READ = 59903;

// A load or a refresh could not read all it asked for: what the board and
// the queue show may be incomplete (not "nothing there").
inline constexpr int IDS_DATA_NOT_READ = 59896;
