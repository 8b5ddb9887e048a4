#pragma once
// Every user-visible word of the core is looked up by its string id here, so
// that a language resource can replace the words at run time.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace strings {

// The text of a string id; "" for an id that has none.
std::string Load(int id);
// Replaces or adds texts (a language resource, or the GUI's own table).
void Register(const std::map<int, std::string>& texts);
// Adds only the texts of ids that have none (or an empty one) yet: a
// language resource read earlier keeps its words.
void RegisterMissing(const std::map<int, std::string>& texts);

// Texts without an id (menu items, toolbar tips, the labels of windows) are
// looked up by their context and their English text.
using TextKey = std::pair<std::string, std::string>;  // context, English text
// The language resource's text for the key; english when it has none.
std::string Translate(const std::string& context, const std::string& english);
// The language resource's text for the key; nothing when it has none.
std::optional<std::string> FindTranslation(const std::string& context, const std::string& english);
// Translate, then each "%1" … "%9" of the text replaced by the argument of
// that number: the words around the values are the translator's, and a
// translation may put the values in another order.
std::string TranslateWith(const std::string& context, const std::string& english,
                          std::initializer_list<std::string> arguments);

// The context of the texts the core words without a string id: the parts of
// a detail line (the start-up refusal's), keyed by their English pattern.
inline constexpr const char* kDetailTexts = "Detail";
// Replaces or adds texts by key (a language resource).
void RegisterTranslations(const std::map<TextKey, std::string>& texts);
// Whether any text is translated by key.
bool HasTranslations();

} // namespace strings
