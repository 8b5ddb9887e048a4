#pragma once
// A forward-only, read-only result of a query. It holds the connection's
// lock until it is closed or destroyed. Fields are read by name or by
// 0-based position as variants, or a whole row is bound to a row shape.
#include "platform/db/db_error.h"
#include "platform/db/variant.h"
#include "records/binding.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CDbConnection;
class CRowBlock;

// The columns of a result as the driver describes them.
struct CDbResultShape {
    std::vector<std::string> names;
    std::vector<short> types;
    std::vector<short> scales;
    std::vector<unsigned long> sizes;
};

class CDbRecordset {
    struct Token { explicit Token() = default; };

public:
    // Made by CDbConnection::Query only. Rows come blockRows at a time where
    // the driver and the columns allow it (1: row by row, field by field);
    // getDataInBlock tells that the driver reads a field within a block.
    // keptBusy: the statement is the connection's kept one, closed and
    // handed back (the flag cleared) instead of freed.
    CDbRecordset(Token, std::unique_lock<std::recursive_mutex> lock, void* stmt, int* liveCount, int blockRows = 1,
                 bool getDataInBlock = false, bool* keptBusy = nullptr);
    ~CDbRecordset();
    CDbRecordset(const CDbRecordset&) = delete;
    CDbRecordset& operator=(const CDbRecordset&) = delete;

    bool IsEOF() const { return m_eof; }
    bool MoveNext(CDbError& error);
    void Close();

    int FieldCount() const { return static_cast<int>(m_shape.names.size()); }
    bool GetField(int index, CDbVariant& out, CDbError& error) const;
    bool GetField(const std::string& name, CDbVariant& out, CDbError& error) const;
    // A field as text; a null is an error, as a value that cannot be read as text is.
    bool GetText(const std::string& name, std::string& out, CDbError& error) const;
    bool GetText(int index, std::string& out, CDbError& error) const;

    // Copies the current row into the shape: each column is taken from its
    // ordinal and converted to the column's type, with status OK, Null or
    // CantConvert. A text is taken whole, also when it is longer than the
    // shape's buffer: a record that writes it back must not store it cut.
    bool Bind(CRecordBinding& shape, CDbError& error) const;

private:
    friend class CDbConnection;
    // The columns from the driver, or from known when it has as many as
    // the result: a statement run again with other values has the same ones.
    bool Describe(CDbError& error, const CDbResultShape* known = nullptr);
    const CDbResultShape& Shape() const { return m_shape; }
    bool FetchRow(CDbError& error);

    std::unique_lock<std::recursive_mutex> m_lock;
    void* m_stmt = nullptr;
    // The connection's count of open results, kept under its lock: a
    // reconnect must not free a statement that a result still reads.
    int* m_liveCount = nullptr;
    bool* m_keptBusy = nullptr;
    bool m_eof = true;
    CDbResultShape m_shape;
    std::vector<CDbVariant> m_row;
    int m_blockRows = 1;
    bool m_getDataInBlock = false;
    std::unique_ptr<CRowBlock> m_block;  // set while rows come a block at a time
};
