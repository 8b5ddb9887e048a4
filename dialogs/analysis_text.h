#pragma once
// Small text helpers the capacity and overtime dialogs share.
#include "dialogs/dialog_text.h"

#include <QString>

#include <string>
#include <vector>

namespace analysis {
using dialogtext::Text;
std::string TextStd(int id);
// "%.2f"
std::string Fixed2(double value);
// The numbers of an ERP list text, separated by chr(1) or chr(2).
std::vector<std::string> ErpFields(const std::string& text);
// "[" + number + "] - " + name
std::string EngineerLine(const std::string& emno, const std::string& name);
// An availability type as the lists show it: trimmed, "[BLANK]" for none.
std::string TypeText(const std::string& type);
} // namespace analysis
