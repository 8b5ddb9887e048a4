/*
 * Recasts one SQL statement at a time as text, by two methods. The UPDATE and date rewrites walk
 * the characters and copy quoted stretches whole through SkipQuoted, so words and commas inside a
 * literal do not steer them. The lock and join rewrites match fixed shapes with regular
 * expressions compiled once, on first use. No function calls another or keeps state from one
 * statement to the next, so the caller picks which to apply and in what order, and each rewrite
 * hands back its input when its form is absent.
 */
#include "platform/db/sql_bridge.h"
#include "platform/db/sql_text.h"

#include <cctype>
#include <regex>

namespace sqlbridge {

using namespace sqltext;

// Normalises before comparing: " set  ansi_warnings off ; " becomes "SET ANSI_WARNINGS OFF ; ",
// then loses the blank, the semicolon and the blank before it. Starting with blank set to true
// drops leading blanks.
bool IsAnsiWarningsOff(const std::string& sql)
{
    std::string words;
    bool blank = true;
    for (char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!blank) words += ' ';
            blank = true;
        } else {
            words += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            blank = false;
        }
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    if (!words.empty() && words.back() == ';') words.pop_back();
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words == "SET ANSI_WARNINGS OFF";
}

std::string UnqualifyUpdateTargets(const std::string& sql)
{
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    if (!KeywordAt(sql, i, "UPDATE")) return sql;

    // Find SET at the top level.
    size_t setPos = std::string::npos;
    for (size_t p = i + 6; p < sql.size();) {
        const char c = sql[p];
        if (OpensQuoted(c)) {
            p = SkipQuoted(sql, p);
            continue;
        }
        if (KeywordAt(sql, p, "SET")) { setPos = p; break; }
        ++p;
    }
    if (setPos == std::string::npos) return sql;

    std::string out = sql.substr(0, setPos + 3);
    size_t p = setPos + 3;
    // True right after SET and after each comma between assignments, the two places where a target
    // name can start.
    bool atTarget = true;
    int depth = 0;
    while (p < sql.size()) {
        const char c = sql[p];
        if (atTarget) {
            // Copy blanks, then take the target name whole.
            if (std::isspace(static_cast<unsigned char>(c))) { out += c; ++p; continue; }
            size_t end = p;
            size_t lastDot = std::string::npos;
            while (end < sql.size() && (IsWordChar(sql[end]) || sql[end] == '.')) {
                if (sql[end] == '.') lastDot = end;
                ++end;
            }
            size_t after = end;
            while (after < sql.size() && std::isspace(static_cast<unsigned char>(sql[after]))) ++after;
            // Only a name followed by = is a target. In "SET dbo.t.a = 1" lastDot is the second
            // dot, so just "a" is written; a name without a dot is copied as it is.
            const bool assignment = end > p && after < sql.size() && sql[after] == '=';
            if (assignment && lastDot != std::string::npos)
                out.append(sql, lastDot + 1, end - lastDot - 1);
            else
                out.append(sql, p, end - p);
            p = end;
            // Cleared even when no name was read (end equals p), so the next pass takes the
            // ordinary branch and the loop still advances.
            atTarget = false;
            continue;
        }
        if (OpensQuoted(c)) {
            const size_t e = SkipQuoted(sql, p);
            out.append(sql, p, e - p);
            p = e;
            continue;
        }
        // Depth keeps the comma in "a = COALESCE(t.b, 0)" from starting a new target, and the FROM
        // or WHERE of a subselect from ending the SET list.
        if (c == '(' || c == '{') ++depth;
        if ((c == ')' || c == '}') && depth > 0) --depth;
        if (depth == 0 && (KeywordAt(sql, p, "WHERE") || KeywordAt(sql, p, "FROM"))) {
            out.append(sql, p, std::string::npos);
            return out;
        }
        out += c;
        ++p;
        if (c == ',' && depth == 0) atTarget = true;
    }
    return out;
}

std::string AssignedTextsKeepBlanks(const std::string& sql)
{
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    if (!KeywordAt(sql, i, "UPDATE")) return sql;
    std::string out;
    out.reserve(sql.size());
    bool inSet = false;
    int depth = 0;
    size_t p = 0;
    while (p < sql.size()) {
        const char c = sql[p];
        if (OpensQuoted(c)) {
            const size_t e = SkipQuoted(sql, p);
            out.append(sql, p, e - p);
            p = e;
            continue;
        }
        // Depth matters only for where the SET list begins and ends; N prefixes are dropped inside
        // parentheses too, such as in a function's arguments.
        if (depth == 0 && !inSet && KeywordAt(sql, p, "SET")) inSet = true;
        if (depth == 0 && inSet && (KeywordAt(sql, p, "WHERE") || KeywordAt(sql, p, "FROM"))) {
            out.append(sql, p, std::string::npos);
            return out;
        }
        // N'...' is a blank-padded character type in PostgreSQL, whose
        // trailing blanks a text column does not keep; a plain literal
        // takes the column's own type.
        if (inSet && (c == 'N' || c == 'n') && p + 1 < sql.size() && sql[p + 1] == '\'' &&
            (p == 0 || !IsWordChar(sql[p - 1]))) {
            // Skips the N alone; the next pass meets the quote and copies the literal whole. The
            // test of the character before keeps a word that merely ends in N intact.
            ++p;
            continue;
        }
        if (c == '(' || c == '{') ++depth;
        if ((c == ')' || c == '}') && depth > 0) --depth;
        out += c;
        ++p;
    }
    return out;
}

std::string ApplicationLocks(const std::string& sql)
{
    // Every statement passes here: the patterns are tried only on the few
    // that name a lock at all.
    if (sql.find("applock") == std::string::npos && sql.find("DBMS_LOCK") == std::string::npos &&
        sql.find("V$LOCK") == std::string::npos)
        return sql;
    static const std::regex request(
        R"(sp_getapplock @Resource = N'skedra\.order\.(\d+)'|DBMS_LOCK\.REQUEST\((\d+), 6, 0\))");
    static const std::regex release(
        R"(sp_releaseapplock @Resource = N'skedra\.order\.(\d+)'|DBMS_LOCK\.RELEASE\((\d+)\))");
    std::smatch m;
    // Each pattern has one group per dialect and only one of them takes part in a match. The
    // lambda holds m by reference, so it reads the latest search.
    const auto id = [&m] { return m[1].matched ? m[1].str() : m[2].str(); };
    // The whole statement is replaced, not just the matched part: a request for skedra.order.42
    // becomes a SELECT on pg_try_advisory_lock(42), which answers at once instead of waiting. The
    // lock belongs to the session, so request, check and release must use the same connection.
    if (std::regex_search(sql, m, request))
        return "SELECT CASE WHEN pg_try_advisory_lock(" + id() + ") THEN 0 ELSE 1 END";
    if (std::regex_search(sql, m, release))
        return "SELECT CASE WHEN pg_advisory_unlock(" + id() + ") THEN 0 ELSE 4 END";
    // Whether this session holds it: a lock on one number keeps it in objid.
    static const std::regex held(R"(applock_mode\('public', N'skedra\.order\.(\d+)'|TYPE = 'UL' AND ID1 = (\d+))");
    // PostgreSQL shows a single 64-bit advisory key with its high half in classid, its low half in
    // objid and objsubid 1; classid = 0 therefore fits numbers below 2^32.
    if (std::regex_search(sql, m, held))
        return "SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"
               " AND classid = 0 AND objid = " +
               id() + " AND objsubid = 1 AND granted) THEN 0 ELSE 1 END";
    return sql;
}

std::string FirstLineJoins(const std::string& sql)
{
    if (sql.find("MIN(") == std::string::npos) return sql;
    // \1 the lines' table, \2 its key column, \3 and \4 the outer table and
    // its column, \5 the line number.
    static const std::regex join(
        R"(LEFT\s+OUTER\s+JOIN\s+(\w+)\s+ON\s*\(\s*\1\.(\w+)\s*=\s*(\w+)\.(\w+)\s+AND\s+\1\.(\w+)\s*=\s*)"
        R"(\(\s*SELECT\s+MIN\(\s*\1\.\5\s*\)\s+FROM\s+\1\s+WHERE\s+\1\.\2\s*=\s*\3\.\4\s*\)\s*\))");
    // Tried only where a join starts: tried at every character, as a
    // replace over the whole text is, the expression cost a refresh's long
    // statements a tenth of a millisecond at each run.
    std::string out;
    // End of the input already written to out. A match has length, so zero after the loop means
    // nothing was rewritten.
    size_t copied = 0;
    for (size_t at = sql.find("LEFT"); at != std::string::npos; at = sql.find("LEFT", at)) {
        std::smatch m;
        // match_continuous ties the match to this LEFT; without it the search would run on through
        // the rest of the text from each one.
        if (!std::regex_search(sql.cbegin() + static_cast<std::ptrdiff_t>(at), sql.cend(), m, join,
                               std::regex_constants::match_continuous)) {
            ++at;
            continue;
        }
        out.append(sql, copied, at - copied);
        // The subquery takes the table's own name as its alias, so the rest of the statement can
        // go on naming its columns. The join condition has moved inside, which leaves ON TRUE to
        // keep outer rows without a line.
        out += m.format("LEFT OUTER JOIN LATERAL (SELECT * FROM $1 first_line WHERE first_line.$2 = $3.$4 "
                        "ORDER BY first_line.$5 LIMIT 1) $1 ON TRUE");
        at += static_cast<size_t>(m.length(0));
        copied = at;
    }
    if (copied == 0) return sql;
    out.append(sql, copied, std::string::npos);
    return out;
}

std::string OracleDateTimes(const std::string& sql)
{
    if (sql.find("TO_DATE") == std::string::npos && sql.find("to_date") == std::string::npos) return sql;
    std::string out;
    // TO_TIMESTAMP is five characters longer than TO_DATE, so 16 spare bytes cover three
    // replacements without the string growing.
    out.reserve(sql.size() + 16);
    for (size_t p = 0; p < sql.size();) {
        const char c = sql[p];
        if (OpensQuoted(c)) {
            const size_t e = SkipQuoted(sql, p);
            out.append(sql, p, e - p);
            p = e;
            continue;
        }
        if (KeywordAt(sql, p, "TO_DATE")) {
            size_t open = p + 7;
            while (open < sql.size() && std::isspace(static_cast<unsigned char>(sql[open]))) ++open;
            // Only a call is renamed; the word without a parenthesis after it is copied as it
            // stands. Blanks before the parenthesis are looked past here and copied by the
            // following passes.
            if (open < sql.size() && sql[open] == '(') {
                out += "TO_TIMESTAMP";
                p += 7;
                continue;
            }
        }
        out += c;
        ++p;
    }
    return out;
}
} // namespace sqlbridge
