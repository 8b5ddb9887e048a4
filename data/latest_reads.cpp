// Re-reading the orders and activities that changed since the previous
// refresh. For the changed keys a refresh selects exactly what a full load of
// the view would: each part of the statement is the selection of the load it
// stands for, built by that load's own builder, so that the two cannot
// differ. In the engineer views that is the board's work of the loaded
// engineers and the queue's unplanned work; in the configuration and object
// views the board's one list.
#include "data/data_access.h"

#include "records/convert.h"
#include "records/view_type.h"

#include <cstdio>
#include <utility>

namespace {
// Reads a list of quoted codes ('E1','O''Neil'), the form the main window
// builds from its engineers; false when the text is anything else.
bool ParseCodeList(const std::string& text, std::vector<std::string>& codes)
{
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\'') return false;
        std::string code;
        ++i;
        for (;; ++i) {
            if (i >= text.size()) return false;
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    code += '\'';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            code += text[i];
        }
        codes.push_back(code);
        if (i == text.size()) break;
        if (text[i] != ',' || ++i == text.size()) return false;
    }
    return true;
}

const CDbError kBadEngineerList{kDbCannotConvert, "", "The engineer list is not a list of quoted engineer codes."};

bool IsSet(const CDateTime& d) { return d.Value() != 0; }

// The day of a period bound from its value, whatever its status says.
std::string Day(const CDateTime& d)
{
    CDateTime::Parts p{};
    if (!CDateTime::Split(d.Value(), p)) return "0000-00-00";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    return buf;
}
} // namespace

bool CDataAccess::EngineerInList(const std::string& engineers, std::string& inList) const
{
    std::vector<std::string> codes;
    return ParseCodeList(engineers, codes) && LiteralInList(codes, inList);
}

bool CDataAccess::LiteralInList(const std::vector<std::string>& values, std::string& inList) const
{
    for (const auto& value : values)
        if (value.find(kInListBreak) != std::string::npos) return false;
    inList.clear();
    // Oracle refuses an IN list of more than 1,000 expressions: a longer
    // list is cut into several joined by OR, each under the same column.
    // The column is put in by the statement (kInListBreak stands for it).
    std::size_t n = 0;
    for (const auto& value : values) {
        if (n > 0) inList += n % kMaxInList == 0 ? std::string(kInListBreak) : std::string(",");
        inList += Text(value);
        ++n;
    }
    return true;
}

std::string CDataAccess::InListCondition(const std::string& column, const std::string& inList)
{
    std::string out = column + " IN (";
    bool split = false;
    for (std::size_t i = 0; i < inList.size();) {
        if (inList.compare(i, kInListBreak.size(), kInListBreak) == 0) {
            out += ") OR " + column + " IN (";
            i += kInListBreak.size();
            split = true;
        } else {
            out += inList[i++];
        }
    }
    out += ")";
    return split ? "(" + out + ")" : out;
}

std::string CDataAccess::StatusCondition(const std::string& column, const CUserSettings& s) const
{
    const std::pair<unsigned char, const char*> flags[] = {{s.vfro, "5"},  {s.vplo, "10"}, {s.vrlo, "15"},
                                                           {s.vcmo, "20"}, {s.vcoo, "23"}, {s.vcao, "35"},
                                                           {s.vclo, "25"}};
    std::string out;
    for (const auto& [flag, status] : flags) {
        if (!flag) continue;
        out += (out.empty() ? " " : " OR ") + column + " = " + status;
    }
    return out.empty() ? out : " AND (" + out + " )";
}

std::string CDataAccess::PeriodCondition(const std::string& column, const CUserSettings& s) const
{
    std::string out;
    if (IsSet(s.pbst)) out += column + " >= " + m_sqlTimestampOpen + "'" + Day(s.pbst) + " 00:00:00'" + m_sqlClose;
    if (IsSet(s.pbet)) {
        if (!out.empty()) out += " AND ";
        out += column + " <= " + m_sqlTimestampOpen + "'" + Day(s.pbet) + " 23:59:59'" + m_sqlClose;
    }
    return out;
}

std::string CDataAccess::LatestOrdersStatement(const CUserSettings& s, const std::string& since,
                                               const std::string& engineers, const SRefreshedView& view) const
{
    const bool sqlServer = m_nDatabaseType == kSqlServer;
    // The statement starts from the keys the audit table lists: joined the
    // other way round, the server walks every order of the period (and every
    // one of their joins) to test each for an audit row.
    const std::string changed = " FROM (SELECT DISTINCT tssoc200_audit.orno FROM tssoc200_audit WHERE"
                                " tssoc200_audit.action IN (" + m_sqlN + "'U'," + m_sqlN + "'I') AND"
                                " tssoc200_audit.time >= " + since + ") changed"
                                " INNER JOIN tssoc200 ON tssoc200.orno = changed.orno";
    std::string sql = sqlServer
        ? " SELECT tssoc200.*, tccom130.*,ISNULL(x.dsca,''),ISNULL(y.dsca,''),ISNULL(z.dsca,''),"
          " ISNULL(tsmdm140.dsca,''), ISNULL(tscfg220.dsca,'')" + changed +
          " LEFT JOIN tccom130 ON tccom130.cadr = tssoc200.lcad"
          " LEFT OUTER JOIN tscfg220 ON tssoc200.ccfg = tscfg220.ccfg "
          " LEFT OUTER JOIN tsmdm140 x ON tscfg220.teca = x.emno "
          " LEFT OUTER JOIN tsmdm140 y ON tscfg220.tecb = y.emno "
          " LEFT OUTER JOIN tsmdm140 z ON tscfg220.tecr = z.emno "
          " LEFT OUTER JOIN tssoc210 ON "
          " (tssoc210.orno = tssoc200.orno AND tssoc210.acln = (SELECT MIN(tssoc210.acln) FROM "
          "tssoc210 WHERE tssoc210.orno = tssoc200.orno)) "
          " LEFT OUTER JOIN tscfg200 ON (tssoc210.ccfg = tscfg200.ccfg AND tssoc210.crob ="
          " tscfg200.crob AND tssoc210.oseq = tscfg200.oseq)"
          " LEFT OUTER JOIN tsmdm140 ON tscfg200.emno = tsmdm140.emno"
        : " SELECT tssoc200.*" + changed;
    if (view.viewType == kOrdersByConfiguration) {
        // One list serves the whole view, whatever the orders' engineers.
        sql += " WHERE 1 = 1";
        AppendOrdersByConfigurationSelection(sql, kLoadAll, s, s.pbst, s.pbet);
        sql += " ORDER BY tssoc200.ccfg, tssoc200.pstm ";
        return sql;
    }
    // The board and the queue each by the condition its own load uses, so a
    // refresh puts back what Reload All Data would show: the board of an
    // engineer view holds the loaded engineers' orders whatever the orders'
    // own centres, the queue the unplanned orders of the selected ones.
    std::string board;
    if (!engineers.empty()) {
        board = "(" + InListCondition("tssoc200.emno", engineers);
        AppendAssignedOrderConditions(board, s, s.pbst, s.pbet);
        board += ")";
    }
    std::string queue = "(1 = 1";
    AppendOrderConditions(queue, kLoadQueue, s, s.pbst, s.pbet, false, true);
    queue += ")";
    sql += " WHERE " + (board.empty() ? "" : board + " OR ") + queue;
    sql += " ORDER BY tssoc200.pstm ";
    return sql;
}

// The changed rows are found from the audit tables themselves, with the
// same time bound as the audit lists; the caller's key list is not needed.
bool CDataAccess::GetLatestOrders(COrderList* list, CAuditList keys, CUserSettings settings, CDateTime previousRefresh,
                                  std::string engineers)
{
    return GetLatestOrders(list, std::move(keys), std::move(settings), previousRefresh, std::move(engineers),
                           SRefreshedView{kOrdersByEngineer, {}, {}});
}

bool CDataAccess::GetLatestOrders(COrderList* list, CAuditList /*keys*/, CUserSettings settings,
                                  CDateTime previousRefresh, std::string engineers, const SRefreshedView& view)
{
    CDbError error;
    std::string inList;
    if (!EngineerInList(engineers, inList)) {
        LogError(" GetLatestOrders: ", kBadEngineerList);
        return false;
    }
    if (StatusCondition("tssoc200.osta", settings).empty()) return true;
    auto rs = QueryKept(LatestOrdersStatement(settings, "?", inList, view), ChangedSinceUtc(previousRefresh), error);
    bool ok = rs != nullptr;
    while (ok && !rs->IsEOF()) {
        COrderRecord order;
        if (m_nDatabaseType == kSqlServer) {
            COrderJoinedBinding row;
            ok = rs->Bind(row, error);
            if (ok) order.FromBinding(row);
        } else {
            COrderBinding row;
            ok = rs->Bind(row, error);
            if (ok) {
                order.FromBinding(row);
                GetRemainingOrderFields(&order, 1);  // logs its own failure; the order is listed as completed
            }
        }
        if (!ok) break;
        if (list) list->AddTail(order);
        ok = rs->MoveNext(error);
    }
    if (!ok) {
        LogError(" GetLatestOrders: ", error);
        return false;
    }
    return true;
}

std::string CDataAccess::LatestActivitiesStatement(const CUserSettings& s, const std::string& since,
                                                   const std::string& engineers, const SRefreshedView& view) const
{
    const std::string status = StatusCondition("tssoc210.asta", s);
    // Changed: the activity's own audit row, or any of its lines' (a removed
    // engineer moves the activity back to the queue).
    const std::string changed =
        " WHERE (EXISTS (SELECT tssoc210_audit.orno FROM tssoc210_audit WHERE tssoc210_audit.orno = tssoc210.orno"
        " AND tssoc210_audit.acln = tssoc210.acln AND tssoc210_audit.action IN (" + m_sqlN + "'U'," + m_sqlN
        + "'I') AND tssoc210_audit.time >= " + since + ")"
          " OR EXISTS (SELECT tssoc206_audit.orno FROM tssoc206_audit WHERE tssoc206_audit.orno = tssoc210.orno"
          " AND tssoc206_audit.acln = tssoc210.acln AND tssoc206_audit.time >= " + since + "))";
    const std::string columns =
        " SELECT tssoc210.*, tssoc200.blyn, tssoc200.emer, tssoc200.lcad, tssoc200.stna,"
        " tssoc200.ccfg, tscfg220.cadr, tscfg200.cdel, a.nama, a.namc, a.hono, a.name, a.pstc,"
        " b.nama,b.namc,b.hono,b.name,b.pstc, c.nama, c.namc, c.hono, c.name, c.pstc, ";
    const std::string joins =
        " LEFT OUTER JOIN tssoc200 ON tssoc210.orno = tssoc200.orno "
        " LEFT OUTER JOIN tscfg220 ON tssoc210.ccfg = tscfg220.ccfg "
        " LEFT OUTER JOIN tscfg200 ON (tssoc210.ccfg = tscfg200.ccfg AND tssoc210.crob = tscfg200.crob"
        " AND tssoc210.oseq = tscfg200.oseq) "
        " LEFT OUTER JOIN tccom130 a ON a.cadr = tscfg200.cdel "
        " LEFT OUTER JOIN tccom130 b ON b.cadr = tscfg220.cadr "
        " LEFT OUTER JOIN tccom130 c ON c.cadr = tssoc200.lcad ";
    const bool sqlServer = m_nDatabaseType == kSqlServer;
    const std::string linePeriod = PeriodCondition("tssoc206.pstm", s);
    // Activities by Objects: one row per activity of the configuration, as
    // its load reads them, and no queue. The engineer views: the queue, one
    // row per activity as the queue's load selects it (the selected centres
    // and areas, and in Activities by Order that order only).
    std::string queue = changed;
    if (view.viewType == kActivitiesByObjects)
        AppendObjectActivitySelection(queue, s, view.configuration, s.pbst, s.pbet);
    else
        AppendActivitySelection(queue, kLoadQueue, s, s.pbst, s.pbet, view.viewType, view.order);
    // The board of an engineer view: one row per assignment line of a loaded
    // engineer inside the period, order not interrupted, whatever the centre.
    std::string board;
    if (!engineers.empty() && IsActivityQueueView(view.viewType)) {
        board = changed + status + " AND " + InListCondition("tssoc206.emno", engineers)
            + " AND tssoc200.ityn = 0 AND tssoc206.pstm IS NOT NULL"
            + (linePeriod.empty() ? "" : " AND " + linePeriod);
    }
    if (!sqlServer) {
        // Base columns only, completed per row; the line number follows as column 54.
        std::string sql;
        if (!board.empty()) {
            sql = " SELECT tssoc210.*, tssoc206.asln, tssoc206.emno FROM tssoc206 INNER JOIN tssoc210 ON"
                  " (tssoc206.orno = tssoc210.orno AND tssoc206.acln = tssoc210.acln)"
                  " LEFT OUTER JOIN tssoc200 ON tssoc210.orno = tssoc200.orno "
                + board + " UNION ALL ";
        }
        sql += " SELECT tssoc210.*, 0, NULL FROM tssoc210 LEFT OUTER JOIN tssoc200 ON tssoc210.orno = tssoc200.orno "
            + queue + " ORDER BY 47";
        return sql;
    }
    std::string sql;
    if (!board.empty()) {
        sql = columns + "tssoc206.* FROM tssoc206 INNER JOIN tssoc210 ON (tssoc206.orno = tssoc210.orno AND "
              "tssoc206.acln = tssoc210.acln) " + joins + board + " UNION ALL ";
    }
    sql += columns + "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM tssoc210 "
        + joins + queue + " ORDER BY 47";
    return sql;
}

bool CDataAccess::GetLatestActivities(CActivityList* list, CAuditList keys, CUserSettings settings,
                                      CDateTime previousRefresh, std::string engineers)
{
    return GetLatestActivities(list, std::move(keys), std::move(settings), previousRefresh, std::move(engineers),
                               SRefreshedView{kActivitiesByEngineer, {}, {}});
}

bool CDataAccess::GetLatestActivities(CActivityList* list, CAuditList /*keys*/, CUserSettings settings,
                                      CDateTime previousRefresh, std::string engineers, const SRefreshedView& view)
{
    CDbError error;
    std::string inList;
    if (!EngineerInList(engineers, inList)) {
        LogError(" GetLatestActivities: ", kBadEngineerList);
        return false;
    }
    if (StatusCondition("tssoc210.asta", settings).empty()) return true;
    auto rs =
        QueryKept(LatestActivitiesStatement(settings, "?", inList, view), ChangedSinceUtc(previousRefresh), error);
    bool ok = rs != nullptr;
    while (ok && !rs->IsEOF()) {
        CActivityRecord activity;
        if (m_nDatabaseType == kSqlServer) {
            CAssignedActivityBinding row;
            ok = rs->Bind(row, error);
            if (ok) activity.FromBinding(row);
        } else {
            CActivityBinding row;
            CDbVariant asln, emno;
            ok = rs->Bind(row, error) && rs->GetField(53, asln, error) && rs->GetField(54, emno, error);
            if (ok) {
                activity.FromBinding(row);
                std::string text;
                if (asln.ToText(text)) activity.asln = StrToInt(text);
                if (emno.ToText(text)) activity.emno = text;
                // A board row reads its own line; a queue row the rest only.
                GetRemainingActyFields(&activity, activity.asln > 0 ? 1 : 2);
            }
        }
        if (!ok) break;
        if (list) list->AddTail(activity);
        ok = rs->MoveNext(error);
    }
    if (!ok) {
        LogError(" GetLatestActivities: ", error);
        return false;
    }
    return true;
}
