#pragma once
// One ODBC connection, shared by the GUI thread and worker threads. One
// mutex serialises every statement: an execution holds it while it runs, a
// recordset holds it from its query until it is closed, so two threads never
// interleave on the connection (the same thread may nest reads).
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// A value for a parameter marker of a kept statement, written as text: a
// time as "YYYY-MM-DD HH:MM:SS", a key as its code (compared as the fixed
// width text the key columns hold, trailing blanks ignored) or as a whole
// number.
struct SDbParameter {
    enum class EType { kTime, kKey, kNumber };
    EType type = EType::kTime;
    std::string value;
};

class CDbConnection {
public:
    CDbConnection();
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    // Opens by a "dsn=..;uid=..;pwd=..;" text. Opening an open connection
    // closes it first. On PostgreSQL the session is made to treat a
    // backslash in a text literal as an ordinary character
    // (standard_conforming_strings), since doubled quotes are the only
    // escape the statements use; a server that will not is refused.
    bool Open(const std::string& connectionString, CDbError& error);
    // The same, made straight on the named database (none: the login's own),
    // as SetDefaultDatabase would switch to it afterwards, without the second
    // session a PostgreSQL switch costs. A later switch starts from
    // connectionString as given.
    bool Open(const std::string& connectionString, const std::string& database, CDbError& error);
    // Opens again with the text of the session that was lost (the same
    // login, on the database it was switched to). Refused while a result of
    // the old session is still open on this thread.
    bool Reopen(CDbError& error);
    // Takes other's login, session text, timeout and fetch size without
    // opening: Reopen then opens a session like other's.
    void CopyLoginFrom(const CDbConnection& other);
    // True for an error that says the session with the server is gone
    // (a lost link, a terminated backend, a session that a failed Reopen
    // left closed): only a new session helps.
    static bool IsConnectionLost(const CDbError& error);
    // True for an error that says a kept statement no longer fits its
    // tables (altered since it was prepared): prepared anew it runs.
    static bool IsPlanOutdated(const CDbError& error);
    void Close();
    bool IsOpen() const;

    // The database statements run in when they name none. On PostgreSQL,
    // where a session keeps its database, another name reconnects to it.
    bool SetDefaultDatabase(const std::string& name, CDbError& error);
    // Seconds a statement may run; 0 is no limit. A fresh connection has 30.
    int CommandTimeout() const;
    bool SetCommandTimeout(int seconds, CDbError& error);

    // True when the server reported itself as PostgreSQL at the open.
    bool IsPostgreSql() const { return m_postgres; }

    // Runs a statement that returns no rows; rowsAffected (when given) receives
    // the count the server reported, -1 when it reported none.
    bool Execute(const std::string& sql, CDbError& error, long* rowsAffected = nullptr);
    // Runs a query; the recordset stands on its first row, or at its end.
    std::unique_ptr<CDbRecordset> Query(const std::string& sql, CDbError& error);
    // Runs a query whose parameter markers (?) take times, in order, each
    // as "YYYY-MM-DD HH:MM:SS". The statement is prepared once a session and
    // kept, so a server that keeps plans plans it once: a refresh runs the
    // same large statement again and again with only its time moved on.
    std::unique_ptr<CDbRecordset> QueryKept(const std::string& sql, const std::vector<std::string>& times,
                                            CDbError& error);
    // The same with a value of its own type for each marker, in order: a
    // statement that takes keys as well as times keeps one text whatever
    // the keys.
    std::unique_ptr<CDbRecordset> QueryKept(const std::string& sql, const std::vector<SDbParameter>& parameters,
                                            CDbError& error);
    // A statement that returns no rows, kept prepared as QueryKept keeps
    // its queries: a write-back sends the same few updates at every step.
    bool ExecuteKept(const std::string& sql, const std::vector<SDbParameter>& parameters, CDbError& error,
                     long* rowsAffected = nullptr);
    // Lets go of every kept statement no result reads now: each is
    // prepared again at its next run.
    void ForgetKeptStatements();

    // Sessions opened from here on, when the login copied was PostgreSQL's,
    // have the server send a query's answer rows at a time (0: whole, as
    // a fresh connection does). A driver that takes a whole answer keeps it
    // all in memory until the result is closed, and a worker thread's
    // allocator keeps the freed middle of its heap for good: a reading
    // session that reads large lists ahead on a thread of its own then
    // leaves about one answer's worth resident per thread.
    void ReadInPortions(int rows);

    // Rows a query fetches at a time where the driver offers a row array
    // (64 on a fresh connection); 1 reads row by row, field by field.
    int FetchRows() const;
    void SetFetchRows(int rows);
    // Holds the statement lock, as a write group does from its first
    // statement to its commit.
    std::unique_lock<std::recursive_mutex> LockStatements() { return std::unique_lock(m_mutex); }
    // A transaction on this connection: statements after Begin stay
    // uncommitted until Commit; Rollback (also after a failed Commit)
    // undoes them. The caller holds LockStatements across the three.
    bool BeginTransaction(CDbError& error);
    bool Commit(CDbError& error);
    void Rollback();

    // The statement as it is sent to this server.
    std::string Prepared(const std::string& sql) const;

private:
    void* AllocStatement(CDbError& error);
    std::unique_ptr<CDbRecordset> OpenResult(std::unique_lock<std::recursive_mutex> lock, void* stmt,
                                             const std::string& text, bool* keptBusy, CDbError& error);
    struct CKeptStatement;
    void* PrepareStatement(const std::string& text, CDbError& error);
    // The kept statement of text (prepared now when there is none), run
    // with parameters; null when it failed (error says why).
    CKeptStatement* RunKept(const std::string& text, const std::vector<SDbParameter>& parameters, CDbError& error);
    bool ExecuteWithParameters(void* stmt, const std::vector<SDbParameter>& parameters, CDbError& error);
    void FreeKept(bool busyToo);
    // Frees the idle kept statement run longest ago; false when every one is being read.
    bool FreeLeastRecentlyRunKept();
    static std::string ShapeKey(const std::string& sql);
    bool SwitchPostgresDatabase(const std::string& name, CDbError& error);
    bool MakeBackslashesOrdinary(CDbError& error);
    bool ApplyPostgresTimeout(int seconds, CDbError& error);
    void PlanKeptStatementsOnce();
    void RunQueriesUncompiled();
    void PlanForEveryRow();
    bool SetAutoCommit(bool on, CDbError& error);

    mutable std::recursive_mutex m_mutex;
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    bool m_open = false;
    bool m_postgres = false;
    bool m_inTransaction = false;
    int m_commandTimeout = 30;
    int m_fetchRows = 64;
    int m_portionRows = 0;
    bool m_loginPostgres = false;  // the copied login's server was PostgreSQL
    bool m_getDataInBlock = false;
    std::string m_connectionString;  // as given to Open: a database switch starts from it
    std::string m_sessionString;     // as the open session was made: what Reopen uses
    int m_liveRecordsets = 0;
    // The columns of the statements run so far, by ShapeKey; a bound on
    // their number keeps a long day of ad-hoc statements from growing it.
    static constexpr size_t kMaxShapes = 512;
    std::unordered_map<std::string, CDbResultShape> m_shapes;
    // Prepared statements by their text. One that a result still reads is
    // busy: the same statement asked for meanwhile runs on a handle of its own.
    struct CKeptStatement {
        void* stmt = nullptr;
        bool busy = false;
        std::uint64_t lastRun = 0;  // m_keptRuns at its latest run
    };
    // The refresh reads of every view and the write-back's look-ups by key.
    // Past the limit the idle one run longest ago makes room: the refresh
    // texts name the engineers shown, so each switch of view brings new ones,
    // and freeing every idle statement at once took the write-back's with them.
    static constexpr size_t kMaxKept = 32;
    std::unordered_map<std::string, CKeptStatement> m_kept;
    std::uint64_t m_keptRuns = 0;
};
