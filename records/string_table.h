#pragma once
// Every user-visible word of the core is looked up by its string id here, so
// that a language resource can replace the words at run time.
#include <map>
#include <string>

namespace strings {

// The text of a string id; "" for an id that has none.
std::string Load(int id);
// Replaces or adds texts (a language resource, or the GUI's own table).
void Register(const std::map<int, std::string>& texts);
// Adds only the texts of ids that have none (or an empty one) yet: a
// language resource read earlier keeps its words.
void RegisterMissing(const std::map<int, std::string>& texts);

} // namespace strings
