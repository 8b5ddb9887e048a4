#pragma once
// Scanning a statement's text for the bridge's rewrites: words, keywords and
// quoted texts, which a rewrite skips whole.
#include <cctype>
#include <string>

namespace sqltext {

inline bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// The keyword at pos, as a whole word, in any case.
inline bool KeywordAt(const std::string& s, size_t pos, const char* word)
{
    size_t n = 0;
    for (; word[n]; ++n) {
        if (pos + n >= s.size()) return false;
        if (std::toupper(static_cast<unsigned char>(s[pos + n])) != word[n]) return false;
    }
    if (pos > 0 && (IsWordChar(s[pos - 1]) || s[pos - 1] == '.')) return false;
    return pos + n == s.size() || !IsWordChar(s[pos + n]);
}

// Moves past a quoted literal or identifier starting at pos (doubled quotes stay inside).
inline size_t SkipQuoted(const std::string& s, size_t pos)
{
    const char q = s[pos];
    size_t i = pos + 1;
    while (i < s.size()) {
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

} // namespace sqltext
