#pragma once
// Messages of the data layer, whose texts the program registers with its
// other strings (res/strings.cpp).

// A write-back after the ERP accepted a change could not be stored: the ERP
// holds the change, the database does not.
inline constexpr int IDS_ERP_CHANGE_NOT_IN_DATABASE = 59892;
