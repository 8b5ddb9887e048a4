#pragma once
// Scanning a statement's text: words, keywords and quoted texts, which every
// scan skips whole.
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

// A quoted text is a literal '...' or a quoted name "...", a doubled quote
// standing for one inside it. Every scan of a statement's text skips them
// whole through SkipQuoted, so that a parameter marker, a keyword or a
// parenthesis written inside one is never taken for the statement's own:
// the connection's bridge and shape key and the data access's markers read
// a text alike. Comments are not read as such (the statements carry none;
// the outer-join rewrite leaves a text that has one alone).
inline bool OpensQuoted(char c) { return c == '\'' || c == '"'; }

// One past the quoted text whose opening quote is at pos. A text never
// closed runs to the end of s; closed (when given) says which it was.
inline size_t SkipQuoted(const std::string& s, size_t pos, bool* closed = nullptr)
{
    const char q = s[pos];
    size_t i = pos + 1;
    while (i < s.size()) {
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                i += 2;
                continue;
            }
            if (closed) *closed = true;
            return i + 1;
        }
        ++i;
    }
    if (closed) *closed = false;
    return i;
}

} // namespace sqltext
