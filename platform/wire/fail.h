#pragma once
// The wire layer's way of refusing: the caller's error text, when it asked
// for one, and false.
#include <string>

namespace wire {

inline bool Fail(std::string* error, const std::string& text)
{
    if (error) *error = text;
    return false;
}

} // namespace wire
