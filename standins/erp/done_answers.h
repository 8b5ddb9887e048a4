#pragma once
// Which answers of the ERP mean that it made the change a call asked for.
// The model's ERP keeps a call's change only when the answer the board
// receives says so: a scripted refusal must leave it as it was, or later
// answers on the same work come from a change the board was told was
// refused.
#include <string>

namespace erpmodel {

// True when a call answered with this status and return value made its
// change: the call ran (status 0) and the return value is one the board
// takes as done for that function. Calls that change nothing answer true
// or false alike.
bool AnswerMeansDone(const std::string& callText, int status, const std::string& returnValue);

} // namespace erpmodel
