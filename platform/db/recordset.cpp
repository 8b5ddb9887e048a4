#include "platform/db/recordset.h"

#include "platform/db/odbc_diag.h"

#include <cstring>
#include <strings.h>

CDbRecordset::CDbRecordset(Token, std::unique_lock<std::recursive_mutex> lock, void* stmt, int* liveCount)
    : m_lock(std::move(lock)), m_stmt(stmt), m_liveCount(liveCount)
{
    if (m_liveCount) ++*m_liveCount;
}

CDbRecordset::~CDbRecordset() { Close(); }

void CDbRecordset::Close()
{
    if (m_stmt) {
        SQLCloseCursor(m_stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        m_stmt = nullptr;
    }
    if (m_liveCount) {
        --*m_liveCount;
        m_liveCount = nullptr;
    }
    m_eof = true;
    m_row.clear();
    if (m_lock.owns_lock()) m_lock.unlock();
}

bool CDbRecordset::Describe(CDbError& error)
{
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &count))) {
        error = OdbcError(SQL_HANDLE_STMT, m_stmt, "The result could not be described.");
        return false;
    }
    m_names.resize(count);
    m_types.resize(count);
    m_scales.resize(count);
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLen = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(m_stmt, c, name, sizeof name, &nameLen, &type, &size, &scale, &nullable))) {
            error = OdbcError(SQL_HANDLE_STMT, m_stmt, "The result could not be described.");
            return false;
        }
        m_names[c - 1] = reinterpret_cast<const char*>(name);
        m_types[c - 1] = type;
        m_scales[c - 1] = scale;
    }
    return true;
}

namespace {
enum class EFetchAs { Text, Integer, Double, Timestamp, Time };

EFetchAs FetchKind(SQLSMALLINT type, SQLSMALLINT scale)
{
    switch (type) {
    case SQL_SMALLINT: case SQL_INTEGER: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT:
        return EFetchAs::Integer;
    case SQL_DECIMAL: case SQL_NUMERIC:
        return scale == 0 ? EFetchAs::Integer : EFetchAs::Double;
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
        return EFetchAs::Double;
    case SQL_TYPE_DATE: case SQL_TYPE_TIMESTAMP: case SQL_DATE: case SQL_TIMESTAMP:
        return EFetchAs::Timestamp;
    case SQL_TYPE_TIME: case SQL_TIME:
        return EFetchAs::Time;
    default:
        return EFetchAs::Text;
    }
}
} // namespace

bool CDbRecordset::FetchRow(CDbError& error)
{
    m_row.assign(m_names.size(), CDbVariant());
    if (m_names.empty()) {
        m_eof = true;
        return true;
    }
    const SQLRETURN rc = SQLFetch(m_stmt);
    if (rc == SQL_NO_DATA) {
        m_eof = true;
        return true;
    }
    if (!SQL_SUCCEEDED(rc)) {
        error = OdbcError(SQL_HANDLE_STMT, m_stmt, "The next row could not be read.");
        m_eof = true;
        return false;
    }
    m_eof = false;
    for (size_t i = 0; i < m_names.size(); ++i) {
        const SQLUSMALLINT col = static_cast<SQLUSMALLINT>(i + 1);
        SQLLEN indicator = 0;
        SQLRETURN r = SQL_SUCCESS;
        switch (FetchKind(m_types[i], m_scales[i])) {
        case EFetchAs::Integer: {
            SQLBIGINT v = 0;
            r = SQLGetData(m_stmt, col, SQL_C_SBIGINT, &v, sizeof v, &indicator);
            if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA) m_row[i] = CDbVariant::FromInteger(v);
            break;
        }
        case EFetchAs::Double: {
            double v = 0;
            r = SQLGetData(m_stmt, col, SQL_C_DOUBLE, &v, sizeof v, &indicator);
            if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA) m_row[i] = CDbVariant::FromDouble(v);
            break;
        }
        case EFetchAs::Timestamp: {
            SQL_TIMESTAMP_STRUCT v{};
            r = SQLGetData(m_stmt, col, SQL_C_TYPE_TIMESTAMP, &v, sizeof v, &indicator);
            if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA)
                m_row[i] = CDbVariant::FromDate(CDateTime(v.year, v.month, v.day, v.hour, v.minute, v.second));
            break;
        }
        case EFetchAs::Time: {
            SQL_TIME_STRUCT v{};
            r = SQLGetData(m_stmt, col, SQL_C_TYPE_TIME, &v, sizeof v, &indicator);
            if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA)
                m_row[i] = CDbVariant::FromDate(CDateTime(1899, 12, 30, v.hour, v.minute, v.second));
            break;
        }
        case EFetchAs::Text: {
            std::string text;
            char buf[4096];
            bool null = false;
            for (;;) {
                r = SQLGetData(m_stmt, col, SQL_C_CHAR, buf, sizeof buf, &indicator);
                if (r == SQL_NO_DATA) { r = SQL_SUCCESS; break; }
                if (!SQL_SUCCEEDED(r)) break;
                if (indicator == SQL_NULL_DATA) { null = true; break; }
                const size_t got = (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buf))
                    ? sizeof buf - 1 : static_cast<size_t>(indicator);
                text.append(buf, got);
                if (r == SQL_SUCCESS) break;
            }
            if (SQL_SUCCEEDED(r) && !null) m_row[i] = CDbVariant::FromText(std::move(text));
            break;
        }
        }
        if (!SQL_SUCCEEDED(r)) {
            error = OdbcError(SQL_HANDLE_STMT, m_stmt, "A field could not be read.");
            return false;
        }
    }
    return true;
}

bool CDbRecordset::MoveNext(CDbError& error)
{
    if (!m_stmt || m_eof) {
        error = {kDbNoCurrentRow, "", "Either BOF or EOF is True, or the current record has been deleted."};
        return false;
    }
    return FetchRow(error);
}

bool CDbRecordset::GetField(int index, CDbVariant& out, CDbError& error) const
{
    if (m_eof) {
        error = {kDbNoCurrentRow, "", "Either BOF or EOF is True, or the current record has been deleted."};
        return false;
    }
    if (index < 0 || index >= static_cast<int>(m_row.size())) {
        error = {kDbNoSuchField, "", "Item cannot be found in the collection corresponding to the requested name or ordinal."};
        return false;
    }
    out = m_row[index];
    return true;
}

bool CDbRecordset::GetField(const std::string& name, CDbVariant& out, CDbError& error) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (strcasecmp(m_names[i].c_str(), name.c_str()) == 0) return GetField(static_cast<int>(i), out, error);
    error = {kDbNoSuchField, "", "Item cannot be found in the collection corresponding to the requested name or ordinal."};
    return false;
}

namespace {
bool AsText(const CDbVariant& v, std::string& out, CDbError& error)
{
    if (v.ToText(out)) return true;
    error = {kDbNullValue, "", "Invalid use of Null."};
    return false;
}
} // namespace

bool CDbRecordset::GetText(const std::string& name, std::string& out, CDbError& error) const
{
    CDbVariant v;
    return GetField(name, v, error) && AsText(v, out, error);
}

bool CDbRecordset::GetText(int index, std::string& out, CDbError& error) const
{
    CDbVariant v;
    return GetField(index, v, error) && AsText(v, out, error);
}

bool CDbRecordset::Bind(CRecordBinding& shape, CDbError& error) const
{
    if (m_eof) {
        error = {kDbNoCurrentRow, "", "Either BOF or EOF is True, or the current record has been deleted."};
        return false;
    }
    for (size_t row = 1; row <= shape.Size(); ++row) {
        const CBindColumn& column = shape.Column(row);
        if (column.ordinal < 1 || column.ordinal > static_cast<int>(m_row.size())) {
            error = {kDbNoSuchField, "", "A bound column is not in the result: ordinal " + std::to_string(column.ordinal) + "."};
            return false;
        }
        const CDbVariant& v = m_row[column.ordinal - 1];
        if (v.IsNull()) {
            shape.SetNull(row);
            continue;
        }
        bool ok = false;
        switch (column.type) {
        case EBindType::VarChar: {
            std::string text;
            ok = v.ToText(text);
            if (ok) shape.SetText(row, text);
            break;
        }
        case EBindType::Integer:
        case EBindType::Boolean: {
            long long n = 0;
            ok = v.ToInteger(n);
            if (ok) shape.SetInteger(row, column.type == EBindType::Boolean ? (n != 0) : n);
            break;
        }
        case EBindType::Double: {
            double d = 0;
            ok = v.ToDouble(d);
            if (ok) shape.SetDouble(row, d);
            break;
        }
        case EBindType::Date: {
            CDateTime date;
            ok = v.ToDate(date);
            if (ok) shape.SetDate(row, date);
            break;
        }
        }
        if (!ok) {
            shape.SetNull(row);
            shape.SetStatus(row, kBindCantConvert);
        }
    }
    return true;
}
