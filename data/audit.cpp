// Audit rows: one per written order, activity and assignment line, holding
// the last action and its UTC time, so that every session's incremental
// refresh sees what the others wrote. The existence test and the write are
// two statements without a transaction: two writers may both insert.
#include "data/data_access.h"

#include "records/convert.h"

#include <ctime>

std::string CDataAccess::AuditTimeText(const CDateTime& localTime)
{
    return FormatUtcTime(ToCTime(localTime));
}

std::string CDataAccess::AuditTimeNow()
{
    // Straight from the clock: a local wall time read back through mktime is
    // ambiguous in the hour the clocks go back.
    return FormatUtcTime(std::time(nullptr));
}

std::string CDataAccess::AuditStamp(const std::string& utcText) const
{
    return m_sqlTimestampOpen + "'" + utcText + "'" + m_sqlClose;
}

std::string CDataAccess::DateValue(const CDateTime& date) const
{
    if (!date.IsValid()) return "NULL";
    return m_sqlTimestampOpen + " '" + date.Iso() + "'" + m_sqlClose;
}

namespace {
// An assignment line's audit row, as its update and its deletion look it up:
// one text, so that the session keeps one statement for both.
constexpr const char* kAssignmentAuditRow =
    " SELECT tssoc206_audit.orno FROM tssoc206_audit WHERE tssoc206_audit.orno = ?"
    " AND tssoc206_audit.asln = ? AND tssoc206_audit.acln = ?";

// The first row's "orno", or empty when the query found none.
bool ReadKey(std::unique_ptr<CDbRecordset>& rs, std::string& key, CDbError& error)
{
    key.clear();
    if (!rs) return false;
    if (rs->IsEOF()) return true;
    return rs->GetText("orno", key, error);
}
} // namespace

bool CDataAccess::UpsertOrderAudit(const std::string& orno, CDbError& error)
{
    std::string found;
    {
        auto rs = QueryKept(" SELECT tssoc200_audit.orno FROM tssoc200_audit WHERE tssoc200_audit.orno = ?",
                            {KeyValue(orno)}, error);
        if (!ReadKey(rs, found, error)) return false;
    }
    const std::string t = AuditTimeNow();
    if (found.empty()) {
        return Execute("INSERT INTO tssoc200_audit (orno, time, action) VALUES (" + Text(orno) + ", " + AuditStamp(t)
                           + ", " + m_sqlN + "'U')",
                       error);
    }
    return Execute("UPDATE tssoc200_audit SET orno = " + Text(orno) + ", time = " + AuditStamp(t) + ", action = "
                       + m_sqlN + "'U' WHERE tssoc200_audit.orno = " + Text(found),
                   error);
}

bool CDataAccess::UpsertActivityAudit(const std::string& orno, int acln, CDbError& error)
{
    const std::string key = Text(orno);
    const std::string line = IntToStr(acln);
    std::string found;
    {
        auto rs = QueryKept(" SELECT tssoc210_audit.orno FROM tssoc210_audit WHERE tssoc210_audit.orno = ?"
                            " AND tssoc210_audit.acln = ?",
                            {KeyValue(orno), NumberValue(acln)}, error);
        if (!ReadKey(rs, found, error)) return false;
    }
    const std::string t = AuditTimeNow();
    if (found.empty()) {
        return Execute("INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES (" + key + ", " + line + ", "
                           + AuditStamp(t) + ", " + m_sqlN + "'U')",
                       error);
    }
    return Execute("UPDATE tssoc210_audit SET orno = " + key + ", acln = " + line + ", time = " + AuditStamp(t)
                       + ", action = " + m_sqlN + "'U'" + " WHERE tssoc210_audit.orno = " + key + " AND "
                       + " tssoc210_audit.acln = " + line,
                   error);
}

bool CDataAccess::UpsertAssignmentAudit(const CAuditEntry& l, const std::string& t, CDbError& error)
{
    const std::string key = Text(l.orno);
    const std::string asln = IntToStr(l.asln);
    const std::string acln = IntToStr(l.acln);
    std::string found;
    {
        auto rs = QueryKept(kAssignmentAuditRow, {KeyValue(l.orno), NumberValue(l.asln), NumberValue(l.acln)}, error);
        if (!ReadKey(rs, found, error)) return false;
    }
    if (found.empty()) {
        return Execute("INSERT INTO tssoc206_audit (orno, asln, acln, time, action) VALUES (" + key + ", " + asln
                           + ", " + acln + ", " + AuditStamp(t) + ", " + m_sqlN + "'U')",
                       error);
    }
    return Execute("UPDATE tssoc206_audit SET time = " + AuditStamp(t) + ", action = " + m_sqlN
                       + "'U' WHERE tssoc206_audit.orno = " + key + " AND " + " tssoc206_audit.acln = " + acln
                       + " AND tssoc206_audit.asln = " + asln,
                   error);
}

bool CDataAccess::WriteDeletionAudit(const CAuditEntry& l, const std::string& t, CDbError& error)
{
    const std::string key = Text(l.orno);
    const std::string asln = IntToStr(l.asln);
    const std::string acln = IntToStr(l.acln);
    std::string found;
    {
        auto rs = QueryKept(kAssignmentAuditRow, {KeyValue(l.orno), NumberValue(l.asln), NumberValue(l.acln)}, error);
        if (!ReadKey(rs, found, error)) return false;
    }
    if (!found.empty()) {
        return Execute("UPDATE tssoc206_audit SET time = " + AuditStamp(t) + ", action = " + m_sqlN
                           + "'D' WHERE tssoc206_audit.orno = " + key + " AND tssoc206_audit.asln = " + asln
                           + " AND tssoc206_audit.acln = " + acln,
                       error);
    }
    return Execute("INSERT INTO tssoc206_audit (orno, asln, acln, time, action) VALUES (" + key + ", " + asln + ", "
                       + acln + ", " + AuditStamp(t) + ", " + m_sqlN + "'D')",
                   error);
}

bool CDataAccess::SetActivityAudit(std::string orno, int acln, CDateTime time)
{
    const std::string t = AuditStamp(AuditTimeText(time));
    const std::string key = Text(orno);
    const std::string line = IntToStr(acln);
    CDbError error;
    bool exists = false;
    {
        auto rs = QueryKept("SELECT tssoc210_audit.* FROM tssoc210_audit WHERE tssoc210_audit.orno = ?"
                            " AND tssoc210_audit.acln = ?",
                            {KeyValue(orno), NumberValue(acln)}, error);
        if (!rs) {
            LogError(" SetActivityAudit: ", error);
            return false;
        }
        exists = !rs->IsEOF();
    }
    const bool ok = exists
        ? Execute("UPDATE tssoc210_audit SET time = " + t + ", action = " + m_sqlN + "'U' WHERE " + "orno = " + key
                      + " AND acln = " + line,
                  error)
        : Execute("INSERT INTO tssoc210_audit (orno, acln, time, action) VALUES (" + key + ", " + line + ", " + t
                      + ", " + m_sqlN + "'U')",
                  error);
    if (!ok) {
        LogError(" SetActivityAudit: ", error);
        return false;
    }
    return true;
}

bool CDataAccess::SetAssignmentAudit(std::string orno, int acln, int asln, CDateTime time)
{
    return SetAssignmentAuditText(orno, acln, asln, AuditTimeText(time));
}

bool CDataAccess::SetAssignmentAuditText(const std::string& orno, int acln, int asln, const std::string& utcText)
{
    const std::string t = AuditStamp(utcText);
    const std::string key = Text(orno);
    const std::string activity = IntToStr(acln);
    const std::string line = IntToStr(asln);
    CDbError error;
    bool exists = false;
    {
        auto rs = QueryKept("SELECT tssoc206_audit.* FROM tssoc206_audit WHERE tssoc206_audit.orno = ?"
                            " AND tssoc206_audit.acln = ? AND tssoc206_audit.asln = ?",
                            {KeyValue(orno), NumberValue(acln), NumberValue(asln)}, error);
        if (!rs) {
            LogError(" SetAssignmentAudit: ", error);
            return false;
        }
        exists = !rs->IsEOF();
    }
    const bool ok = exists
        ? Execute("UPDATE tssoc206_audit SET time = " + t + ", action = " + m_sqlN + "'U' WHERE " + "orno = " + key
                      + " AND acln = " + activity + " AND asln = " + line,
                  error)
        : Execute("INSERT INTO tssoc206_audit (orno, acln, asln,time, action) VALUES (" + key + ", " + activity + ", "
                      + line + ", " + t + ", " + m_sqlN + "'I')",
                  error);
    if (!ok) {
        LogError(" SetAssignmentAudit: ", error);
        return false;
    }
    return true;
}
