// Planned activities written back after the ERP accepted a change. They
// have no audit table: other sessions see them at their next full load.
#include "data/data_access.h"

#include "records/convert.h"

bool CDataAccess::Update(CPlannedActivityRecord p)
{
    const std::string where = " WHERE tsspc200.ccfg= " + Text(p.ccfg) + " AND tsspc200.crac= " + Text(p.crac)
        + " AND tsspc200.aseq= " + IntToStr(p.aseq);
    CDbError error;
    {
        auto rs = Query("SELECT * FROM tsspc200" + where, error);
        if (!rs) {
            LogError(" Update: ", error);
            ReportWriteBackFailure();
            return false;
        }
        if (rs->IsEOF()) return false;
    }
    const auto date = [&](const char* column, const CDateTime& d) {
        return std::string(" tsspc200.") + column + " = " + DateValue(d) + ",";
    };
    std::string sql = " UPDATE tsspc200 SET ";
    // The description goes back as it was read: its trailing blanks are
    // part of what the planner's colleagues typed.
    sql += " tsspc200.dsca = " + Text(p.dsca) + ",";
    sql += " tsspc200.cagr = " + Text(p.cagr) + ",";
    sql += " tsspc200.cstp = " + Text(p.cstp) + ",";
    sql += " tsspc200.cwoc = " + Text(p.cwoc) + ",";
    sql += " tsspc200.crob = " + Text(p.crob) + ",";
    sql += " tsspc200.oseq = " + Text(p.oseq) + ",";
    sql += date("esct", p.esct);
    sql += date("psct", p.psct);
    sql += date("pfct", p.pfct);
    sql += date("lfct", p.lfct);
    sql += " tsspc200.adur = " + FloatToStr(static_cast<float>(p.adur)) + ",";
    sql += " tsspc200.trtm = " + FloatToStr(static_cast<float>(p.trtm)) + ",";
    sql += " tsspc200.skla = " + Text(p.skla) + ",";
    sql += " tsspc200.sklb = " + Text(p.sklb) + ",";
    sql += " tsspc200.sklc = " + Text(p.sklc) + ",";
    sql += " tsspc200.orno = " + Text(p.orno) + ",";
    sql += " tsspc200.acln = " + IntToStr(p.acln) + ",";
    sql += " tsspc200.stat = " + IntToStr(p.stat) + ",";
    sql += " tsspc200.appo = " + std::to_string(static_cast<unsigned>(p.appo));
    sql += where;
    if (!Execute(sql, error)) {
        LogError(" Update: ", error);
        ReportWriteBackFailure();
        return false;
    }
    NoteWriteBackDone();
    return true;
}
