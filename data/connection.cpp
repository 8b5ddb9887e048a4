/*
 * Opens and sets up the database session and runs statements on it. OpenCommunication connects,
 * switches to the schema and records platform and schema, so that a later reconnect can set up a
 * new session the same way. ChangeSettingsForDatabase must follow it, because it picks the SQL
 * dialect from the database type recorded there. The execute and query methods tell the observer
 * the statement's text, then go through one shared retry policy that holds the statement lock and
 * replaces a lost session once.
 */
#include "data/data_access.h"

#include "data/order_hold.h"
#include "platform/db/connection_string.h"
#include "platform/db/sql_text.h"
#include "records/convert.h"

#include <cctype>

CDataAccess::CDataAccess() = default;
CDataAccess::~CDataAccess() = default;

int CDataAccess::DatabaseTypeFromPlatform(const std::string& platform)
{
    return platform == "0" ? kOracle : StrToInt(platform);
}

namespace {
// A schema is pasted into "ALTER SESSION SET CURRENT_SCHEMA = ", so only a
// plain identifier may pass; anything else could carry a second statement.
bool IsSchemaIdentifier(const std::string& schema)
{
    if (schema.empty()) return false;
    for (char c : schema) {
        // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '$' && c != '#') return false;
    }
    return true;
}

CDbError NotAnIdentifier(const std::string& schema)
{
    return {kDbCannotConvert, "", "The schema name \"" + schema + "\" is not a valid identifier."};
}
} // namespace

bool CDataAccess::OpenCommunication(CUserSettings /*settings*/, std::string userId, std::string password,
                                    std::string dataSource, std::string schema, std::string platform)
{
    dataSource = Trim(dataSource);
    userId = TrimRight(userId);
    password = TrimRight(password);
    const std::string connectionString = "dsn=" + OdbcConnectionValue(dataSource) + ";" + "uid="
        + OdbcConnectionValue(userId) + ";" + "pwd=" + OdbcConnectionValue(password) + ";";
    schema = Trim(schema);

    CDbError error;
    // Cleared before connecting, so a connection that never opens leaves it empty, even after an
    // earlier attempt that failed in set-up.
    m_sessionSetUpFault.clear();
    // Opening on the database at once spares a PostgreSQL login its second
    // session; the switch below then only confirms it.
    bool ok = m_connection.Open(connectionString, platform == "1" ? schema : std::string(), error);
    // Kept apart because ok is overwritten by the schema switch; the failure branch needs to know
    // which of the two steps failed.
    const bool opened = ok;
    if (ok && platform == "1") {
        ok = m_connection.SetDefaultDatabase(schema, error);
    } else if (ok && platform == "0") {
        // An empty schema fails here too, so on Oracle the open cannot succeed without one.
        if (!IsSchemaIdentifier(schema)) {
            error = NotAnIdentifier(schema);
            ok = false;
        } else {
            ok = Execute("ALTER SESSION SET CURRENT_SCHEMA = " + schema, error);
        }
    }
    if (!ok) {
        LogError(" OpenCommunication: ", error);
        if (opened) {
            m_sessionSetUpFault = TrimRight(error.text);
            // An empty fault means that the connection did not open, so a refusal without text is
            // given its error code instead, such as "error 911".
            if (m_sessionSetUpFault.empty()) m_sessionSetUpFault = "error " + std::to_string(error.code);
        }
        if (m_connection.IsOpen()) m_connection.Close();
        return false;
    }
    // From here on the session is usable; the fields are set only after success, so a failed open
    // keeps the previous values.
    m_nCommandTimeout = m_connection.CommandTimeout();
    m_nDatabaseType = DatabaseTypeFromPlatform(platform);
    m_sessionPlatform = platform;
    m_sessionSchema = platform == "0" || platform == "1" ? schema : std::string();
    // The setting belongs to a session, and ChangeSettingsForDatabase has not yet applied it to
    // this one.
    m_ansiWarningsOff = false;
    DeleteOldAuditRows();
    return true;
}

bool CDataAccess::ChangeSettingsForDatabase(std::string schema)
{
    // The fragments wrap a formatted date or time, and one closing text serves all three openings.
    // On SQL Server they form an ODBC escape such as {d ...}; otherwise they form a TO_DATE or
    // TO_CHAR call ending in the format mask. They are set before the schema switch, so they stand
    // even when the switch fails.
    if (m_nDatabaseType == kSqlServer) {
        m_sqlN = "N";
        m_sqlTimestampOpen = "{Ts ";
        m_sqlDateOpen = "{d ";
        m_sqlTimeOpen = "{t ";
        m_sqlClose = "}";
    } else {
        m_sqlN = "N";
        m_sqlTimestampOpen = "TO_DATE(";
        m_sqlDateOpen = "TO_CHAR(";
        m_sqlTimeOpen = "TO_DATE(";
        m_sqlClose = ", 'yyyy-mm-dd HH24:MI:SS')";
    }
    m_sqlTimestampFormat = "%Y-%m-%d %H:%M:%S";
    m_sqlDateFormat = "%Y-%m-%d";

    CDbError error;
    bool ok = true;
    // An empty schema keeps the one the session already uses.
    if (!schema.empty()) {
        if (m_nDatabaseType == kSqlServer) {
            ok = m_connection.SetDefaultDatabase(schema, error);
        } else if (!IsSchemaIdentifier(schema)) {
            error = NotAnIdentifier(schema);
            ok = false;
        } else {
            ok = Execute("ALTER SESSION SET CURRENT_SCHEMA = " + schema, error);
        }
    }
    // Recorded only once the database took the switch, so a schema it refused is not remembered
    // for a new session.
    if (ok && !schema.empty()) m_sessionSchema = schema;
    if (ok && m_nDatabaseType == kSqlServer) ok = Execute("SET ANSI_WARNINGS OFF", error);
    if (ok && m_nDatabaseType == kSqlServer) m_ansiWarningsOff = true;
    if (!ok) {
        LogError(" ChangeSettingsForDatabase: ", error);
        return false;
    }
    return true;
}

bool CDataAccess::GetCompany(int& company, int& backendVersion)
{
    CDbError error;
    auto rs = Query("SELECT * FROM tsparameters", error);
    // Both columns are read into local texts first, so a failure leaves the caller's company and
    // backendVersion untouched.
    std::string comp, version;
    if (!rs || !rs->GetText("comp", comp, error) || !rs->GetText("backendversion", version, error)) {
        LogError(" GetCompany: ", error);
        return false;
    }
    company = StrToInt(comp);
    backendVersion = StrToInt(version);
    return true;
}

void CDataAccess::SetStatementObserver(std::function<void(const std::string&)> observer)
{
    m_observer = std::move(observer);
}

template <class Run>
auto CDataAccess::RunOnceMoreOnNewSession(CDbError& error, Run run) -> decltype(run())
{
    // Held until return, so no other thread's statement can slip in between the failed run, the
    // reconnect and the second run.
    auto lock = m_connection.LockStatements();
    auto result = run();
    if (result) return result;
    // Inside a write group a single statement must not be repeated: the transaction's earlier
    // statements went with the lost session. The failure is noted for the group, which can run
    // again as a whole.
    if (m_groupDepth > 0) {
        NoteStatementFailure(error);
        return result;
    }
    if (!CDbConnection::IsConnectionLost(error)) return result;
    CDbError reconnectError;
    if (!Reconnect(reconnectError)) {
        LogError(" Reconnect: ", reconnectError);
        // The caller gets the first failure in error; the reconnect's own error goes only to the
        // log.
        return result;
    }
    // The second result is final, whether or not it failed.
    return run();
}

bool CDataAccess::Execute(const std::string& sql, CDbError& error, long* rowsAffected)
{
    NoteStatement(sql);
    // Counted once per call, before the run and whatever its outcome, so even a failed statement
    // makes earlier reads count as stale.
    m_executed.fetch_add(1, std::memory_order_relaxed);
    return RunOnceMoreOnNewSession(error, [&] { return m_connection.Execute(sql, error, rowsAffected); });
}

std::unique_ptr<CDbRecordset> CDataAccess::Query(const std::string& sql, CDbError& error)
{
    NoteStatement(sql);
    return RunOnceMoreOnNewSession(error, [&] { return m_connection.Query(sql, error); });
}

std::unique_ptr<CDbRecordset> CDataAccess::QueryKept(const std::string& sql, const std::string& utcTime,
                                                     CDbError& error)
{
    // Makes one copy of the time per marker: a statement with two markers gets two equal
    // parameters, one without markers gets none.
    return QueryKept(sql, std::vector<SDbParameter>(Markers(sql), {SDbParameter::EType::kTime, utcTime}), error);
}

std::unique_ptr<CDbRecordset> CDataAccess::QueryKept(const std::string& sql,
                                                     const std::vector<SDbParameter>& parameters, CDbError& error)
{
    // Writing the values in costs a pass over the text, so it is done only when an observer will
    // see it.
    if (m_observer) NoteStatement(AsRun(sql, parameters));
    return RunOnceMoreOnNewSession(error, [&] { return m_connection.QueryKept(sql, parameters, error); });
}

bool CDataAccess::ExecuteKept(const std::string& sql, const std::vector<SDbParameter>& parameters, CDbError& error,
                              long* rowsAffected)
{
    if (m_observer) NoteStatement(AsRun(sql, parameters));
    m_executed.fetch_add(1, std::memory_order_relaxed);
    return RunOnceMoreOnNewSession(error,
                                   [&] { return m_connection.ExecuteKept(sql, parameters, error, rowsAffected); });
}

std::string CDataAccess::AsRun(const std::string& sql, const std::vector<SDbParameter>& parameters) const
{
    // Each marker outside quoted texts (as the driver counts them) with its
    // value written in.
    std::string asRun;
    std::size_t next = 0;
    for (std::size_t i = 0; i < sql.size();) {
        if (sqltext::OpensQuoted(sql[i])) {
            const std::size_t end = sqltext::SkipQuoted(sql, i);
            asRun.append(sql, i, end - i);
            i = end;
            continue;
        }
        // A marker with no value left stays a question mark. With the prefix N and the one key E1,
        // "a = ? AND b = '?'" becomes "a = N'E1' AND b = '?'".
        if (sql[i] != '?' || next >= parameters.size()) {
            asRun += sql[i++];
            continue;
        }
        ++i;
        const SDbParameter& parameter = parameters[next++];
        // Times become the dialect's stamp and keys become quoted literals; other values, such as
        // line numbers, go in bare.
        asRun += parameter.type == SDbParameter::EType::kTime  ? AuditStamp(parameter.value)
                 : parameter.type == SDbParameter::EType::kKey ? Text(parameter.value)
                                                               : parameter.value;
    }
    return asRun;
}

std::size_t CDataAccess::Markers(const std::string& sql)
{
    std::size_t markers = 0;
    for (std::size_t i = 0; i < sql.size();) {
        // Skips quoted text by the same rule as AsRun, so both agree on which question marks are
        // parameters.
        if (sqltext::OpensQuoted(sql[i])) {
            i = sqltext::SkipQuoted(sql, i);
            continue;
        }
        if (sql[i++] == '?') ++markers;
    }
    return markers;
}

std::string CDataAccess::Text(const std::string& value) const
{
    // O'Neil becomes N'O''Neil'. Before ChangeSettingsForDatabase has run the prefix is empty, and
    // the literal starts at its quote.
    return m_sqlN + "'" + EscapeSql(value) + "'";
}
