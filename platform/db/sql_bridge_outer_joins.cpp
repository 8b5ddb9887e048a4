// Oracle's outer-join marks in a WHERE, turned into the joins PostgreSQL runs.
#include "platform/db/sql_bridge.h"
#include "platform/db/sql_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace sqlbridge {

using namespace sqltext;

namespace {
constexpr const char* kOuterMark = "(+)";

// A text scanned once: which characters stand at its own level (outside
// literals, quoted names and parentheses), and where the outer-join marks
// are. Not whole when a literal or parenthesis is left open or a comment
// hides part of the text.
struct SScan {
    std::vector<bool> top;
    std::vector<size_t> marks;
    bool whole = true;
};

SScan Scan(const std::string& s)
{
    SScan scan;
    scan.top.assign(s.size(), false);
    int depth = 0;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (OpensQuoted(c)) {
            bool closed = false;
            i = SkipQuoted(s, i, &closed);
            if (!closed) {
                scan.whole = false;
                break;
            }
            continue;
        }
        if (s.compare(i, 3, kOuterMark) == 0) {
            scan.marks.push_back(i);
            i += 3;
            continue;
        }
        if ((c == '-' && i + 1 < s.size() && s[i + 1] == '-') || (c == '/' && i + 1 < s.size() && s[i + 1] == '*'))
            scan.whole = false;
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth < 0) scan.whole = false;
        } else if (depth == 0) {
            scan.top[i] = true;
        }
        ++i;
    }
    if (depth != 0) scan.whole = false;
    return scan;
}

// The first of the keywords at the text's own level from pos on; npos when none.
size_t FindTop(const std::string& s, const SScan& scan, size_t pos, std::initializer_list<const char*> words)
{
    for (size_t i = pos; i < s.size(); ++i) {
        if (!scan.top[i]) continue;
        for (const char* word : words)
            if (KeywordAt(s, i, word)) return i;
    }
    return std::string::npos;
}

std::string Trimmed(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The text split at its own level's ANDs; nothing when an OR at that level
// binds looser than the ANDs, so that the parts are no conjunction.
std::optional<std::vector<std::string>> Conjuncts(const std::string& s)
{
    const SScan scan = Scan(s);
    if (!scan.whole || FindTop(s, scan, 0, {"OR"}) != std::string::npos) return std::nullopt;
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = FindTop(s, scan, 0, {"AND"}); at != std::string::npos; at = FindTop(s, scan, at + 3, {"AND"})) {
        parts.push_back(Trimmed(s.substr(from, at - from)));
        from = at + 3;
    }
    parts.push_back(Trimmed(s.substr(from)));
    return parts;
}

// One side of a marked comparison: a column (table.column, perhaps marked),
// a literal or a number.
struct SOperand {
    std::string text;
    std::string table;  // lower case; empty for a constant
    bool marked = false;
};

std::optional<SOperand> ReadOperand(const std::string& s, size_t& pos)
{
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos >= s.size()) return std::nullopt;
    SOperand operand;
    const size_t start = pos;
    const char c = s[pos];
    if (c == '\'' || ((c == 'N' || c == 'n') && pos + 1 < s.size() && s[pos + 1] == '\'')) {
        bool closed = false;
        pos = SkipQuoted(s, c == '\'' ? pos : pos + 1, &closed);
        if (!closed) return std::nullopt;
        operand.text = s.substr(start, pos - start);
        return operand;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
        while (pos < s.size() && (std::isdigit(static_cast<unsigned char>(s[pos])) || s[pos] == '.')) ++pos;
        operand.text = s.substr(start, pos - start);
        return operand;
    }
    size_t dot = std::string::npos;
    while (pos < s.size() && (IsWordChar(s[pos]) || s[pos] == '.')) {
        if (s[pos] == '.') {
            if (dot != std::string::npos) return std::nullopt;
            dot = pos;
        }
        ++pos;
    }
    // Only a qualified column says which table it joins.
    if (dot == std::string::npos || dot == start || dot + 1 == pos) return std::nullopt;
    operand.text = s.substr(start, pos - start);
    operand.table = Lower(s.substr(start, dot - start));
    size_t after = pos;
    while (after < s.size() && std::isspace(static_cast<unsigned char>(s[after]))) ++after;
    if (s.compare(after, 3, kOuterMark) == 0) {
        operand.marked = true;
        pos = after + 3;
    }
    return operand;
}

struct SOuterCondition {
    std::string table;      // the marked, outer-joined table
    std::string condition;  // without the mark
    std::string other;      // the table it joins to; empty for a constant
};

std::optional<SOuterCondition> ReadOuterCondition(const std::string& s)
{
    size_t pos = 0;
    const auto left = ReadOperand(s, pos);
    if (!left) return std::nullopt;
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    std::string op;
    for (const char* candidate : {"<=", ">=", "<>", "!=", "=", "<", ">"})
        if (s.compare(pos, std::char_traits<char>::length(candidate), candidate) == 0) {
            op = candidate;
            break;
        }
    if (op.empty()) return std::nullopt;
    pos += op.size();
    const auto right = ReadOperand(s, pos);
    if (!right) return std::nullopt;
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos != s.size() || left->marked == right->marked) return std::nullopt;
    const SOperand& outer = left->marked ? *left : *right;
    const SOperand& other = left->marked ? *right : *left;
    if (other.table == outer.table) return std::nullopt;
    return SOuterCondition{outer.table, left->text + " " + op + " " + right->text, other.table};
}

// The conditions of a WHERE, the marked ones apart; parentheses around
// marked conditions joined by AND are opened. False for a marked
// condition of another shape.
bool SortConditions(const std::string& text, std::vector<std::string>& kept, std::vector<SOuterCondition>& outer)
{
    const auto parts = Conjuncts(text);
    if (!parts) return false;
    for (const std::string& part : *parts) {
        const SScan scan = Scan(part);
        if (!scan.whole || part.empty()) return false;
        if (scan.marks.empty()) {
            kept.push_back(part);
            continue;
        }
        // Wholly in one pair of parentheses when the text between them is balanced.
        if (part.size() > 2 && part.front() == '(' && part.back() == ')' &&
            Scan(part.substr(1, part.size() - 2)).whole) {
            if (!SortConditions(part.substr(1, part.size() - 2), kept, outer)) return false;
            continue;
        }
        const auto condition = ReadOuterCondition(part);
        if (!condition) return false;
        outer.push_back(*condition);
    }
    return true;
}
} // namespace

std::string OracleOuterJoins(const std::string& sql)
{
    if (sql.find(kOuterMark) == std::string::npos) return sql;
    const SScan scan = Scan(sql);
    if (!scan.whole || scan.marks.empty()) return sql;
    size_t lead = 0;
    while (lead < sql.size() && std::isspace(static_cast<unsigned char>(sql[lead]))) ++lead;
    if (!KeywordAt(sql, lead, "SELECT")) return sql;
    if (FindTop(sql, scan, 0, {"UNION", "INTERSECT", "MINUS", "EXCEPT", "JOIN", "CONNECT", "START"}) !=
        std::string::npos)
        return sql;
    const size_t from = FindTop(sql, scan, lead, {"FROM"});
    if (from == std::string::npos) return sql;
    const size_t where = FindTop(sql, scan, from, {"WHERE"});
    if (where == std::string::npos) return sql;
    const size_t whereEnd = std::min(FindTop(sql, scan, where, {"ORDER", "GROUP", "HAVING", "FOR"}), sql.size());
    // Every mark stands in the WHERE's own text.
    for (size_t mark : scan.marks)
        if (mark < where || mark >= whereEnd) return sql;

    // The tables, each as written and by the name the conditions give it.
    struct STable {
        std::string text;
        std::string name;
    };
    std::vector<STable> tables;
    const std::string list = sql.substr(from + 4, where - from - 4);
    size_t itemStart = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != ',') {
            if (!IsWordChar(list[i]) && list[i] != '.' && !std::isspace(static_cast<unsigned char>(list[i])))
                return sql;
            continue;
        }
        STable table{Trimmed(list.substr(itemStart, i - itemStart)), {}};
        itemStart = i + 1;
        const size_t blank = table.text.find_first_of(" \t\r\n");
        std::string name = table.text.substr(0, blank);
        if (blank != std::string::npos) {
            name = Trimmed(table.text.substr(blank));
            if (name.find_first_of(" \t\r\n.") != std::string::npos) return sql;
        } else if (const size_t dot = name.rfind('.'); dot != std::string::npos) {
            name = name.substr(dot + 1);
        }
        if (name.empty()) return sql;
        table.name = Lower(name);
        for (const STable& seen : tables)
            if (seen.name == table.name) return sql;
        tables.push_back(std::move(table));
    }

    std::vector<std::string> kept;
    std::vector<SOuterCondition> conditions;
    if (!SortConditions(sql.substr(where + 5, whereEnd - where - 5), kept, conditions)) return sql;

    const auto known = [&tables](const std::string& name) {
        for (const STable& t : tables)
            if (t.name == name) return true;
        return false;
    };
    // Each outer table's ON, and the tables it needs joined before it.
    std::map<std::string, std::vector<const SOuterCondition*>> onOf;
    for (const SOuterCondition& c : conditions) {
        if (!known(c.table) || (!c.other.empty() && !known(c.other))) return sql;
        onOf[c.table].push_back(&c);
    }

    std::string out = sql.substr(0, from + 4) + " ";
    std::vector<std::string> joined;
    for (const STable& t : tables) {
        if (onOf.count(t.name)) continue;
        out += joined.empty() ? t.text : " CROSS JOIN " + t.text;
        joined.push_back(t.name);
    }
    if (joined.empty()) return sql;
    const auto isJoined = [&joined](const std::string& name) {
        return name.empty() || std::find(joined.begin(), joined.end(), name) != joined.end();
    };
    while (joined.size() < tables.size()) {
        const STable* next = nullptr;
        for (const STable& t : tables) {
            if (isJoined(t.name)) continue;
            bool ready = true;
            for (const SOuterCondition* c : onOf[t.name]) ready = ready && isJoined(c->other);
            if (ready) {
                next = &t;
                break;
            }
        }
        // Outer tables that wait on each other have no order of joins.
        if (!next) return sql;
        out += " LEFT OUTER JOIN " + next->text + " ON ";
        const auto& on = onOf[next->name];
        for (size_t i = 0; i < on.size(); ++i) out += (i ? " AND " : "") + on[i]->condition;
        joined.push_back(next->name);
    }
    if (!kept.empty()) {
        out += " WHERE ";
        for (size_t i = 0; i < kept.size(); ++i) out += (i ? " AND " : "") + kept[i];
    }
    if (whereEnd < sql.size()) out += " " + sql.substr(whereEnd);
    return out;
}

} // namespace sqlbridge
