// Service orders written back after the ERP accepted a change, each with its
// audit row in the same write group: without its audit row no other
// session's refresh would ever see the change.
#include "data/data_access.h"

#include "records/convert.h"

namespace {
std::string Byte(unsigned char b) { return std::to_string(static_cast<unsigned>(b)); }
// Durations go through the 32-bit float the ERP holds them in.
std::string Duration(double d) { return FloatToStr(static_cast<float>(d)); }
} // namespace

bool CDataAccess::Update(COrderRecord o)
{
    const auto date = [&](const char* column, const CDateTime& d, const char* tail) {
        return std::string(" tssoc200.") + column + " = " + DateValue(d) + tail;
    };
    std::string sql = " UPDATE tssoc200 SET ";
    sql += "tssoc200.ccfg = " + Text(o.ccfg) + ",";
    sql += " tssoc200.osta = " + IntToStr(o.osta) + ",";
    sql += " tssoc200.cwoc = " + Text(o.cwoc) + ",";
    sql += " tssoc200.csar = " + Text(o.csar) + ",";
    sql += " tssoc200.emno = " + Text(o.emno) + ",";
    sql += " tssoc200.blyn = " + Byte(o.blyn) + ",";
    sql += " tssoc200.ityn = " + Byte(o.ityn) + ",";
    sql += " tssoc200.crit = " + Text(o.crit) + ",";
    sql += " tssoc200.emer = " + Byte(o.emer) + ",";
    sql += " tssoc200.ordu = " + Duration(o.ordu) + ",";
    sql += " tssoc200.tvdu = " + Duration(o.tvdu) + ",";
    sql += date("pstm", o.pstm, ",");
    sql += date("pftm", o.pftm, ",");
    sql += date("estm", o.estm, ",");
    sql += date("lftm", o.lftm, ",");
    sql += " tssoc200.otim = " + Byte(o.otim) + ",";
    sql += " tssoc200.appo = " + Byte(o.appo) + ",";
    sql += " tssoc200.rsrp = " + Byte(o.rsrp) + ",";
    sql += " tssoc200.cstp = " + Text(o.cstp) + ",";
    sql += date("ract", o.ract, ",");
    sql += date("tstm", o.tstm, ",");
    sql += date("astm", o.astm, ",");
    sql += date("aftm", o.aftm, "");
    sql += " WHERE tssoc200.orno = " + Text(o.orno);

    return WriteGroup(" Update: ", kFollowsErp,
                      [&](CDbError& error) { return Execute(sql, error) && UpsertOrderAudit(o.orno, error); });
}

bool CDataAccess::UpdateInterrupt(COrderRecord order, int flag)
{
    // Callers pass the ERP's boolean, where "no" is 2; every reader takes any
    // non-zero ityn as interrupted, so only a yes may be stored as 1.
    const int ityn = flag == 1 ? 1 : 0;
    const std::string sql = " UPDATE tssoc200 SET tssoc200.ityn = " + IntToStr(ityn) + " WHERE tssoc200.orno = " + Text(order.orno);
    return WriteGroup(" UpdateInterrupt: ", kFollowsErp,
                      [&](CDbError& error) { return Execute(sql, error) && UpsertOrderAudit(order.orno, error); });
}
