// Order activities written back after the ERP accepted a change, with the
// activity's audit row; the times of its assignment lines, with theirs.
#include "data/data_access.h"

#include "records/convert.h"

// Writes the whole row, so the record must be completely filled: a field left at its default
// overwrites what is stored. The statement is built before the group starts, so a second run of
// the group sends the same values.
bool CDataAccess::Update(CActivityRecord a)
{
    // Every text goes back as the record holds it: the description column
    // keeps trailing blanks as data, and a move writes back what it read.
    const auto date = [&](const char* column, const CDateTime& d, const char* tail) {
        return std::string(" tssoc210.") + column + " = " + DateValue(d) + tail;
    };
    std::string sql = " UPDATE tssoc210 SET ";
    sql += " tssoc210.asta = " + IntToStr(a.asta) + ",";
    sql += " tssoc210.dsca = " + Text(a.dsca) + ",";
    sql += " tssoc210.crac = " + Text(a.crac) + ",";
    sql += " tssoc210.cstp = " + Text(a.cstp) + ",";
    sql += " tssoc210.cagr = " + Text(a.cagr) + ",";
    sql += " tssoc210.ccfg = " + Text(a.ccfg) + ",";
    sql += " tssoc210.crob = " + Text(a.crob) + ",";
    sql += " tssoc210.oseq = " + Text(a.oseq) + ",";
    sql += " tssoc210.ccll = " + Text(a.ccll) + ",";
    sql += " tssoc210.crtc = " + Text(a.crtc) + ",";
    sql += " tssoc210.prpr = " + IntToStr(a.prpr) + ",";
    sql += " tssoc210.cupr = " + IntToStr(a.cupr) + ",";
    sql += " tssoc210.obpr = " + IntToStr(a.obpr) + ",";
    sql += " tssoc210.cprl = " + Text(a.cprl) + ",";
    sql += " tssoc210.cstn = " + Text(a.cstn) + ",";
    sql += " tssoc210.skla = " + Text(a.skla) + ",";
    sql += " tssoc210.sklb = " + Text(a.sklb) + ",";
    sql += " tssoc210.sklc = " + Text(a.sklc) + ",";
    // Narrowed to a 32-bit float before it becomes text, as the durations of an order are.
    sql += " tssoc210.acdu = " + FloatToStr(static_cast<float>(a.acdu)) + ",";
    sql += " tssoc210.appo = " + std::to_string(static_cast<unsigned>(a.appo)) + ",";
    sql += date("estm", a.estm, ",");
    sql += date("pstm", a.pstm, ",");
    sql += date("pftm", a.pftm, ",");
    sql += date("lftm", a.lftm, ",");
    sql += date("astm", a.astm, ",");
    // The last column takes an empty tail, since a comma before WHERE would break the statement; a
    // column added after it has to move that empty tail along.
    sql += date("aftm", a.aftm, "");
    sql += " WHERE tssoc210.orno = " + Text(a.orno);
    sql += " AND tssoc210.acln = " + IntToStr(a.acln);

    // The audit row is written only once the UPDATE went through. Called from GetAndUpdate, this
    // joins the group already open there, which then does the commit and the telling of a failure.
    return WriteGroup(" Update: ", kFollowsErp,
                      [&](CDbError& error) { return Execute(sql, error) && UpsertActivityAudit(a.orno, a.acln, error); });
}

// Lays the status and four times the ERP reported over the stored row and writes the result back
// through Update. False means either a failed group or an activity that is not stored.
bool CDataAccess::GetAndUpdate(CActivityRecord a)
{
    const std::string select = "SELECT * FROM tssoc210 WHERE tssoc210.orno = ? AND tssoc210.acln = ?";
    bool found = false;
    // A group of its own, so that inside a larger one a failed read fails
    // that group and is told once, by it, not here before its retry.
    const bool ok = WriteGroup(" GetAndUpdate: ", kFollowsErp, [&](CDbError& error) {
        // The group may run its body a second time, so an answer from the first run must not
        // survive.
        found = false;
        CActivityRecord stored;
        {
            auto rs = QueryKept(select, {KeyValue(a.orno), NumberValue(a.acln)}, error);
            if (!rs) return false;
            // A missing row is no failure: the group ends well with nothing written, no message
            // appears, and found stays false for the caller.
            if (rs->IsEOF()) return true;
            CActivityBinding row;
            if (!rs->Bind(row, error)) return false;
            stored.FromBinding(row);
        }
        found = true;
        // The ERP reported only these; everything else keeps what is stored.
        stored.asta = a.asta;
        stored.estm = a.estm;
        stored.pstm = a.pstm;
        stored.pftm = a.pftm;
        stored.lftm = a.lftm;
        return Update(stored);
    });
    return ok && found;
}

// Gives every line of the activity the same planned times, taken from asgPstm and asgPftm and not
// from the activity's own pstm and pftm; a.asln plays no part.
bool CDataAccess::UpdateActivityAssignmentsTimes(CActivityRecord a)
{
    const std::string key = Text(a.orno);
    const std::string acln = IntToStr(a.acln);
    const std::string sql = "UPDATE tssoc206 SET  tssoc206.pstm = " + DateValue(a.asgPstm) + ","
        + " tssoc206.pftm = " + DateValue(a.asgPftm) + " WHERE tssoc206.orno = " + key + " AND tssoc206.acln = " + acln;
    return WriteGroup(" UpdateActivityAssignmentsTimes: ", kFollowsErp, [&](CDbError& error) {
        if (!Execute(sql, error)) return false;
        // The keys are collected first and the audit rows written after the recordset is gone. An
        // activity without lines leaves the list empty, and the group still succeeds.
        CAuditList lines;
        {
            auto rs =
                QueryKept(" SELECT tssoc206.orno, tssoc206.acln, tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = "
                          "?  AND tssoc206.acln = ?",
                          {KeyValue(a.orno), NumberValue(a.acln)}, error);
            if (!rs) return false;
            while (!rs->IsEOF()) {
                CAuditEntry line;
                std::string asln, lineAcln;
                if (!rs->GetText("orno", line.orno, error) || !rs->GetText("asln", asln, error)
                    || !rs->GetText("acln", lineAcln, error))
                    return false;
                line.asln = StrToInt(asln);
                line.acln = StrToInt(lineAcln);
                lines.AddTail(line);
                if (!rs->MoveNext(error)) return false;
            }
        }
        // One time for the whole group, so all lines changed together carry the same audit time.
        const std::string t = AuditTimeNow();
        CAuditEntry line;
        for (bool more = lines.GetFirst(line); more; more = lines.GetNext(line))
            if (!UpsertAssignmentAudit(line, t, error)) return false;
        return true;
    });
}
