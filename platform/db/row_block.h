#pragma once
// Reading a result's fields (internal to platform/db): field by field with
// SQLGetData, or a block of rows at a time into bound column arrays where
// the driver offers a row array. A text column of unknown or large size is
// bound with a short buffer; a value that does not fit is read again with
// SQLGetData on its row, which needs a driver that reads within a block.
// Once a result has filled a block, the next block is fetched on a worker
// thread while the reader takes the rows of this one.
#include "platform/db/db_error.h"
#include "platform/db/variant.h"

#include <sql.h>
#include <sqlext.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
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
    // Waits for a fetch under way: the driver must not write into freed buffers.
    ~CRowBlock();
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
        SQLLEN width = 0;         // bytes of one row's value
        size_t dataAt = 0;        // where its values start in a rowset's buffers
        size_t indicatorsAt = 0;  // and its indicators
    };
    // What one fetch left in one of the two rowsets' buffers.
    struct Rowset {
        std::vector<SQLUSMALLINT> status;
        SQLULEN fetched = 0;
    };
    enum class EAhead { Idle, Asked, Fetched };

    // Fetches into the rowset's buffers; the statement is touched by one
    // thread at a time, the reader or the worker.
    SQLRETURN FetchInto(SQLHSTMT stmt, int rowset);
    const char* RowsetAt(int rowset) const;
    SQLLEN IndicatorOf(const Column& c, int rowset, SQLULEN row) const;
    // A text longer than its buffer, read again from its row (ReadCell).
    static bool IsCut(const Column& c, SQLLEN indicator);
    // Such a text needs the cursor still on its rowset when it is read.
    bool HasCutText(int rowset) const;
    void FetchAhead(SQLHSTMT stmt, int rowset);
    SQLRETURN AwaitAhead();
    void Work();
    bool ReadCell(SQLHSTMT stmt, size_t column, SQLULEN row, CDbVariant& out);

    std::vector<Column> m_columns;
    SQLULEN m_rows = 0;  // rows a fetch asks for
    // Two rowsets' buffers, one after the other; the driver adds the bind
    // offset to every bound address, so it selects the rowset a fetch fills.
    std::unique_ptr<char[]> m_buffers;
    size_t m_rowsetBytes = 0;
    bool m_twoRowsets = false;
    SQLULEN m_bindOffset = 0;
    std::vector<SQLUSMALLINT> m_driverStatus;
    SQLULEN m_driverFetched = 0;
    Rowset m_rowsets[2];
    int m_current = 0;   // the rowset handed out
    SQLULEN m_next = 0;  // its row handed out next
    bool m_done = false;

    // The next rowset is fetched while the reader reads this one: the
    // driver's work for a fetch (the server's answer, its conversion) then
    // runs beside the building of the reader's records.
    bool m_fetchingAhead = false;  // the reader's own note: asked and not yet taken
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    EAhead m_ahead = EAhead::Idle;
    bool m_stop = false;
    SQLHSTMT m_aheadStmt = nullptr;
    int m_aheadRowset = 0;
    SQLRETURN m_aheadResult = SQL_SUCCESS;
};
