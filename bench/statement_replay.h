#pragma once
// The statements a program ran, again through the driver alone: each
// executed, every row fetched and every field read as text. What a launch or
// a reload is measured against.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// What a launch is measured against starts where the launch starts: on a
// session that has not run anything yet (the server's first execution of a
// statement in a session costs more than the next ones). A reload runs on
// the program's warm session, and so does its replay.
enum class ESession { kWarm, kFreshEachRun };

// The best of runs, in seconds; the time to connect is not counted.
inline double ReplayStatements(const std::string& connectionString, const std::vector<std::string>& statements,
                               int runs, ESession session = ESession::kWarm)
{
    // The forms the database layer bridges on this server, as it sends them.
    CDbConnection bridge;
    CDbError error;
    bridge.Open(connectionString, error);
    std::vector<std::string> texts;
    for (const std::string& s : statements)
        if (s.find("ANSI_WARNINGS") == std::string::npos) texts.push_back(bridge.Prepared(s));
    bridge.Close();

    SQLHENV env = nullptr;
    SQLHDBC dbc = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string connection = connectionString;
    const auto connect = [&] {
        return SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS,
                                              nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    };
    double best = std::numeric_limits<double>::max();
    std::vector<char> buf(1 << 16);
    bool connected = false;
    for (int run = 0; run < runs; ++run) {
        if (!connected && !(connected = connect())) break;
        const auto start = std::chrono::steady_clock::now();
        for (std::string& sql : texts) {
            SQLHSTMT stmt = nullptr;
            SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
            SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
            SQLSMALLINT columns = 0;
            SQLNumResultCols(stmt, &columns);
            while (columns > 0 && SQL_SUCCEEDED(SQLFetch(stmt))) {
                for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                    SQLLEN indicator = 0;
                    SQLGetData(stmt, c, SQL_C_CHAR, buf.data(), static_cast<SQLLEN>(buf.size()), &indicator);
                }
            }
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (session == ESession::kFreshEachRun) {
            SQLDisconnect(dbc);
            connected = false;
        }
    }
    if (connected) SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return best;
}

// The statements as the program reads them: through its database layer, a
// block of rows a fetch, every field of every row taken. Each group runs on
// a session of its own, all groups side by side (one group: one session).
// The best of runs, in seconds, from warm sessions; connecting is not
// counted.
inline double ReplayAsTheProgramReads(const std::string& connectionString,
                                      const std::vector<std::vector<std::string>>& groups, int runs)
{
    std::vector<std::unique_ptr<CDbConnection>> sessions;
    for (size_t g = 0; g < groups.size(); ++g) {
        auto session = std::make_unique<CDbConnection>();
        CDbError error;
        if (!session->Open(connectionString, error)) return -1;
        sessions.push_back(std::move(session));
    }
    const auto replay = [](CDbConnection& session, const std::vector<std::string>& statements) {
        CDbError error;
        CDbVariant value;
        for (const std::string& sql : statements) {
            if (sql.find("ANSI_WARNINGS") != std::string::npos) continue;
            auto rs = session.Query(sql, error);
            while (rs && !rs->IsEOF()) {
                for (int c = 0; c < rs->FieldCount(); ++c) rs->GetField(c, value, error);
                if (!rs->MoveNext(error)) break;
            }
        }
    };
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        {
            std::vector<std::jthread> side;
            for (size_t g = 1; g < groups.size(); ++g) side.emplace_back([&, g] { replay(*sessions[g], groups[g]); });
            if (!groups.empty()) replay(*sessions[0], groups[0]);
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace bench
