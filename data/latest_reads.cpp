// Re-reading the orders and activities that changed since the previous
// refresh. For the changed keys a refresh selects exactly what a full load of
// the view would: each part is the selection of the load it stands for,
// built by that load's own builder, so that the two cannot differ; an
// activity refresh also runs each part with its load's own head and reads
// it by its load's own row, so that a refreshed row carries every column a
// loaded one does. In the engineer views that is the board's work of the
// loaded engineers and the queue's unplanned work; in the configuration and
// object views the board's one list. Every statement starts from the keys
// it is handed, a small set, and looks their audit rows and records up by
// key. The keys are parameters of one kept text, a fixed number of slots a
// run, so the server plans the statement once whatever the count.
#include "data/data_access.h"
#include "data/row_reads.h"

#include "records/convert.h"
#include "records/view_type.h"

#include <algorithm>
#include <set>
#include <unordered_set>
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

// The markers of a run's key slots: ?,?,... for order numbers, (k.orno =
// ? AND k.acln = ?) OR ... for activity lines.
std::string OrderSlots()
{
    std::string slots;
    for (std::size_t i = 0; i < CDataAccess::kLatestKeys; ++i) slots += i == 0 ? "?" : ",?";
    return slots;
}

std::string LineSlots(const std::string& table)
{
    std::string slots;
    for (std::size_t i = 0; i < CDataAccess::kLatestKeys; ++i)
        slots += (i == 0 ? "(" : " OR (") + table + ".orno = ? AND " + table + ".acln = ?)";
    return slots;
}

// The keys of the activities changed since the bound among those handed:
// those of their own audit rows and those of their lines' (a removed
// engineer moves the activity back to the queue). A refresh starts from
// this small set and looks up its rows by key; asked row by row instead
// whether it changed, every activity line of the view would be read.
std::string ChangedActivities(const std::string& n, const std::string& since)
{
    return "(SELECT keyed.orno, keyed.acln FROM (SELECT tssoc210_audit.orno, tssoc210_audit.acln FROM tssoc210_audit "
           "WHERE tssoc210_audit.action IN (" +
           n + "'U'," + n + "'I') AND tssoc210_audit.time >= " + since +
           " UNION SELECT tssoc206_audit.orno, tssoc206_audit.acln FROM tssoc206_audit WHERE tssoc206_audit.time >= " +
           since + ") keyed WHERE " + LineSlots("keyed") + ") changed";
}

// The runs of a refresh: its distinct keys in the list's order, cut into
// runs of the statement's slots; a run's empty slots repeat its first key,
// and a key named twice selects its rows once.
template <class Key>
std::vector<std::vector<Key>> Runs(const std::vector<Key>& keys)
{
    std::vector<std::vector<Key>> runs;
    for (std::size_t at = 0; at < keys.size(); at += CDataAccess::kLatestKeys) {
        const auto from = keys.begin() + static_cast<std::ptrdiff_t>(at);
        std::vector<Key> run(from,
                             from + static_cast<std::ptrdiff_t>(std::min(CDataAccess::kLatestKeys, keys.size() - at)));
        run.resize(CDataAccess::kLatestKeys, run.front());
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<std::vector<std::string>> OrderRuns(const CAuditList& keys)
{
    std::vector<std::string> numbers;
    std::unordered_set<std::string> seen;
    for (const CAuditEntry& entry : keys)
        if (seen.insert(Trim(entry.orno)).second) numbers.push_back(Trim(entry.orno));
    return Runs(numbers);
}

using LineKey = std::pair<std::string, int>;

std::vector<std::vector<LineKey>> LineRuns(const CAuditList& keys)
{
    std::vector<LineKey> lines;
    std::set<LineKey> seen;
    for (const CAuditEntry& entry : keys) {
        LineKey line{Trim(entry.orno), entry.acln};
        if (seen.insert(line).second) lines.push_back(std::move(line));
    }
    return Runs(lines);
}

// A row of the refresh as its load reads it.
template <class Shape>
bool ReadRow(CDbRecordset& rs, CActivityRecord& activity, CDbError& error)
{
    Shape row;
    if (!rs.Bind(row, error)) return false;
    activity.FromBinding(row);
    return true;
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

std::string CDataAccess::LatestOrdersStatement(const CUserSettings& s, const std::string& since,
                                               const std::string& engineers, const SRefreshedView& view) const
{
    const bool sqlServer = m_nDatabaseType == kSqlServer;
    // The statement starts from the keys the audit table lists: joined the
    // other way round, the server walks every order of the period (and every
    // one of their joins) to test each for an audit row.
    const std::string changed = " FROM (SELECT DISTINCT tssoc200_audit.orno FROM tssoc200_audit WHERE"
                                " tssoc200_audit.action IN (" +
                                m_sqlN + "'U'," + m_sqlN +
                                "'I') AND"
                                " tssoc200_audit.time >= " +
                                since + " AND tssoc200_audit.orno IN (" + OrderSlots() +
                                ")) changed"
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

// The changed rows of the keys handed are found from the audit tables, with
// the same time bound as the audit lists: a key whose audit row no longer
// says inserted or updated is not read.
bool CDataAccess::GetLatestOrders(COrderList* list, CAuditList keys, CUserSettings settings, CDateTime previousRefresh,
                                  std::string engineers)
{
    return GetLatestOrders(list, std::move(keys), std::move(settings), previousRefresh, std::move(engineers),
                           SRefreshedView{kOrdersByEngineer, {}, {}});
}

bool CDataAccess::GetLatestOrders(COrderList* list, CAuditList keys, CUserSettings settings, CDateTime previousRefresh,
                                  std::string engineers, const SRefreshedView& view)
{
    std::string inList;
    if (!EngineerInList(engineers, inList)) {
        LogError(" GetLatestOrders: ", kBadEngineerList);
        return false;
    }
    if (datareads::StatusConditions(settings, "tssoc200.osta").empty()) return true;
    const std::string sql = LatestOrdersStatement(settings, "?", inList, view);
    const std::string since = ChangedSinceUtc(previousRefresh);
    for (const std::vector<std::string>& run : OrderRuns(keys)) {
        std::vector<SDbParameter> parameters{{SDbParameter::EType::kTime, since}};
        for (const std::string& orno : run) parameters.push_back(KeyValue(orno));
        if (!ReadLatestOrders(list, sql, parameters)) return false;
    }
    return true;
}

bool CDataAccess::ReadLatestOrders(COrderList* list, const std::string& sql,
                                   const std::vector<SDbParameter>& parameters)
{
    CDbError error;
    auto rs = QueryKept(sql, parameters, error);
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

std::vector<CDataAccess::SLatestStatement> CDataAccess::LatestActivitiesStatements(const CUserSettings& s,
                                                                                   const std::string& since,
                                                                                   const std::string& engineers,
                                                                                   const SRefreshedView& view) const
{
    const std::string changed = ChangedActivities(m_sqlN, since);
    std::vector<SLatestStatement> statements;
    // The board of an engineer view: the lines of the loaded engineers, as
    // each engineer's own load selects them, whatever the centre.
    if (!engineers.empty() && IsActivityQueueView(view.viewType)) {
        std::string sql =
            ActivityLoadHead(EActivityLoad::Assigned, changed) + " AND " + InListCondition("tssoc206.emno", engineers);
        if (!AppendAssignedActivityConditions(sql, s, s.pbst, s.pbet)) return {};
        statements.push_back({EActivityLoad::Assigned, sql + " ORDER BY tssoc210.pstm "});
    }
    // Activities by Objects: the configuration's one list, and no queue. The
    // engineer views: the queue as its load selects it (the selected centres
    // and areas, and in Activities by Order that order only).
    if (view.viewType == kActivitiesByObjects) {
        std::string sql = ActivityLoadHead(EActivityLoad::Objects, changed);
        if (!AppendObjectActivitySelection(sql, s, view.configuration, s.pbst, s.pbet)) return {};
        statements.push_back({EActivityLoad::Objects, sql + " ORDER BY tssoc210.crob, tssoc210.oseq, tssoc210.pstm"});
    } else {
        std::string sql = ActivityLoadHead(EActivityLoad::Queue, changed);
        if (!AppendActivitySelection(sql, kLoadQueue, s, s.pbst, s.pbet, view.viewType, view.order)) return {};
        statements.push_back({EActivityLoad::Queue, sql + " ORDER BY tssoc210.pstm "});
    }
    return statements;
}

bool CDataAccess::GetLatestActivities(CActivityList* list, CAuditList keys, CUserSettings settings,
                                      CDateTime previousRefresh, std::string engineers)
{
    return GetLatestActivities(list, std::move(keys), std::move(settings), previousRefresh, std::move(engineers),
                               SRefreshedView{kActivitiesByEngineer, {}, {}});
}

bool CDataAccess::GetLatestActivities(CActivityList* list, CAuditList keys, CUserSettings settings,
                                      CDateTime previousRefresh, std::string engineers, const SRefreshedView& view,
                                      std::vector<bool>* interrupted)
{
    if (interrupted) interrupted->clear();
    std::string inList;
    if (!EngineerInList(engineers, inList)) {
        LogError(" GetLatestActivities: ", kBadEngineerList);
        return false;
    }
    const std::string since = ChangedSinceUtc(previousRefresh);
    const std::vector<SLatestStatement> statements = LatestActivitiesStatements(settings, "?", inList, view);
    for (const std::vector<LineKey>& run : LineRuns(keys)) {
        // Both audit tables' time bounds, then the run's lines.
        std::vector<SDbParameter> parameters(2, {SDbParameter::EType::kTime, since});
        for (const auto& [orno, acln] : run) {
            parameters.push_back(KeyValue(orno));
            parameters.push_back(NumberValue(acln));
        }
        for (const SLatestStatement& statement : statements)
            if (!ReadLatestActivities(list, statement, parameters, interrupted)) return false;
    }
    return true;
}

bool CDataAccess::ReadLatestActivities(CActivityList* list, const SLatestStatement& statement,
                                       const std::vector<SDbParameter>& parameters, std::vector<bool>* interrupted)
{
    const bool sqlServer = m_nDatabaseType == kSqlServer;
    CDbError error;
    const bool assigned = statement.load == EActivityLoad::Assigned;
    auto rs = QueryKept(statement.sql, parameters, error);
    bool ok = rs != nullptr;
    while (ok && !rs->IsEOF()) {
        CActivityRecord activity;
        if (sqlServer) {
            ok = assigned                                   ? ReadRow<CAssignedActivityBinding>(*rs, activity, error)
                 : statement.load == EActivityLoad::Objects ? ReadRow<CActivityObjectsBinding>(*rs, activity, error)
                                                            : ReadRow<CActivityJoinedBinding>(*rs, activity, error);
        } else {
            ok = ReadRow<CActivityBinding>(*rs, activity, error);
            if (ok && assigned) {
                // The line's number and engineer follow tssoc210.* on a board row.
                CDbVariant asln, emno;
                ok = rs->GetField(53, asln, error) && rs->GetField(54, emno, error);
                std::string text;
                if (ok && asln.ToText(text)) activity.asln = StrToInt(text);
                if (ok && emno.ToText(text)) activity.emno = text;
            }
            // A board row reads its own line; a queue row the rest only.
            if (ok) GetRemainingActyFields(&activity, assigned ? 1 : 2);
        }
        CDbVariant ityn;
        std::string text;
        if (ok && interrupted) ok = rs->GetField(rs->FieldCount() - 1, ityn, error);
        if (!ok) break;
        if (list) list->AddTail(activity);
        if (interrupted) interrupted->push_back(ityn.ToText(text) && StrToInt(text) != 0);
        ok = rs->MoveNext(error);
    }
    if (!ok) {
        LogError(" GetLatestActivities: ", error);
        return false;
    }
    return true;
}
