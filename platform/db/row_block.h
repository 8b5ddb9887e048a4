#pragma once
// Reading a result's fields (internal to platform/db): field by field with
// SQLGetData, or a block of rows at a time into bound column arrays where
// the driver offers a row array. A text column of unknown or large size is
// bound with a short buffer; a value that does not fit is read again with
// SQLGetData on its row, which needs a driver that reads within a block.
#include "platform/db/db_error.h"
#include "platform/db/variant.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

enum class EFetchAs { Text, Integer, Double, Timestamp, Time };

// How a column of this SQL type is read.
EFetchAs FetchKind(SQLSMALLINT type, SQLSMALLINT scale);

// One field of the statement's current row (1-based column) by SQLGetData.
// A null stays the null variant; false when the driver failed.
bool ReadFieldByGetData(SQLHSTMT stmt, SQLUSMALLINT column, EFetchAs kind, CDbVariant& out);

// Leaves the statement with no bound columns and a row array of one row.
void UnbindRowBlock(SQLHSTMT stmt);

// The described columns of a result.
struct CResultColumns {
    std::vector<SQLSMALLINT> types;
    std::vector<SQLSMALLINT> scales;
    std::vector<SQLULEN> sizes;
};

class CRowBlock {
public:
    CRowBlock() = default;
    CRowBlock(const CRowBlock&) = delete;
    CRowBlock& operator=(const CRowBlock&) = delete;

    // Binds the columns for up to maxRows rows a fetch. False when the
    // driver or the columns do not allow it; the statement is then left to
    // be read row by row and field by field.
    bool Bind(SQLHSTMT stmt, const CResultColumns& columns, int maxRows, bool getDataInBlock);

    // The next row into row (one variant per column); at the end of the
    // result eof is set and row is left alone.
    bool Next(SQLHSTMT stmt, std::vector<CDbVariant>& row, bool& eof, CDbError& error);

private:
    struct Column {
        EFetchAs kind = EFetchAs::Text;
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLLEN width = 0;  // bytes of one row's value
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
    };
    bool ReadCell(SQLHSTMT stmt, size_t column, SQLULEN row, CDbVariant& out);

    std::vector<Column> m_columns;
    std::vector<SQLUSMALLINT> m_status;
    SQLULEN m_fetched = 0;  // rows the last fetch brought
    SQLULEN m_next = 0;     // the row of the block handed out next
    bool m_done = false;
};
