#pragma once
// The statement forms that SQL Server accepts and PostgreSQL does not, or
// reads otherwise.
// The connection applies them only when the server is PostgreSQL; every
// other text goes to the server as it was written.
#include <string>

namespace sqlbridge {

// "SET ANSI_WARNINGS OFF" in any case and spacing: PostgreSQL has no such
// setting and never warns the way it silences, so the statement is dropped.
bool IsAnsiWarningsOff(const std::string& sql);

// In an UPDATE, the column on the left of each SET assignment loses its
// table qualifier ("SET t.a = 1, t.b = t.c" becomes "SET a = 1, b = t.c").
// Literals, braces and parentheses are skipped whole; any other statement
// comes back unchanged.
std::string UnqualifyUpdateTargets(const std::string& sql);

// In an UPDATE, a national text assigned by SET ("SET a = N'ab '") becomes a
// plain literal, which PostgreSQL stores as written, trailing blanks
// included, as SQL Server stores N'...'; the literals the WHERE compares
// keep their form. Any other statement comes back unchanged.
std::string AssignedTextsKeepBlanks(const std::string& sql);

// The application locks that hold an order against other planners' steps
// (SQL Server's sp_getapplock and sp_releaseapplock on a resource
// 'skedra.order.<number>', Oracle's DBMS_LOCK.REQUEST and RELEASE of a
// number) become PostgreSQL's advisory lock of that number, answering as
// the dialect's statement does: 0 granted or released, 1 held elsewhere,
// 4 (release) not held. The check whether this session holds one (SQL
// Server's applock_mode, Oracle's V$LOCK row of type UL) reads pg_locks of
// this backend: 0 held, 1 not. Any other statement comes back unchanged.
// The texts matched are COrderHold's (data/order_hold.h: RequestStatement,
// ReleaseStatement, HeldStatement), recognised by their words: a change to
// either side's text must change the other, or on PostgreSQL every hold
// fails as unread (59898).
std::string ApplicationLocks(const std::string& sql);

// A join to the row with the lowest key of the outer row's lines
// ("LEFT OUTER JOIN t ON (t.k = o.k AND t.n = (SELECT MIN(t.n) FROM t
// WHERE t.k = o.k))") becomes a lateral join to that one line, read by the
// key's index. SQL Server seeks the line; PostgreSQL plans the original as
// a hash of every line of the table, which made the queue's read of a
// large database several times slower. The rows are the same: no line
// gives nulls, as before. Any other statement comes back unchanged.
std::string FirstLineJoins(const std::string& sql);

// Oracle's outer joins written in the WHERE ("FROM a, b WHERE a.x =
// b.y(+) AND ...") become explicit joins with the same rows: the tables
// joined without a mark stay inner ("a CROSS JOIN c", the WHERE keeping
// their conditions), each marked table is a LEFT OUTER JOIN whose ON holds
// every marked condition on it, constants included ("b.z(+) = 'x'"), and
// the other conditions stay in the WHERE. Only a single SELECT whose FROM
// is a list of tables and whose marked conditions are comparisons of
// columns and constants, joined by AND (parentheses of AND included), is
// rewritten; any other statement comes back unchanged.
std::string OracleOuterJoins(const std::string& sql);

// Oracle's TO_DATE keeps the time of day its format reads; PostgreSQL's
// keeps the day only, so a planned time written or compared through it
// became midnight. It becomes TO_TIMESTAMP, read in the session's zone and
// stored or compared in it again. Literals are skipped.
std::string OracleDateTimes(const std::string& sql);

} // namespace sqlbridge
