#include "platform/db/connection.h"

#include "platform/db/connection_string.h"
#include "platform/db/odbc_diag.h"
#include "platform/db/sql_bridge.h"
#include "platform/db/sql_text.h"

#include <algorithm>
#include <cstring>

namespace {
SQLCHAR* Chars(const std::string& s) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str())); }

// The statement ran out of time (the server's timeout or the driver's):
// running it again would only make the wait twice as long.
bool TimedOut(const CDbError& error)
{
    return error.sqlState == "57014" || error.sqlState == "HYT00" || error.sqlState == "HYT01";
}

// A statement on a session that is gone: the state ODBC gives for "no
// connection", so that callers take it for a lost session (one that a
// failed reconnect left closed is opened again by the next statement).
CDbError NotOpen() { return {kDbNotOpen, "08003", "The connection is not open."}; }

// A connection text with "key=value;" pairs after its own.
std::string WithPairs(std::string text, const std::string& pairs)
{
    if (!text.empty() && text.back() != ';') text += ';';
    return text + pairs;
}
} // namespace

CDbConnection::CDbConnection()
{
    SQLHENV env = nullptr;
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        m_env = env;
    }
}

CDbConnection::~CDbConnection()
{
    Close();
    if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

bool CDbConnection::Open(const std::string& connectionString, CDbError& error)
{
    std::lock_guard lock(m_mutex);
    Close();
    if (!m_env) {
        error = {kDbNotOpen, "", "The ODBC environment could not be created."};
        return false;
    }
    SQLHDBC dbc = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &dbc))) {
        error = OdbcError(SQL_HANDLE_ENV, m_env, "The connection handle could not be created.");
        return false;
    }
    // The driver's own keywords go to this session only: a database switch
    // or a reopen starts again from the text as given.
    const bool inPortions = m_portionRows > 0 && m_loginPostgres;
    const std::string driverString =
        inPortions ? WithPairs(connectionString, "UseDeclareFetch=1;Fetch=" + std::to_string(m_portionRows) + ";")
                   : connectionString;
    const SQLRETURN rc =
        SQLDriverConnect(dbc, nullptr, Chars(driverString), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        error = OdbcError(SQL_HANDLE_DBC, dbc, "The connection could not be opened.");
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return false;
    }
    m_dbc = dbc;
    m_open = true;
    m_connectionString = connectionString;
    m_sessionString = connectionString;
    SQLCHAR name[128] = {};
    SQLSMALLINT len = 0;
    m_postgres = SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &len))
        && std::strcmp(reinterpret_cast<const char*>(name), "PostgreSQL") == 0;
    SQLUINTEGER getData = 0;
    m_getDataInBlock = SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr))
        && (getData & SQL_GD_BLOCK) && (getData & SQL_GD_BOUND);
    if (m_postgres && (!MakeBackslashesOrdinary(error) || !ApplyPostgresTimeout(m_commandTimeout, error))) {
        Close();
        return false;
    }
    if (m_postgres) PlanKeptStatementsOnce();
    if (m_postgres) RunQueriesUncompiled();
    if (m_postgres && inPortions) PlanForEveryRow();
    return true;
}

bool CDbConnection::Open(const std::string& connectionString, const std::string& database, CDbError& error)
{
    if (database.empty()) return Open(connectionString, error);
    std::lock_guard lock(m_mutex);
    if (!Open(WithPairs(connectionString, "database=" + OdbcConnectionValue(database) + ";"), error)) return false;
    m_connectionString = connectionString;
    return true;
}

// With standard_conforming_strings off (a server or database setting some
// sites keep), a backslash inside '...' escapes the next character: an
// engineer code ending in a backslash would swallow its closing quote and
// let the rest of the text run as SQL.
bool CDbConnection::MakeBackslashesOrdinary(CDbError& error)
{
    std::string value;
    CDbError inner;
    bool ok = Execute("SET standard_conforming_strings = on", inner);
    if (ok) {
        auto rs = Query("SHOW standard_conforming_strings", inner);
        ok = rs && rs->GetText(0, value, inner);
    }
    if (ok && value == "on") return true;
    error = {inner.code ? inner.code : kDbNotOpen, inner.sqlState,
             "The PostgreSQL session could not be set to standard_conforming_strings = on, so text values "
             "holding a backslash cannot be written safely"
                 + (inner.text.empty() ? std::string(".") : ": " + inner.text)};
    return false;
}

// The PostgreSQL driver keeps a statement's timeout by sending a SET before
// and after every statement: two more round trips each. The session's own
// limit holds each statement to the same time at the cost of one.
bool CDbConnection::ApplyPostgresTimeout(int seconds, CDbError& error)
{
    return Execute("SET statement_timeout = " + std::to_string(static_cast<long long>(seconds) * 1000), error);
}

// The statements a session keeps (QueryKept) look a handful of keys up:
// their values never change the best plan, but the server, left to choose,
// planned the widest of them afresh at every run, which cost more than the
// run itself. Told so, it plans each once. Statements without parameters
// are planned for their values as before. A server that does not know the
// setting keeps choosing as it did; only the time differs.
void CDbConnection::PlanKeptStatementsOnce()
{
    CDbError ignored;
    Execute("SET plan_cache_mode = force_generic_plan", ignored);
}

// A server left to its defaults compiles a query it costs high to machine
// code before running it. The large boards' reads cross that cost at about
// 100,000 orders, and the compiling (seconds of inlining and optimising)
// then took longer than the read itself: a board five times the size read
// eight to ten times as long. The program's reads are short; they run as
// they are.
void CDbConnection::RunQueriesUncompiled()
{
    CDbError ignored;
    Execute("SET jit = off", ignored);
}

// The server plans a query read through a cursor for its first tenth of
// rows, a plan that loses where every row is read: a large read in
// portions would run slower than the same read taken whole.
void CDbConnection::PlanForEveryRow()
{
    CDbError ignored;
    Execute("SET cursor_tuple_fraction = 1", ignored);
}

bool CDbConnection::Reopen(CDbError& error)
{
    std::lock_guard lock(m_mutex);
    if (m_liveRecordsets > 0) {
        error = {kDbNotOpen, "", "The connection was lost while a result was still being read."};
        return false;
    }
    if (m_sessionString.empty()) {
        error = {kDbNotOpen, "", "The connection was never opened."};
        return false;
    }
    const std::string base = m_connectionString;
    const std::string session = m_sessionString;
    if (!Open(session, error)) return false;
    m_connectionString = base;
    return true;
}

void CDbConnection::CopyLoginFrom(const CDbConnection& other)
{
    std::scoped_lock lock(m_mutex, other.m_mutex);
    m_connectionString = other.m_connectionString;
    m_sessionString = other.m_sessionString;
    m_commandTimeout = other.m_commandTimeout;
    m_fetchRows = other.m_fetchRows;
    m_loginPostgres = other.m_postgres;
}

void CDbConnection::ReadInPortions(int rows)
{
    std::lock_guard lock(m_mutex);
    m_portionRows = rows < 0 ? 0 : rows;
}

bool CDbConnection::IsConnectionLost(const CDbError& error)
{
    // 08: connection exceptions; 57P01-57P03: the server ended or refuses the session.
    const std::string& s = error.sqlState;
    return s.rfind("08", 0) == 0 || s == "57P01" || s == "57P02" || s == "57P03";
}

bool CDbConnection::IsPlanOutdated(const CDbError& error)
{
    // PostgreSQL: "cached plan must not change result type".
    return error.sqlState == "0A000";
}

bool CDbConnection::SetAutoCommit(bool on, CDbError& error)
{
    if (!m_open) {
        error = NotOpen();
        return false;
    }
    const auto value = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF));
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, value, 0))) {
        error = OdbcError(SQL_HANDLE_DBC, m_dbc, "The transaction mode could not be changed.");
        return false;
    }
    m_inTransaction = !on;
    return true;
}

bool CDbConnection::BeginTransaction(CDbError& error)
{
    std::lock_guard lock(m_mutex);
    return SetAutoCommit(false, error);
}

bool CDbConnection::Commit(CDbError& error)
{
    std::lock_guard lock(m_mutex);
    if (!m_open) {
        error = NotOpen();
        return false;
    }
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT))) {
        error = OdbcError(SQL_HANDLE_DBC, m_dbc, "The transaction could not be committed.");
        return false;
    }
    return SetAutoCommit(true, error);
}

void CDbConnection::Rollback()
{
    std::lock_guard lock(m_mutex);
    if (!m_open) return;
    SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    CDbError ignored;
    SetAutoCommit(true, ignored);
}

void CDbConnection::Close()
{
    std::lock_guard lock(m_mutex);
    FreeKept(true);
    if (m_dbc) {
        if (m_open) SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    m_dbc = nullptr;
    m_open = false;
    m_postgres = false;
    m_inTransaction = false;
    // Another database may hold other columns under the same names.
    m_shapes.clear();
}

bool CDbConnection::IsOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

bool CDbConnection::SetDefaultDatabase(const std::string& name, CDbError& error)
{
    std::lock_guard lock(m_mutex);
    if (!m_open) {
        error = NotOpen();
        return false;
    }
    if (m_postgres) return SwitchPostgresDatabase(name, error);
    // A statement prepared before names the tables of the database it was prepared in.
    FreeKept(false);
    const SQLRETURN rc = SQLSetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, Chars(name), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
        error = OdbcError(SQL_HANDLE_DBC, m_dbc, "The default database could not be set.");
        return false;
    }
    return true;
}

// A PostgreSQL session cannot change its database (the driver accepts the
// catalog attribute and ignores it), so naming another database opens the
// connection again on it; an empty name or the current database keeps it.
bool CDbConnection::SwitchPostgresDatabase(const std::string& name, CDbError& error)
{
    if (name.empty()) return true;
    std::string current;
    {
        auto rs = Query("SELECT current_database()", error);
        if (!rs || !rs->GetText(0, current, error)) return false;
    }
    if (current == name) return true;
    const std::string base = m_connectionString;
    if (Open(base, name, error)) return true;
    CDbError ignored;
    Open(base, ignored);
    return false;
}

int CDbConnection::CommandTimeout() const
{
    std::lock_guard lock(m_mutex);
    return m_commandTimeout;
}

bool CDbConnection::SetCommandTimeout(int seconds, CDbError& error)
{
    std::lock_guard lock(m_mutex);
    if (seconds < 0) {
        error = {kDbCannotConvert, "", "A command timeout cannot be negative."};
        return false;
    }
    if (m_open && m_postgres && !ApplyPostgresTimeout(seconds, error)) return false;
    m_commandTimeout = seconds;
    return true;
}

std::string CDbConnection::Prepared(const std::string& sql) const
{
    if (!m_postgres) return sql;
    return sqlbridge::FirstLineJoins(sqlbridge::AssignedTextsKeepBlanks(sqlbridge::UnqualifyUpdateTargets(
        sqlbridge::ApplicationLocks(sqlbridge::OracleDateTimes(sqlbridge::OracleOuterJoins(sql))))));
}

int CDbConnection::FetchRows() const
{
    std::lock_guard lock(m_mutex);
    return m_fetchRows;
}

void CDbConnection::SetFetchRows(int rows)
{
    std::lock_guard lock(m_mutex);
    m_fetchRows = rows < 1 ? 1 : rows;
}

void* CDbConnection::AllocStatement(CDbError& error)
{
    if (!m_open) {
        error = NotOpen();
        return nullptr;
    }
    SQLHSTMT stmt = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt))) {
        error = OdbcError(SQL_HANDLE_DBC, m_dbc, "A statement could not be created.");
        return nullptr;
    }
    if (m_commandTimeout > 0 && !m_postgres)
        SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_commandTimeout)), 0);
    return stmt;
}

bool CDbConnection::Execute(const std::string& sql, CDbError& error, long* rowsAffected)
{
    std::lock_guard lock(m_mutex);
    if (rowsAffected) *rowsAffected = -1;
    if (m_postgres && sqlbridge::IsAnsiWarningsOff(sql)) {
        if (!m_open) {
            error = NotOpen();
            return false;
        }
        return true;
    }
    SQLHSTMT stmt = AllocStatement(error);
    if (!stmt) return false;
    const std::string text = Prepared(sql);
    const SQLRETURN rc = SQLExecDirect(stmt, Chars(text), SQL_NTS);
    const bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    if (!ok) {
        error = OdbcError(SQL_HANDLE_STMT, stmt, "The statement failed.");
    } else if (rowsAffected) {
        SQLLEN count = -1;
        if (rc == SQL_NO_DATA) count = 0;
        else if (SQL_SUCCEEDED(SQLRowCount(stmt, &count)) == false) count = -1;
        *rowsAffected = static_cast<long>(count);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

// The statement without the contents of its quoted literals: statements
// that differ only there return the same columns (a text column's declared
// size may differ, and a longer value is read again whole). A quoted name
// stays: it names another column.
std::string CDbConnection::ShapeKey(const std::string& sql)
{
    std::string key;
    key.reserve(sql.size());
    for (size_t i = 0; i < sql.size();) {
        if (!sqltext::OpensQuoted(sql[i])) {
            key += sql[i++];
            continue;
        }
        bool closed = false;
        const size_t end = sqltext::SkipQuoted(sql, i, &closed);
        if (sql[i] == '"')
            key.append(sql, i, end - i);
        else
            key += closed ? "''" : "'";
        i = end;
    }
    return key;
}

std::unique_ptr<CDbRecordset> CDbConnection::Query(const std::string& sql, CDbError& error)
{
    std::unique_lock lock(m_mutex);
    SQLHSTMT stmt = AllocStatement(error);
    if (!stmt) return nullptr;
    const std::string text = Prepared(sql);
    const SQLRETURN rc = SQLExecDirect(stmt, Chars(text), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        error = OdbcError(SQL_HANDLE_STMT, stmt, "The query failed.");
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return nullptr;
    }
    return OpenResult(std::move(lock), stmt, text, nullptr, error);
}

std::unique_ptr<CDbRecordset> CDbConnection::OpenResult(std::unique_lock<std::recursive_mutex> lock, void* stmt,
                                                        const std::string& text, bool* keptBusy, CDbError& error)
{
    auto rs = std::make_unique<CDbRecordset>(CDbRecordset::Token{}, std::move(lock), stmt, &m_liveRecordsets,
                                             m_fetchRows, m_getDataInBlock, keptBusy);
    // Asking the driver to describe each column costs about as much as
    // reading a row; a board load runs one statement per engineer row that
    // differs from the last only in its values.
    std::string key = ShapeKey(text);
    const auto known = m_shapes.find(key);
    if (!rs->Describe(error, known == m_shapes.end() ? nullptr : &known->second)) return nullptr;
    if (known == m_shapes.end() && !rs->Shape().names.empty()) {
        if (m_shapes.size() >= kMaxShapes) m_shapes.clear();
        m_shapes.emplace(std::move(key), rs->Shape());
    }
    if (!rs->FetchRow(error)) return nullptr;
    return rs;
}

bool CDbConnection::ExecuteWithParameters(void* stmt, const std::vector<SDbParameter>& parameters, CDbError& error)
{
    SQLSMALLINT markers = 0;
    if (!SQL_SUCCEEDED(SQLNumParams(stmt, &markers))) {
        error = OdbcError(SQL_HANDLE_STMT, stmt, "The query failed.");
        return false;
    }
    if (static_cast<size_t>(markers) != parameters.size()) {
        error = {kDbCannotConvert, "", "The statement's parameters and the values given for them differ in number."};
        return false;
    }
    if (m_commandTimeout > 0 && !m_postgres)
        SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_commandTimeout)), 0);
    // The driver reads the values at the execution: they live in parameters until then.
    std::vector<SQLLEN> lengths(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        const SDbParameter& parameter = parameters[i];
        lengths[i] = static_cast<SQLLEN>(parameter.value.size());
        // A key goes as fixed width text, so the server compares it with a
        // key column as it compares two of them (and uses the column's index).
        SQLSMALLINT type = SQL_TYPE_TIMESTAMP;
        SQLULEN size = 19;
        if (parameter.type == SDbParameter::EType::kKey) {
            type = SQL_CHAR;
            size = std::max<SQLULEN>(1, parameter.value.size());
        } else if (parameter.type == SDbParameter::EType::kNumber) {
            type = SQL_INTEGER;
            size = 10;
        }
        const SQLRETURN bound =
            SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, type, size, 0,
                             const_cast<char*>(parameter.value.data()), lengths[i], &lengths[i]);
        if (!SQL_SUCCEEDED(bound)) {
            error = OdbcError(SQL_HANDLE_STMT, stmt, "The query failed.");
            SQLFreeStmt(stmt, SQL_RESET_PARAMS);
            return false;
        }
    }
    const SQLRETURN rc = SQLExecute(stmt);
    const bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    if (!ok) {
        error = OdbcError(SQL_HANDLE_STMT, stmt, "The query failed.");
        // A prepared statement whose session the server ended is reported
        // by the PostgreSQL driver as a general error, not a lost
        // connection; the connection itself knows better, and a caller that
        // opens a new session on a lost one must be told it was lost.
        SQLUINTEGER dead = SQL_CD_FALSE;
        if (!IsConnectionLost(error) &&
            SQL_SUCCEEDED(SQLGetConnectAttr(m_dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE)
            error.sqlState = "08S01";
    }
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    return ok;
}

std::unique_ptr<CDbRecordset> CDbConnection::QueryKept(const std::string& sql, const std::vector<std::string>& times,
                                                       CDbError& error)
{
    std::vector<SDbParameter> parameters;
    parameters.reserve(times.size());
    for (const std::string& time : times) parameters.push_back({SDbParameter::EType::kTime, time});
    return QueryKept(sql, parameters, error);
}

std::unique_ptr<CDbRecordset> CDbConnection::QueryKept(const std::string& sql,
                                                       const std::vector<SDbParameter>& parameters, CDbError& error)
{
    std::unique_lock lock(m_mutex);
    if (!m_open) {
        error = NotOpen();
        return nullptr;
    }
    const std::string text = Prepared(sql);
    auto found = m_kept.find(text);
    if (found != m_kept.end() && found->second.busy) {
        found->second.lastRun = ++m_keptRuns;
        // Read again while an earlier run is still being read: a handle of its own.
        SQLHSTMT stmt = PrepareStatement(text, error);
        if (!stmt) return nullptr;
        if (!ExecuteWithParameters(stmt, parameters, error)) {
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            return nullptr;
        }
        return OpenResult(std::move(lock), stmt, text, nullptr, error);
    }
    CKeptStatement* kept = RunKept(text, parameters, error);
    if (!kept) return nullptr;
    kept->busy = true;
    return OpenResult(std::move(lock), kept->stmt, text, &kept->busy, error);
}

bool CDbConnection::ExecuteKept(const std::string& sql, const std::vector<SDbParameter>& parameters, CDbError& error,
                                long* rowsAffected)
{
    std::lock_guard lock(m_mutex);
    if (rowsAffected) *rowsAffected = -1;
    if (!m_open) {
        error = NotOpen();
        return false;
    }
    // Statements that return no rows hold no result open, so a kept one is never busy.
    CKeptStatement* kept = RunKept(Prepared(sql), parameters, error);
    if (!kept) return false;
    if (rowsAffected) {
        SQLLEN count = -1;
        if (!SQL_SUCCEEDED(SQLRowCount(kept->stmt, &count))) count = -1;
        *rowsAffected = static_cast<long>(count);
    }
    SQLFreeStmt(kept->stmt, SQL_CLOSE);
    return true;
}

void* CDbConnection::PrepareStatement(const std::string& text, CDbError& error)
{
    SQLHSTMT stmt = AllocStatement(error);
    if (stmt && !SQL_SUCCEEDED(SQLPrepare(stmt, Chars(text), SQL_NTS))) {
        error = OdbcError(SQL_HANDLE_STMT, stmt, "The query failed.");
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return nullptr;
    }
    return stmt;
}

CDbConnection::CKeptStatement* CDbConnection::RunKept(const std::string& text,
                                                      const std::vector<SDbParameter>& parameters, CDbError& error)
{
    auto found = m_kept.find(text);
    for (bool reused = found != m_kept.end();; reused = false) {
        if (!reused) {
            while (m_kept.size() >= kMaxKept)
                if (!FreeLeastRecentlyRunKept()) break;
            SQLHSTMT stmt = PrepareStatement(text, error);
            if (!stmt) return nullptr;
            found = m_kept.insert_or_assign(text, CKeptStatement{stmt, false}).first;
        }
        CKeptStatement& kept = found->second;
        kept.lastRun = ++m_keptRuns;
        if (ExecuteWithParameters(kept.stmt, parameters, error)) return &kept;
        SQLFreeHandle(SQL_HANDLE_STMT, kept.stmt);
        m_kept.erase(found);
        // A statement prepared earlier can fail where a new one would not
        // (the tables it reads were altered since): prepared again once.
        // Not inside a transaction: the driver may have rolled back its
        // earlier statements with the failure (a DSN's "Protocol=7.4-1"),
        // and a second run that went through would then commit the rest
        // of a write without its start. The transaction fails instead.
        if (!reused || m_inTransaction || IsConnectionLost(error) || TimedOut(error)) return nullptr;
    }
}

void CDbConnection::ForgetKeptStatements()
{
    std::lock_guard lock(m_mutex);
    FreeKept(false);
}

void CDbConnection::FreeKept(bool busyToo)
{
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->second.busy && !busyToo) {
            ++it;
            continue;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, it->second.stmt);
        it = m_kept.erase(it);
    }
}

bool CDbConnection::FreeLeastRecentlyRunKept()
{
    auto oldest = m_kept.end();
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (!it->second.busy && (oldest == m_kept.end() || it->second.lastRun < oldest->second.lastRun)) oldest = it;
    if (oldest == m_kept.end()) return false;
    SQLFreeHandle(SQL_HANDLE_STMT, oldest->second.stmt);
    m_kept.erase(oldest);
    return true;
}
