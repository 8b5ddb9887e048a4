#include "platform/db/row_block.h"

#include "platform/db/odbc_diag.h"

#include <algorithm>
#include <cstring>
#include <string>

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

namespace {

CDbVariant Timestamp(const SQL_TIMESTAMP_STRUCT& v)
{
    return CDbVariant::FromDate(CDateTime(v.year, v.month, v.day, v.hour, v.minute, v.second));
}

CDbVariant Time(const SQL_TIME_STRUCT& v) { return CDbVariant::FromDate(CDateTime(1899, 12, 30, v.hour, v.minute, v.second)); }

} // namespace

bool ReadFieldByGetData(SQLHSTMT stmt, SQLUSMALLINT col, EFetchAs kind, CDbVariant& out)
{
    out = CDbVariant();
    SQLLEN indicator = 0;
    SQLRETURN r = SQL_SUCCESS;
    switch (kind) {
    case EFetchAs::Integer: {
        SQLBIGINT v = 0;
        r = SQLGetData(stmt, col, SQL_C_SBIGINT, &v, sizeof v, &indicator);
        if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA) out = CDbVariant::FromInteger(v);
        break;
    }
    case EFetchAs::Double: {
        double v = 0;
        r = SQLGetData(stmt, col, SQL_C_DOUBLE, &v, sizeof v, &indicator);
        if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA) out = CDbVariant::FromDouble(v);
        break;
    }
    case EFetchAs::Timestamp: {
        SQL_TIMESTAMP_STRUCT v{};
        r = SQLGetData(stmt, col, SQL_C_TYPE_TIMESTAMP, &v, sizeof v, &indicator);
        if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA) out = Timestamp(v);
        break;
    }
    case EFetchAs::Time: {
        SQL_TIME_STRUCT v{};
        r = SQLGetData(stmt, col, SQL_C_TYPE_TIME, &v, sizeof v, &indicator);
        if (SQL_SUCCEEDED(r) && indicator != SQL_NULL_DATA) out = Time(v);
        break;
    }
    case EFetchAs::Text: {
        std::string text;
        char buf[4096];
        bool null = false;
        for (;;) {
            r = SQLGetData(stmt, col, SQL_C_CHAR, buf, sizeof buf, &indicator);
            if (r == SQL_NO_DATA) { r = SQL_SUCCESS; break; }
            if (!SQL_SUCCEEDED(r)) break;
            if (indicator == SQL_NULL_DATA) { null = true; break; }
            const size_t got = (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buf))
                ? sizeof buf - 1 : static_cast<size_t>(indicator);
            text.append(buf, got);
            if (r == SQL_SUCCESS) break;
        }
        if (SQL_SUCCEEDED(r) && !null) out = CDbVariant::FromText(std::move(text));
        break;
    }
    }
    return SQL_SUCCEEDED(r);
}

namespace {

// Text columns declaring up to this many characters are bound whole.
constexpr SQLULEN kWholeText = 1000;
// The buffer of a longer or unsized text column; longer values are read again.
constexpr SQLLEN kTextPart = 256;
// About the size of one block's buffers.
constexpr size_t kBlockBytes = 256 * 1024;

bool IsSizedText(SQLSMALLINT type, SQLULEN size)
{
    const bool text = type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_WCHAR || type == SQL_WVARCHAR;
    return text && size > 0 && size <= kWholeText;
}

} // namespace

void UnbindRowBlock(SQLHSTMT stmt)
{
    SQLFreeStmt(stmt, SQL_UNBIND);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
}

bool CRowBlock::Bind(SQLHSTMT stmt, const CResultColumns& columns, int maxRows, bool getDataInBlock)
{
    if (maxRows < 2 || columns.types.empty()) return false;
    m_columns.assign(columns.types.size(), Column());
    size_t rowBytes = 0;
    bool partial = false;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Column& c = m_columns[i];
        c.kind = FetchKind(columns.types[i], columns.scales[i]);
        switch (c.kind) {
        case EFetchAs::Integer: c.cType = SQL_C_SBIGINT; c.width = sizeof(SQLBIGINT); break;
        case EFetchAs::Double: c.cType = SQL_C_DOUBLE; c.width = sizeof(double); break;
        case EFetchAs::Timestamp: c.cType = SQL_C_TYPE_TIMESTAMP; c.width = sizeof(SQL_TIMESTAMP_STRUCT); break;
        case EFetchAs::Time: c.cType = SQL_C_TYPE_TIME; c.width = sizeof(SQL_TIME_STRUCT); break;
        case EFetchAs::Text:
            c.cType = SQL_C_CHAR;
            if (IsSizedText(columns.types[i], columns.sizes[i])) {
                // Sizes count characters; UTF-8 takes up to four bytes for one.
                c.width = static_cast<SQLLEN>(4 * columns.sizes[i] + 1);
            } else {
                c.width = kTextPart;
                partial = true;
            }
            break;
        }
        rowBytes += static_cast<size_t>(c.width) + sizeof(SQLLEN);
    }
    if (partial && !getDataInBlock) return false;
    const SQLULEN rows = std::min<SQLULEN>(static_cast<SQLULEN>(maxRows), std::max<size_t>(1, kBlockBytes / rowBytes));
    if (rows < 2) return false;
    for (Column& c : m_columns) {
        c.data.assign(static_cast<size_t>(c.width) * rows, 0);
        c.indicators.assign(rows, 0);
    }
    m_status.assign(rows, SQL_ROW_NOROW);

    SQLULEN granted = 0;
    bool ok = SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE,
                                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_BIND_BY_COLUMN)), 0))
        && SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0))
        && SQL_SUCCEEDED(SQLGetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, &granted, 0, nullptr)) && granted == rows
        && SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0))
        && SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0));
    for (size_t i = 0; ok && i < m_columns.size(); ++i) {
        Column& c = m_columns[i];
        ok = SQL_SUCCEEDED(SQLBindCol(stmt, static_cast<SQLUSMALLINT>(i + 1), c.cType, c.data.data(), c.width,
                                      c.indicators.data()));
    }
    if (!ok) {
        UnbindRowBlock(stmt);
        m_columns.clear();
        return false;
    }
    return true;
}

bool CRowBlock::Next(SQLHSTMT stmt, std::vector<CDbVariant>& row, bool& eof, CDbError& error)
{
    if (m_next >= m_fetched) {
        m_next = m_fetched = 0;
        const SQLRETURN rc = m_done ? SQL_NO_DATA : SQLFetch(stmt);
        if (rc == SQL_NO_DATA || (SQL_SUCCEEDED(rc) && m_fetched == 0)) {
            m_done = true;
            eof = true;
            return true;
        }
        if (!SQL_SUCCEEDED(rc)) {
            error = OdbcError(SQL_HANDLE_STMT, stmt, "The next row could not be read.");
            eof = true;
            return false;
        }
    }
    const SQLULEN r = m_next++;
    if (m_status[r] == SQL_ROW_ERROR) {
        error = OdbcError(SQL_HANDLE_STMT, stmt, "The next row could not be read.");
        eof = true;
        return false;
    }
    eof = false;
    row.resize(m_columns.size());
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (!ReadCell(stmt, c, r, row[c])) {
            error = OdbcError(SQL_HANDLE_STMT, stmt, "A field could not be read.");
            return false;
        }
    }
    return true;
}

bool CRowBlock::ReadCell(SQLHSTMT stmt, size_t column, SQLULEN r, CDbVariant& out)
{
    const Column& c = m_columns[column];
    const SQLLEN indicator = c.indicators[r];
    if (indicator == SQL_NULL_DATA) {
        out = CDbVariant();
        return true;
    }
    const char* at = c.data.data() + static_cast<size_t>(c.width) * r;
    switch (c.kind) {
    case EFetchAs::Integer: {
        SQLBIGINT v;
        std::memcpy(&v, at, sizeof v);
        out = CDbVariant::FromInteger(v);
        return true;
    }
    case EFetchAs::Double: {
        double v;
        std::memcpy(&v, at, sizeof v);
        out = CDbVariant::FromDouble(v);
        return true;
    }
    case EFetchAs::Timestamp: {
        SQL_TIMESTAMP_STRUCT v;
        std::memcpy(&v, at, sizeof v);
        out = Timestamp(v);
        return true;
    }
    case EFetchAs::Time: {
        SQL_TIME_STRUCT v;
        std::memcpy(&v, at, sizeof v);
        out = Time(v);
        return true;
    }
    case EFetchAs::Text:
        if (indicator != SQL_NO_TOTAL && indicator < c.width) {
            out = CDbVariant::FromText(std::string(at, static_cast<size_t>(indicator)));
            return true;
        }
        // Longer than its buffer: the whole value from its row.
        if (!SQL_SUCCEEDED(SQLSetPos(stmt, static_cast<SQLSETPOSIROW>(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
            return false;
        return ReadFieldByGetData(stmt, static_cast<SQLUSMALLINT>(column + 1), c.kind, out);
    }
    return false;
}
