/*
 * Runs SQL straight through the ODBC driver manager and hands results back as text. The
 * constructor connects, and the outcome shows in whether m_dbc is set. Exec and Query each work on
 * a statement handle of their own, freed before they return, so no cursor outlives a call. Both
 * clear m_lastError before they run, so a caller must read an error before the next call.
 */
#include "support/odbc_test_connection.h"

#include <sql.h>
#include <sqlext.h>

namespace testsupport {

namespace {
// ODBC numbers diagnostic records from 1. The messages are joined with blanks, and they belong to
// the handle, so callers fetch them before freeing it.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    std::string out;
    SQLCHAR state[6];
    SQLCHAR text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &len) == SQL_SUCCESS; ++i) {
        if (!out.empty()) out += ' ';
        out += reinterpret_cast<const char*>(text);
    }
    return out;
}
} // namespace

COdbcTestConnection::COdbcTestConnection(const std::string& connectionString)
{
    SQLHENV env = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The version must be declared before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = nullptr;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr,
        reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectionString.c_str())), SQL_NTS,
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    m_env = env;
    if (SQL_SUCCEEDED(rc)) {
        m_dbc = dbc;
    } else {
        // m_dbc stays null here, which is how IsOpen reports the failure.
        m_lastError = Diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
}

COdbcTestConnection::~COdbcTestConnection()
{
    // ODBC demands this order: disconnect, free the connection, then free its environment.
    if (m_dbc) {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

bool COdbcTestConnection::Exec(const std::string& sql)
{
    // Returning before the clear keeps the constructor's connection error readable.
    if (!m_dbc) return false;
    m_lastError.clear();
    SQLHSTMT st = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st);
    SQLRETURN rc = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    // ODBC 3 answers SQL_NO_DATA when an UPDATE or DELETE touches no row, which counts as success
    // here.
    bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    if (!ok) m_lastError = Diagnostics(SQL_HANDLE_STMT, st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return ok;
}

std::vector<std::vector<std::string>> COdbcTestConnection::Query(const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    if (!m_dbc) return rows;
    m_lastError.clear();
    SQLHSTMT st = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st);
    SQLRETURN rc = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = Diagnostics(SQL_HANDLE_STMT, st);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return rows;
    }
    SQLSMALLINT cols = 0;
    SQLNumResultCols(st, &cols);
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        std::vector<std::string> row;
        for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(cols); ++c) {
            std::string value;
            char buf[4096];
            SQLLEN ind = 0;
            bool isNull = false;
            // A long value comes in pieces, each closed by a null: 5000 single-byte characters
            // give 4095 with SQL_SUCCESS_WITH_INFO, then 905 with SQL_SUCCESS, which ends the
            // loop.
            for (;;) {
                SQLRETURN g = SQLGetData(st, c, SQL_C_CHAR, buf, sizeof buf, &ind);
                if (g == SQL_NO_DATA || !SQL_SUCCEEDED(g)) break;
                if (ind == SQL_NULL_DATA) { isNull = true; break; }
                value += buf;
                if (g == SQL_SUCCESS) break;
            }
            row.push_back(isNull ? std::string("<NULL>") : value);
        }
        rows.push_back(std::move(row));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return rows;
}

std::string COdbcTestConnection::Scalar(const std::string& sql)
{
    auto rows = Query(sql);
    // A failed query also ends here as an empty text; LastError tells it from a query without
    // rows.
    if (rows.empty() || rows[0].empty()) return {};
    return rows[0][0];
}

} // namespace testsupport
