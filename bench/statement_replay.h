#pragma once
// The statements a program ran, again through the driver alone: each
// executed, every row fetched and every field read as text. What a launch or
// a reload is measured against.
#include "platform/db/connection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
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

} // namespace bench
