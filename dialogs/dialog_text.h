#pragma once
// A text of the string table as the dialogs' widgets take it.
#include "records/string_table.h"

#include <QString>

namespace dialogtext {

inline QString Text(int id) { return QString::fromStdString(strings::Load(id)); }

} // namespace dialogtext
