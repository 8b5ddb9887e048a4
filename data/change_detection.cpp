// What changed since the previous refresh: the synchroniser's table states
// and full synchronisations, and the keys the audit tables hold.
#include "data/data_access.h"

#include "records/convert.h"

#include <cstdint>
#include <ctime>

namespace {
// The previous refresh time as the audit tables keep time (UTC, whole
// seconds), moved back by the overlap: a change stamped in the same second
// as the previous refresh's read, but written after it, is still listed.
std::string OverlappedUtc(const CDateTime& previousRefresh)
{
    return FormatUtcTime(ToCTime(previousRefresh) - CDataAccess::kRefreshOverlapSeconds);
}

CDateTime UtcDate(const std::string& text) { return ParseDateTime(text); }

// The audit tables' bound of the kept statement. A server that plans a
// kept statement once, without its values, reckons an open "time >= ?" a
// third of the table and may choose to read all of a large audit table for
// it; a range closed by a constant it reckons small, and reads by the time
// index. No audit row lies after it, so the rows are those of the open bound.
constexpr const char* kLastAuditTime = "9999-12-31 23:59:59";

// A full synchronisation that has started and had not finished before the
// previous refresh (or is still running) makes the audit rows incomplete.
bool SynchronisedSince(const CDbVariant& start, const CDbVariant& finish, const CDateTime& since, const CDateTime& now)
{
    CDateTime started, finished;
    const bool hasStart = start.ToDate(started) && started.IsValid();
    const bool hasFinish = finish.ToDate(finished) && finished.IsValid();
    return hasStart && started <= now && (!hasFinish || finished >= since);
}
} // namespace

std::string CDataAccess::ChangedSinceText(const CDateTime& previousRefresh) const
{
    return AuditStamp(OverlappedUtc(previousRefresh));
}

std::string CDataAccess::ChangedSinceUtc(const CDateTime& previousRefresh) { return OverlappedUtc(previousRefresh); }

bool CDataAccess::CheckInUse(std::string tableName)
{
    CDbError error;
    std::string inUse;
    {
        auto rs = Query(" SELECT tstables.in_use FROM tstables WHERE tstables.tablename = " + Text(tableName), error);
        if (!rs || !rs->GetText("in_use", inUse, error)) {
            LogError(" CheckInUse: ", error);
            return false;
        }
    }
    return StrToInt(inUse) == 1;
}

bool CDataAccess::CheckLogTableForChangedData(int mode, CDateTime previousRefresh)
{
    std::string sql = "SELECT tsfullsyncs.starttime, tsfullsyncs.finishtime FROM tsfullsyncs ";
    if (mode == kSyncOfOrderTable) sql += "WHERE tsfullsyncs.tablename = " + m_sqlN + "'tssoc200'";
    const CDateTime since = UtcDate(OverlappedUtc(previousRefresh));
    const CDateTime now = UtcDate(FormatUtcTime(std::time(nullptr)));
    CDbError error;
    auto rs = Query(sql, error);
    bool ok = rs != nullptr;
    bool valid = true;
    // Every row counts, in whatever order the server gives them.
    while (ok && !rs->IsEOF()) {
        CDbVariant start, finish;
        ok = rs->GetField(0, start, error) && rs->GetField(1, finish, error);
        if (!ok) break;
        if (SynchronisedSince(start, finish, since, now)) valid = false;
        ok = rs->MoveNext(error);
    }
    if (!ok) {
        LogError(" CheckLogTableForChangedData: ", error);
        return false;
    }
    return valid;
}

bool CDataAccess::GetOrderAuditList(CAuditList* list, CDateTime previousRefresh)
{
    const std::string sql = "SELECT tssoc200_audit.* FROM tssoc200_audit WHERE tssoc200_audit.time >= "
        + ChangedSinceText(previousRefresh) + " ORDER BY tssoc200_audit.time";
    CDbError error;
    auto rs = Query(sql, error);
    bool ok = rs != nullptr;
    while (ok && !rs->IsEOF()) {
        CAuditEntry entry;
        ok = rs->GetText("orno", entry.orno, error) && rs->GetText("action", entry.action, error);
        if (!ok) break;
        if (list) list->AddTail(entry);
        ok = rs->MoveNext(error);
    }
    if (!ok) {
        LogError(" GetOrderAuditList: ", error);
        return false;
    }
    return true;
}

bool CDataAccess::GetActivityAuditList(CAuditList* list, CDateTime previousRefresh)
{
    // Both audit tables in one statement, the activities' rows before the
    // lines', each in time order: a refresh of a small view is little more
    // than its round trips, and this was two of them.
    const std::string since = ChangedSinceText(previousRefresh);
    const std::string sql =
        "SELECT tssoc210_audit.orno, tssoc210_audit.acln, 0 AS asln, tssoc210_audit.action, tssoc210_audit.time, 0 AS"
        " part FROM tssoc210_audit WHERE tssoc210_audit.time >= " +
        since +
        " UNION ALL SELECT tssoc206_audit.orno, tssoc206_audit.acln, tssoc206_audit.asln, tssoc206_audit.action,"
        " tssoc206_audit.time, 1 FROM tssoc206_audit WHERE tssoc206_audit.time >= " +
        since + " ORDER BY 6, 5";
    CDbError error;
    auto rs = Query(sql, error);
    bool ok = rs != nullptr;
    while (ok && !rs->IsEOF()) {
        CAuditEntry entry;
        std::string acln, asln;
        ok = rs->GetText("orno", entry.orno, error) && rs->GetText("acln", acln, error) &&
             rs->GetText("asln", asln, error) && rs->GetText("action", entry.action, error);
        if (!ok) break;
        entry.acln = StrToInt(acln);
        entry.asln = StrToInt(asln);
        if (list) list->AddTail(entry);
        ok = rs->MoveNext(error);
    }
    if (!ok) {
        LogError(" GetActivityAuditList: ", error);
        return false;
    }
    return true;
}

std::string CDataAccess::ChangedDataStatement(bool orders) const
{
    // The synchroniser's rows first (part 0), then the audit rows, each
    // audit table its own part in time order. Every column of a part that
    // does not use it repeats one of its own columns of the same type, or
    // is a typed NULL: a bare NULL takes a dialect's own type and may not
    // unite with a character or date column.
    const auto since = [this](const std::string& table) {
        return " WHERE " + table + ".time >= ? AND " + table + ".time <= " + AuditStamp(kLastAuditTime);
    };
    std::string sql = "SELECT 0 AS part, tsfullsyncs.starttime, tsfullsyncs.finishtime, CAST(NULL AS CHAR(9)) AS orno,"
                      " 0 AS acln, 0 AS asln, CAST(NULL AS CHAR(1)) AS action, tsfullsyncs.starttime AS time"
                      " FROM tsfullsyncs";
    if (orders) {
        sql += " WHERE tsfullsyncs.tablename = " + m_sqlN + "'tssoc200'";
        sql += " UNION ALL SELECT 1, tssoc200_audit.time, tssoc200_audit.time, tssoc200_audit.orno, 0, 0,"
               " tssoc200_audit.action, tssoc200_audit.time FROM tssoc200_audit" +
               since("tssoc200_audit");
    } else {
        sql += " UNION ALL SELECT 1, tssoc210_audit.time, tssoc210_audit.time, tssoc210_audit.orno,"
               " tssoc210_audit.acln, 0, tssoc210_audit.action, tssoc210_audit.time FROM tssoc210_audit" +
               since("tssoc210_audit") +
               " UNION ALL SELECT 2, tssoc206_audit.time, tssoc206_audit.time, tssoc206_audit.orno,"
               " tssoc206_audit.acln, tssoc206_audit.asln, tssoc206_audit.action, tssoc206_audit.time"
               " FROM tssoc206_audit" +
               since("tssoc206_audit");
    }
    return sql + " ORDER BY 1, 8";
}

CDataAccess::EChangedData CDataAccess::GetChangedData(bool orders, CDateTime previousRefresh, CAuditList* list)
{
    // One round trip instead of two: on a small view a refresh is little
    // more than its round trips. The statement is kept, so the server plans
    // it once a session rather than at every refresh, where the planning
    // cost more than reading the few rows.
    const std::string sinceUtc = ChangedSinceUtc(previousRefresh);
    const CDateTime since = UtcDate(sinceUtc);
    const CDateTime now = UtcDate(FormatUtcTime(std::time(nullptr)));
    CDbError error;
    CAuditList listed;
    bool valid = true;
    auto rs = QueryKept(ChangedDataStatement(orders), sinceUtc, error);
    bool ok = rs != nullptr;
    while (ok && !rs->IsEOF()) {
        std::string part;
        ok = rs->GetText(0, part, error);
        if (!ok) break;
        if (StrToInt(part) == 0) {
            CDbVariant start, finish;
            ok = rs->GetField(1, start, error) && rs->GetField(2, finish, error);
            if (ok && SynchronisedSince(start, finish, since, now)) valid = false;
        } else {
            CAuditEntry entry;
            std::string acln, asln;
            ok = rs->GetText("orno", entry.orno, error) && rs->GetText("acln", acln, error) &&
                 rs->GetText("asln", asln, error) && rs->GetText("action", entry.action, error);
            entry.acln = StrToInt(acln);
            entry.asln = StrToInt(asln);
            if (ok) listed.AddTail(entry);
        }
        if (ok) ok = rs->MoveNext(error);
    }
    if (ok) {
        if (!valid) return EChangedData::kFullSynchronisation;
        if (list)
            for (const CAuditEntry& entry : listed) list->AddTail(entry);
        return EChangedData::kListed;
    }
    // Which of the two reads failed, and how, is for the error log to say
    // as each says it: they are run again one by one.
    rs.reset();
    const std::uint64_t errors = LoggedErrors();
    if (!CheckLogTableForChangedData(orders ? kSyncOfOrderTable : kSyncOfEveryTable, previousRefresh))
        return LoggedErrors() != errors ? EChangedData::kCheckFailed : EChangedData::kFullSynchronisation;
    const bool read = orders ? GetOrderAuditList(list, previousRefresh) : GetActivityAuditList(list, previousRefresh);
    return read ? EChangedData::kListed : EChangedData::kListFailed;
}

int CDataAccess::GetInterruptionFromOrder(std::string orno)
{
    CDbError error;
    std::string ityn;
    {
        auto rs = QueryKept("SELECT tssoc200.ityn FROM tssoc200 where tssoc200.orno = ?", {KeyValue(orno)}, error);
        if (!rs || !rs->GetText(0, ityn, error)) {
            LogError(" GetInterruptionFromOrder: ", error);
            return 0;
        }
    }
    return StrToInt(ityn);
}
