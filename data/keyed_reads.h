#pragma once
// The reads that fetch the rows of many keys (engineers, calendars) in one
// statement instead of one per key; only the data layer includes this.
#include "data/data_access.h"
#include "records/convert.h"

template <class Record, class Binding, class List>
bool CDataAccess::ReadListPerKey(const std::vector<std::string>& keys, std::string Record::*key,
                                 std::vector<List>& lists, const std::string& column,
                                 const std::function<std::string(const std::string&)>& statement,
                                 const std::function<bool()>& unquotable, const char* name)
{
    lists.assign(keys.size(), List());
    if (keys.empty()) return true;
    SKeyPlaces places;
    if (!PlacesByKey(keys, places)) return unquotable();
    const std::string sql = statement(InListCondition(column, places.inList));
    if (sql.empty()) return true;

    CDbError error;
    Binding shape;
    const bool ok = ForEachRow(
        sql, shape,
        [&](CDbRecordset&) {
            Record record;
            record.FromBinding(shape);
            const auto it = places.at.find(TrimRight(record.*key));
            if (it == places.at.end() || it->second.empty()) return;
            // A row of wide records goes to its last list without a copy:
            // a key is mostly asked for once.
            const std::vector<std::size_t>& at = it->second;
            for (std::size_t k = 0; k + 1 < at.size(); ++k) lists[at[k]].Add(record);
            lists[at.back()].Add(std::move(record));
        },
        error);
    if (!ok) {
        lists.assign(keys.size(), List());
        LogError(name, error);
        return false;
    }
    return true;
}

template <class Record, class Binding, class List>
bool CDataAccess::ReadForEngineers(const std::vector<CEngineerRecord>& engineers, std::vector<List>& lists,
                                   const std::string& column,
                                   const std::function<std::string(const std::string&)>& statement, const char* name)
{
    std::vector<std::string> codes;
    codes.reserve(engineers.size());
    for (const CEngineerRecord& engineer : engineers) codes.push_back(engineer.emno);
    return ReadListPerKey<Record, Binding>(
        codes, &Record::emno, lists, column, statement,
        [&] {
            LogError(name, {kDbCannotConvert, "", "An engineer code holds a character no statement may carry."});
            return false;
        },
        name);
}
