// The rows' order numbers, printed for the look-up of a refresh's keys
// (queue_model.h: RowsOfOrders).
#include "queue/queue_model.h"
#include "records/convert.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {
constexpr int kOrderNumberColumn = 2;

std::uint64_t Print(std::string_view orno) { return std::hash<std::string_view>{}(orno); }

std::uint64_t OrderPrint(const CQueueRow& row) { return Print(TrimmedView(row.Text(kOrderNumberColumn))); }
} // namespace

CQueueRow& CQueueModel::EditRow(int row)
{
    // A colour or flash pass edits every row: past a quarter of them, all
    // are printed again at once rather than listed one by one.
    if (!m_allEdited && m_editedRows.size() * 4 >= m_rows.size()) {
        m_allEdited = true;
        m_editedRows.clear();
    }
    if (!m_allEdited) m_editedRows.push_back(row);
    return m_rows[static_cast<std::size_t>(row)];
}

void CQueueModel::SyncOrderPrints() const
{
    if (m_orderPrints.size() != m_rows.size()) m_allEdited = true;
    if (m_allEdited) {
        m_orderPrints.resize(m_rows.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i) m_orderPrints[i] = OrderPrint(m_rows[i]);
    } else {
        for (const int row : m_editedRows)
            if (row >= 0 && row < Count())
                m_orderPrints[static_cast<std::size_t>(row)] = OrderPrint(m_rows[static_cast<std::size_t>(row)]);
    }
    m_allEdited = false;
    m_editedRows.clear();
}

std::vector<int> CQueueModel::RowsOfOrders(const std::unordered_set<std::string>& ornos) const
{
    std::vector<int> rows;
    if (ornos.empty()) return rows;
    SyncOrderPrints();
    std::vector<std::uint64_t> prints;
    prints.reserve(ornos.size());
    for (const std::string& orno : ornos) prints.push_back(Print(orno));
    std::sort(prints.begin(), prints.end());
    for (std::size_t i = 0; i < m_orderPrints.size(); ++i) {
        if (!std::binary_search(prints.begin(), prints.end(), m_orderPrints[i])) continue;
        // Two numbers may share a print: the text decides.
        if (ornos.count(std::string(TrimmedView(m_rows[i].Text(kOrderNumberColumn)))))
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}
