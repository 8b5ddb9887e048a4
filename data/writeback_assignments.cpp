// Assignment lines (tssoc206) mirrored from what the ERP reports: the ERP
// numbers the lines, this side only writes, deletes and reads them back,
// leaving an audit row per line for the other sessions' refresh.
#include "data/data_access.h"
#include "data/row_reads.h"

#include "records/convert.h"

namespace {
// Reads the line keys of a query into a list, fields by name or by position.
template <class Key>
bool ReadLineKeys(CDbRecordset* rs, Key orno, Key acln, Key asln, CAuditList& keys, CDbError& error)
{
    // A failed query arrives here as null, so callers can pass its result on unchecked and still
    // get false, with the query's reason in error.
    if (!rs) return false;
    while (!rs->IsEOF()) {
        CAuditEntry key;
        std::string activity, line;
        if (!rs->GetText(orno, key.orno, error) || !rs->GetText(acln, activity, error)
            || !rs->GetText(asln, line, error))
            return false;
        key.acln = StrToInt(activity);
        key.asln = StrToInt(line);
        keys.AddTail(key);
        if (!rs->MoveNext(error)) return false;
    }
    return true;
}
} // namespace

// Stores one line as the ERP reports it, updating it when order, activity and line number are
// found and inserting it otherwise. The audit row follows in the same group, and for a line that
// was there the planned times of its sister lines too.
bool CDataAccess::GetAndUpdateAssignments(CActivityRecord r)
{
    const std::string key = " WHERE tssoc206.orno = " + Text(r.orno) + " AND tssoc206.acln = " + IntToStr(r.acln)
        + " AND tssoc206.asln = " + IntToStr(r.asln);
    return WriteGroup(" GetAndUpdateAssignments: ", kFollowsErp, [&](CDbError& error) {
        // Declared inside the body, so a second run of the group looks again whether the line is
        // there and does not choose between UPDATE and INSERT on an old answer.
        bool exists = false;
        {
            auto rs =
                QueryKept("SELECT * FROM tssoc206 WHERE tssoc206.orno = ? AND tssoc206.acln = ? AND tssoc206.asln = ?",
                          {KeyValue(r.orno), NumberValue(r.acln), NumberValue(r.asln)}, error);
            if (!rs) return false;
            exists = !rs->IsEOF();
        }
        std::string sql;
        if (exists) {
            const auto date = [&](const char* column, const CDateTime& d, const char* tail) {
                return std::string(" tssoc206.") + column + " = " + DateValue(d) + tail;
            };
            sql = " UPDATE tssoc206 SET ";
            sql += " tssoc206.emno = " + Text(r.emno) + ",";
            sql += date("dltm", r.dltm, ",");
            sql += date("actm", r.actm, ",");
            sql += date("rjtm", r.rjtm, ",");
            sql += date("pstm", r.asgPstm, ",");
            sql += date("pftm", r.asgPftm, ",");
            sql += date("astm", r.asgAstm, ",");
            sql += date("aftm", r.asgAftm, ",");
            sql += date("jctm", r.jctm, ",");
            // Last column before the WHERE in key, hence no comma.
            sql += date("ltct", r.ltct, "");
            sql += key;
        } else {
            // Here asln comes before acln, and the values below keep to that order; swapping one
            // without the other would store the line number as the activity.
            sql = "INSERT INTO tssoc206 (orno,asln,acln,emno,dltm,actm,rjtm,pstm,pftm,astm,aftm,jctm,ltct) VALUES ("
                + Text(r.orno) + "," + IntToStr(r.asln) + "," + IntToStr(r.acln) + "," + Text(r.emno) + ",";
            sql += r.dltm.IsValid() ? DateValue(r.dltm) + "," : std::string(" NULL,");
            // The pointers stand in the order of the columns from actm to jctm, with ltct added
            // last to close the bracket. A date added to the column list needs its place here too.
            for (const CDateTime* d : {&r.actm, &r.rjtm, &r.asgPstm, &r.asgPftm, &r.asgAstm, &r.asgAftm, &r.jctm})
                sql += " " + DateValue(*d) + ",";
            sql += " " + DateValue(r.ltct) + ")";
        }
        if (!Execute(sql, error)) return false;
        // The line, its audit row and its activity's line times go together.
        if (!SetAssignmentAuditText(r.orno, r.acln, r.asln, AuditTimeNow())) return false;
        return !exists || UpdateActivityAssignmentsTimes(r);
    });
}

bool CDataAccess::GetAndUpdate(CAssignmentRecord l)
{
    const std::string key = " WHERE tssoc206.orno = " + Text(l.orno) + " AND tssoc206.asln = " + IntToStr(l.asln);
    return WriteGroup(" GetAndUpdate: ", kFollowsErp, [&](CDbError& error) {
        // A new line starts with its activity's planned times; an activity that
        // is not there (or has none) gives none, never a made-up date.
        CDateTime pstm = CDateTime::Null(), pftm = CDateTime::Null();
        bool exists = false;
        {
            auto rs = QueryKept("SELECT tssoc210.pstm, tssoc210.pftm FROM tssoc210 WHERE tssoc210.orno = ?"
                                " AND tssoc210.acln = ?",
                                {KeyValue(l.orno), NumberValue(l.acln)}, error);
            if (!rs) return false;
            if (!rs->IsEOF()) {
                CDbVariant start, finish;
                if (!rs->GetField(0, start, error) || !rs->GetField(1, finish, error)) return false;
                // A NULL column leaves the null date from above; a value that does not convert is
                // put back to null, so nothing from a failed conversion is stored.
                if (!start.IsNull() && !start.ToDate(pstm)) pstm = CDateTime::Null();
                if (!finish.IsNull() && !finish.ToDate(pftm)) pftm = CDateTime::Null();
            }
        }
        {
            auto rs = QueryKept("SELECT * FROM tssoc206 WHERE tssoc206.orno = ? AND tssoc206.asln = ?",
                                {KeyValue(l.orno), NumberValue(l.asln)}, error);
            if (!rs) return false;
            exists = !rs->IsEOF();
        }
        // A stored line changes only its engineer and activity and keeps its times; the planned
        // times read above are used by the INSERT alone.
        const std::string sql = exists
            ? "UPDATE tssoc206 SET  tssoc206.emno = " + Text(l.emno) + ", tssoc206.acln = " + IntToStr(l.acln) + key
            : "INSERT INTO tssoc206 (orno,asln,acln,emno,pstm,pftm) VALUES (" + Text(l.orno) + "," + IntToStr(l.asln) + ","
                + IntToStr(l.acln) + "," + Text(l.emno) + "," + DateValue(pstm) + "," + DateValue(pftm) + ")";
        return Execute(sql, error) && SetAssignmentAuditText(l.orno, l.acln, l.asln, AuditTimeNow());
    });
}

// Removes one assignment line, not the activity, although it takes an activity record. The
// deletion audit row is built from the keys of r, without reading the line first.
bool CDataAccess::Delete(CActivityRecord r)
{
    CAuditEntry line;
    line.orno = r.orno;
    line.acln = r.acln;
    line.asln = r.asln;
    const std::string sql = "DELETE FROM tssoc206 WHERE tssoc206.orno = " + Text(r.orno) + " AND tssoc206.acln = "
        + IntToStr(r.acln) + " AND tssoc206.asln = " + IntToStr(r.asln);
    return WriteGroup(" Delete: ", kFollowsErp,
                      [&](CDbError& error) { return Execute(sql, error) && WriteDeletionAudit(line, AuditTimeNow(), error); });
}

bool CDataAccess::DeleteAllAssignments(std::string orno, int acln)
{
    // Zero or a negative activity number means the whole order: with acln 0 the filter is the
    // order alone, with acln 20 only that activity's lines go.
    const std::string filter = acln > 0 ? Text(orno) + " AND tssoc206.acln = " + IntToStr(acln) : Text(orno);
    return WriteGroup(" DeleteAllAssignments: ", kFollowsErp, [&](CDbError& error) {
        CAuditList keys;
        bool ok;
        {
            // The keys must be read before the DELETE, for afterwards nothing tells which lines
            // need a deletion audit row.
            auto rs = Query("SELECT * FROM tssoc206 WHERE tssoc206.orno = " + filter, error);
            ok = ReadLineKeys<const char*>(rs.get(), "orno", "acln", "asln", keys, error);
        }
        // Skipped when the read failed, so no line disappears without its key being known.
        ok = ok && Execute("DELETE FROM tssoc206 WHERE tssoc206.orno = " + filter, error);
        if (ok) {
            const std::string t = AuditTimeNow();
            CAuditEntry key;
            // Stops at the first failure; the false result then rolls back the DELETE together
            // with the audit rows already written.
            for (bool more = keys.GetFirst(key); more && ok; more = keys.GetNext(key))
                ok = WriteDeletionAudit(key, t, error);
        }
        return ok;
    });
}

// Works like DeleteAllAssignments, narrowed to the lines of one engineer, on one activity or, with
// acln 0 or less, on the whole order.
bool CDataAccess::DeleteEngineer(std::string orno, int acln, std::string emno)
{
    std::string filter = Text(orno) + " AND tssoc206.emno = " + Text(emno);
    if (acln > 0) filter += " AND tssoc206.acln = " + IntToStr(acln);
    return WriteGroup(" DeleteEngineer: ", kFollowsErp, [&](CDbError& error) {
        CAuditList keys;
        bool ok;
        {
            auto rs = Query("SELECT tssoc206.orno, tssoc206.asln, tssoc206.acln FROM tssoc206 WHERE tssoc206.orno = " + filter,
                            error);
            // The SELECT gives orno, asln, acln while ReadLineKeys takes orno, acln, asln, hence
            // 0, 2, 1. Changing the column order alone would swap activity and line number in the
            // audit rows.
            ok = ReadLineKeys<int>(rs.get(), 0, 2, 1, keys, error);
        }
        ok = ok && Execute("DELETE FROM tssoc206 WHERE tssoc206.orno = " + filter, error);
        if (ok) {
            const std::string t = AuditTimeNow();
            CAuditEntry key;
            for (bool more = keys.GetFirst(key); more && ok; more = keys.GetNext(key))
                ok = WriteDeletionAudit(key, t, error);
        }
        return ok;
    });
}

// Fills in the line number of an activity from the first row returned; the query sets no order, so
// with several lines do not count on a particular one. On false r keeps its old asln.
bool CDataAccess::LoadAssignmentLine(CActivityRecord* r)
{
    if (!r) return false;
    CDbError error;
    std::string asln;
    {
        auto rs = QueryKept("SELECT tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = ? AND  tssoc206.acln = ?",
                            {KeyValue(r->orno), NumberValue(r->acln)}, error);
        // No line is an ordinary answer and is not logged. Testing rs first also keeps a failed
        // query out of this branch, so it reaches the log below.
        if (rs && rs->IsEOF()) return false;
        if (!rs || !rs->GetText("asln", asln, error)) {
            LogError(" LoadAssignmentLine: ", error);
            return false;
        }
    }
    r->asln = StrToInt(asln);
    return true;
}

// Kept prepared: a move and the assistant's jobs ask it at every step.
bool CDataAccess::GetEngineerAssignent(CActivityRecord r, std::string emno, int* line)
{
    CDbError error;
    std::string asln;
    {
        auto rs = QueryKept("SELECT tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = ? AND  tssoc206.acln = ? AND "
                            "tssoc206.emno = ?",
                            {KeyValue(r.orno), NumberValue(r.acln), KeyValue(emno)}, error);
        if (rs && rs->IsEOF()) return false;
        if (!rs || !rs->GetText("asln", asln, error)) {
            LogError(" GetEngineerAssignent: ", error);
            return false;
        }
    }
    // A caller that only asks whether the engineer is on the activity may pass null.
    if (line) *line = StrToInt(asln);
    return true;
}

// One statement for every line, whatever the number of engineers a board
// shows: asking each engineer in turn sent one per row.
bool CDataAccess::LoadActivityAssignmentLines(const CActivityRecord& activity, std::vector<CActivityRecord>& lines)
{
    lines.clear();
    CDbError error;
    auto rs = QueryKept("SELECT tssoc206.* FROM tssoc206 WHERE tssoc206.orno = ? AND tssoc206.acln = ? ORDER BY "
                        "tssoc206.asln",
                        {KeyValue(activity.orno), NumberValue(activity.acln)}, error);
    const auto readLine = [&activity](const CDbRecordset& row, CActivityRecord& line, CDbError& e) {
        // Each line starts as a copy of the activity, so it carries the activity's fields as well;
        // the line's own fields are then laid over it.
        line = activity;
        long long asln = 0;
        // The line number is read by position from tssoc206.*, so this depends on the table's
        // column order.
        if (!datareads::Integer(row, 1, asln, e) || !datareads::AssignmentLineFields(row, line, e)) return false;
        line.asln = static_cast<int>(asln);
        return true;
    };
    if (rs && datareads::ReadRows(*rs, lines, error, readLine)) return true;
    LogError(" LoadActivityAssignmentLines: ", error);
    return false;
}
