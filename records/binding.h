#pragma once
// A row shape: the columns one kind of query hands to a record, each with its
// result-column ordinal, type and buffer size, and per row a value and a
// status. The data-access layer fills it from the database; a record's
// FromBinding reads it by the 1-based row number of its shape.
#include "records/datetime.h"

#include <string>
#include <string_view>
#include <vector>

enum class EBindType { VarChar, Integer, Boolean, Double, Date };

// Column statuses as the record readers test them: 0 is OK.
enum EBindStatus : int { kBindOK = 0, kBindCantConvert = 2, kBindNull = 3, kBindTruncated = 4 };

struct CBindColumn {
    int ordinal;          // 1-based place in the statement's result
    EBindType type;
    int bufferSize = 0;   // texts: the column width plus the terminating zero
    bool modifiable = false;
};

struct CBoundValue {
    int status = kBindNull;
    std::string text;
    long long integer = 0;
    double real = 0.0;
    CDateTime date;
};

class CRecordBinding {
public:
    explicit CRecordBinding(std::vector<CBindColumn> columns)
        : m_columns(std::move(columns)), m_values(m_columns.size()) {}
    virtual ~CRecordBinding() = default;

    const std::vector<CBindColumn>& Columns() const { return m_columns; }
    size_t Size() const { return m_columns.size(); }
    const CBindColumn& Column(size_t row) const { return m_columns.at(row - 1); }

    // Filling, by 1-based row of the shape. A value replaces the previous
    // row's completely; a text longer than the buffer is cut and flagged.
    void SetNull(size_t row) { m_values.at(row - 1) = CBoundValue{}; }
    void SetText(size_t row, std::string_view value);
    // The value whole, whatever the buffer: what the database layer reads
    // by length. A record may write a field back, and a field read cut (or
    // empty for it) would be stored cut or emptied.
    void SetWholeText(size_t row, std::string_view value);
    void SetInteger(size_t row, long long value);
    void SetDouble(size_t row, double value);
    void SetBoolean(size_t row, bool value) { SetInteger(row, value ? 1 : 0); }
    void SetDate(size_t row, const CDateTime& value);
    void SetStatus(size_t row, int status) { m_values.at(row - 1).status = status; }
    void ClearRow();

    // Reading, by 1-based row of the shape.
    int Status(size_t row) const { return m_values.at(row - 1).status; }
    bool IsOk(size_t row) const { return Status(row) == kBindOK; }
    const std::string& Text(size_t row) const { return m_values.at(row - 1).text; }
    long long Integer(size_t row) const { return m_values.at(row - 1).integer; }
    double Double(size_t row) const { return m_values.at(row - 1).real; }
    const CDateTime& Date(size_t row) const { return m_values.at(row - 1).date; }

    // The common reading rules: the value when the status is OK, else the
    // field's default (never what an earlier row left in the buffer).
    std::string TextOr(size_t row, const std::string& fallback = {}) const { return IsOk(row) ? Text(row) : fallback; }
    long long IntegerOrZero(size_t row) const { return IsOk(row) ? Integer(row) : 0; }
    double DoubleOrZero(size_t row) const { return IsOk(row) ? Double(row) : 0.0; }
    unsigned char FlagOrZero(size_t row) const { return IsOk(row) ? static_cast<unsigned char>(Integer(row) != 0) : 0; }

private:
    std::vector<CBindColumn> m_columns;
    std::vector<CBoundValue> m_values;
};

// Helpers for the column tables of the shapes.
inline CBindColumn BindText(int ordinal, int width, bool modifiable = false)
{
    return {ordinal, EBindType::VarChar, width + 1, modifiable};
}
inline CBindColumn BindInt(int ordinal, bool modifiable = false) { return {ordinal, EBindType::Integer, 0, modifiable}; }
inline CBindColumn BindBool(int ordinal, bool modifiable = false) { return {ordinal, EBindType::Boolean, 0, modifiable}; }
inline CBindColumn BindDouble(int ordinal, bool modifiable = false) { return {ordinal, EBindType::Double, 0, modifiable}; }
inline CBindColumn BindDate(int ordinal, bool modifiable = false) { return {ordinal, EBindType::Date, 0, modifiable}; }
