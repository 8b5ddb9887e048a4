// The activity lists of the queue and the activity views.
#include "data/data_access.h"
#include "data/keyed_reads.h"
#include "data/row_reads.h"

#include "records/convert.h"
#include "records/view_type.h"

namespace {
// The SQL Server heads of the loads below, each cut before and after its
// first table (ActivityLoadHead puts the table in).
const char* const kQueueColumns = " SELECT tssoc210.*, tssoc200.blyn, tssoc200.emer, tssoc200.lcad, tssoc200.stna,"
                                  "tssoc200.ccfg,x.dsca,y.dsca,z.dsca,tsmdm140.dsca, ISNULL(tscfg220.dsca,''), "
                                  "ISNULL(tscfg200.dsca,''), a.nama, a.namc, a.hono, a.name, a.pstc, "
                                  "b.nama, b.namc, b.hono, b.name, b.pstc, c.nama, c.namc, c.hono, c.name, c.pstc ";
// The order's own ccfg picks tscfg220 here, while the two joins below take the activity's. x, y
// and z are three passes over tsmdm140 for the engineers of tscfg220; a, b and c are the addresses
// of tscfg200, tscfg220 and the order. The closing WHERE 1 = 1 has no blank after it, so what is
// appended must begin with one, and can begin with AND whether or not it is the first condition.
const char* const kQueueJoins =
    "LEFT OUTER JOIN tssoc200 ON tssoc210.orno = tssoc200.orno "
    "LEFT OUTER JOIN tscfg220 ON tssoc200.ccfg = tscfg220.ccfg "
    "LEFT OUTER JOIN tsmdm140 x ON tscfg220.teca = x.emno "
    "LEFT OUTER JOIN tsmdm140 y ON tscfg220.tecb = y.emno "
    "LEFT OUTER JOIN tsmdm140 z ON tscfg220.tecr = z.emno "
    "LEFT OUTER JOIN tscfg200 ON (tssoc210.ccfg = tscfg200.ccfg AND tssoc210.crob = tscfg200.crob "
    "AND tssoc210.oseq = tscfg200.oseq) "
    "LEFT OUTER JOIN tsmdm140 ON tscfg200.emno = tsmdm140.emno "
    "LEFT OUTER JOIN tccom130 a ON a.cadr = tscfg200.cdel "
    "LEFT OUTER JOIN tccom130 b ON b.cadr = tscfg220.cadr "
    "LEFT OUTER JOIN tccom130 c ON c.cadr = tssoc200.lcad "
    "WHERE 1 = 1";

// The order of these columns belongs to CActivityObjectsBinding, so a column added or moved here
// needs the same change there. The trailing blank separates the list from the FROM that follows.
const char* const kObjectsColumns =
    " SELECT tssoc210.*,tssoc200.blyn,tssoc200.emer,tssoc200.lcad,tssoc200.stna,tssoc200.ccfg,"
    " tscfg220.cadr, "
    " tscfg200.cdel,a.nama,a.namc,a.hono,a.name,a.pstc,b.nama,b.namc,b.hono,b.name,b.pstc,"
    " c.nama,c.namc,c.hono,c.name,c.pstc ";
// The outer joins keep an activity whose configuration, component or address row is missing; its
// joined columns then come back as NULL.
const char* const kObjectsJoins = " LEFT OUTER JOIN tssoc200 ON tssoc200.orno = tssoc210.orno"
                                  " LEFT OUTER JOIN tscfg220 ON tssoc210.ccfg = tscfg220.ccfg "
                                  " LEFT OUTER JOIN tscfg200 ON (tssoc210.ccfg = tscfg200.ccfg AND tssoc210.crob = "
                                  " tscfg200.crob AND tssoc210.oseq = tscfg200.oseq) "
                                  " LEFT OUTER JOIN tccom130 a ON a.cadr = tscfg200.cdel "
                                  " LEFT OUTER JOIN tccom130 b ON b.cadr = tscfg220.cadr "
                                  " LEFT OUTER JOIN tccom130 c ON c.cadr = tssoc200.lcad "
                                  " WHERE 1 = 1";

// tssoc206.* stands last, so the assignment's columns follow the same joined columns the objects
// load reads. CAssignedActivityBinding has to keep to this order.
const char* const kAssignedColumns =
    " SELECT tssoc210.*,tssoc200.blyn,tssoc200.emer,tssoc200.lcad,tssoc200.stna,tssoc200.ccfg,"
    "\ttscfg220.cadr, "
    " tscfg200.cdel,a.nama,a.namc,a.hono,a.name,a.pstc,b.nama,b.namc,b.hono,b.name,b.pstc, "
    " c.nama,c.namc,c.hono,c.name,c.pstc,tssoc206.* ";
// This load starts from tssoc206, so an activity with two assignment lines gives two rows. An
// assignment whose activity is gone joins as NULLs and drops out later, when
// AppendAssignedActivityConditions asks for tssoc200.ityn = 0.
const char* const kAssignedJoins =
    " LEFT OUTER JOIN tssoc210 ON (tssoc206.orno = tssoc210.orno AND tssoc206.acln = tssoc210.acln) "
    " LEFT OUTER JOIN tssoc200 ON tssoc210.orno = tssoc200.orno "
    " LEFT OUTER JOIN tscfg220 ON tssoc210.ccfg = tscfg220.ccfg "
    " LEFT OUTER JOIN tscfg200 ON (tssoc210.ccfg = tscfg200.ccfg AND tssoc210.crob = tscfg200.crob"
    " AND tssoc210.oseq = tscfg200.oseq) "
    " LEFT OUTER JOIN tccom130 a ON a.cadr = tscfg200.cdel "
    " LEFT OUTER JOIN tccom130 b ON b.cadr = tscfg220.cadr "
    " LEFT OUTER JOIN tccom130 c ON c.cadr = tssoc200.lcad "
    " WHERE 1 = 1";

// The first table of a SQL Server head; after the changed keys, joined to
// them by the activity's key.
std::string FirstTable(const char* table, const std::string& changed)
{
    // Without changed keys the whole table is the source: tssoc210 gives "FROM tssoc210 ", and the
    // joins follow directly.
    if (changed.empty()) return std::string("FROM ") + table + " ";
    // The changed text must be a table source that goes by the name changed and has the columns
    // orno and acln. The inner join limits the load to those keys, and a key listed twice would
    // give its rows twice.
    return "FROM " + changed + " INNER JOIN " + table + " ON " + table + ".orno = changed.orno AND " + table +
           ".acln = changed.acln ";
}

// The tables of an Oracle head up to its join conditions; after the
// changed keys, joined to them by the activity's key.
std::string OracleTables(const char* tables, const std::string& changed)
{
    // Both forms end inside an open WHERE clause, after WHERE or AND, so the caller must put a
    // join condition directly behind the result.
    if (changed.empty()) return std::string("FROM ") + tables + " WHERE ";
    // The keys are tied to tssoc210 even for the assigned load, where the SQL Server head ties
    // them to tssoc206; the join on orno and acln that the caller adds carries them on to the
    // assignment lines.
    return "FROM " + changed + ", " + tables +
           " WHERE tssoc210.orno = changed.orno AND tssoc210.acln = changed.acln AND ";
}
} // namespace

// Builds the statement from SELECT up to its last join condition. The result ends inside the WHERE
// clause, so callers add their selection as further AND conditions and an ORDER BY last. With
// changed empty it serves a full load, otherwise a refresh of those activities.
std::string CDataAccess::ActivityLoadHead(EActivityLoad load, const std::string& changed) const
{
    // A refresh reads the order's interruption last on each row, where no
    // bound column follows: an activity of an interrupted order is the
    // queue's as well.
    const std::string interrupted = changed.empty() ? "" : ", tssoc200.ityn ";
    // Each load picks its own columns, first table and joins, and these three parts must stay
    // together: the columns use the aliases a, b and c that only the matching joins define.
    if (m_nDatabaseType == kSqlServer) {
        switch (load) {
        case EActivityLoad::Queue: return kQueueColumns + interrupted + FirstTable("tssoc210", changed) + kQueueJoins;
        case EActivityLoad::Objects:
            return kObjectsColumns + interrupted + FirstTable("tssoc210", changed) + kObjectsJoins;
        case EActivityLoad::Assigned:
            return kAssignedColumns + interrupted + FirstTable("tssoc206", changed) + kAssignedJoins;
        }
    }
    // The queue and the objects load share this head. It selects the columns of tssoc210 alone,
    // which is why the Oracle branches of the loaders complete each record with
    // GetRemainingActyFields.
    if (load != EActivityLoad::Assigned)
        return " SELECT tssoc210.* " + interrupted + OracleTables("tssoc210, tssoc200", changed) +
               "tssoc210.orno = tssoc200.orno ";
    // The Oracle row carries its line number, so that two lines of one
    // engineer on one activity are read as two lines; a refresh, which
    // reads the lines of several engineers, the line's engineer as well.
    return std::string(" SELECT tssoc210.*, tssoc206.asln") + (changed.empty() ? " " : ", tssoc206.emno ") +
           interrupted + OracleTables("tssoc210, tssoc200, tssoc206", changed) +
           "tssoc210.orno = tssoc200.orno  AND tssoc206.orno = tssoc200.orno AND tssoc206.acln = tssoc210.acln ";
}

// Appends the conditions of the queue and activity views to a statement that already has its
// WHERE. False means that the settings give no status condition; sql is then half extended and
// must not be run. The loader treats that as a successful load of nothing.
bool CDataAccess::AppendActivitySelection(std::string& sql, int mode, const CUserSettings& settings,
                                          const CDateTime& begin, const CDateTime& end, int viewType,
                                          const COrderRecord& viewOrder) const
{
    const bool oracle = m_nDatabaseType == kOracle;
    // A blank setting leaves its list empty and adds no condition, so it means no restriction
    // rather than no match.
    const std::string centres = Trim(settings.scse).empty() ? "" : MakeInList(Trim(settings.scse));
    const std::string areas = Trim(settings.sase).empty() ? "" : MakeInList(Trim(settings.sase));
    if (!centres.empty()) sql += " AND tssoc200.cwoc IN " + centres;
    if (!areas.empty()) sql += " AND tssoc200.csar IN " + areas;

    const std::string statuses = datareads::StatusConditions(settings, "tssoc210.asta");
    if (statuses.empty()) return false;
    // The parentheses keep an OR between the statuses from reaching past the conditions around it.
    sql += " AND (" + statuses + " )";

    const bool hasBegin = datareads::Given(begin);
    const bool hasEnd = datareads::Given(end);
    const std::string B = datareads::Day(begin);
    const std::string E = datareads::Day(end);
    // The begin bound starts at 00:00:00 and the end bounds below run to 23:59:59, so the same day
    // given as begin and end covers that whole day. On Oracle the conversion goes around the
    // column and the bound stays a plain literal; otherwise it goes around the literal.
    const std::string bc = oracle ? m_sqlDateOpen + " tssoc210.pstm " + m_sqlClose + " >= '" + B + " 00:00:00'"
                                  : " tssoc210.pstm >= " + m_sqlTimestampOpen + "'" + B + " 00:00:00'" + m_sqlClose;
    if (mode == kLoadQueue) {
        // Each bound also admits activities without a planned start.
        const std::string ec = oracle ? m_sqlDateOpen + "tssoc210.pstm" + m_sqlClose + " <= '" + E + " 23:59:59'"
                                      : "  tssoc210.pstm <= " + m_sqlTimestampOpen + " '" + E + " 23:59:59'" + m_sqlClose;
        // A comparison with NULL is never true in SQL, so a plain range would drop the activities
        // without a planned start. The IS NULL test is repeated in each bound because both bounds
        // must hold.
        if (hasBegin && hasEnd)
            sql += " AND ((  ( tssoc210.pstm IS NULL or " + bc + ")  and ( tssoc210.pstm IS NULL  or " + ec + ")) ) ";
        else if (hasBegin)
            sql += " AND ((  ( tssoc210.pstm IS NULL or " + bc + ") ) ) ";
        else if (hasEnd)
            sql += " AND ((  ( tssoc210.pstm IS NULL  or " + ec + ")) ) ";
    } else if (hasBegin || hasEnd) {
        // Outside the queue an activity without a planned start fails the range. This AND serves
        // whichever bound comes first: an end bound after a begin brings its own "and", an end
        // bound alone must not.
        sql += " AND ";
        if (hasBegin) sql += bc;
        if (hasEnd && hasBegin)
            sql += oracle ? " and " + m_sqlDateOpen + "tssoc210.pstm " + m_sqlClose + "<= '" + E + " 23:59:59'"
                          : " and tssoc210.pstm <= " + m_sqlTimestampOpen + "'" + E + " 23:59:59'" + m_sqlClose;
        else if (hasEnd)
            sql += oracle ? m_sqlDateOpen + " tssoc210.pstm " + m_sqlClose + " <= '" + E + " 23:59:59'"
                          : " tssoc210.pstm <= " + m_sqlTimestampOpen + "'" + E + " 23:59:59'" + m_sqlClose;
    }

    if (mode == kLoadQueue) {
        if (viewType == kActivitiesByOrder) sql += " AND tssoc210.orno = " + Text(viewOrder.orno);
        // An activity is the queue's when one of three things holds: no planned start, an
        // interrupted order, or no assignment line. With a start set, ityn 0 and one line in
        // tssoc206 it stays out; once that line is deleted it comes in. The outer parentheses keep
        // the ORs from bypassing the status and date conditions.
        sql += " and ( tssoc210.pstm IS NULL   OR tssoc200.ityn = 1 OR NOT EXISTS(SELECT tssoc206.orno FROM tssoc206 "
               "WHERE tssoc206.orno  = tssoc200.orno AND tssoc206.acln = tssoc210.acln )) ";
    } else if (mode == kLoadPlanned) {
        // This keeps the activities of interrupted orders, which the queue condition above lets
        // in, out of the planned load.
        sql += " AND tssoc200.ityn = 0 ";
    }
    return true;
}

// Adds the selected activities to list without clearing it first, so a caller who wants a fresh
// list must empty it. On a failed read the error is logged and false returned, and the rows added
// up to then stay in the list.
bool CDataAccess::LaodServiceActivities(int mode, CUserSettings settings, CActivityList* list, CDateTime begin,
                                        CDateTime end, int viewType, COrderRecord viewOrder)
{
    const bool oracle = m_nDatabaseType == kOracle;
    std::string sql = ActivityLoadHead(EActivityLoad::Queue, "");
    if (!AppendActivitySelection(sql, mode, settings, begin, end, viewType, viewOrder)) return true;

    CDbError error;
    bool ok;
    if (oracle) {
        CActivityBinding shape;
        ok = ForEachRow(sql, shape, [&](CDbRecordset&) {
            CActivityRecord activity;  // fresh per row: nothing of the row before survives a failed completion
            activity.FromBinding(shape);
            GetRemainingActyFields(&activity, 2);
            // Find gets a copy, so the record that is added stays as it was completed. When the
            // list already holds the activity the first one is kept and this row is dropped; the
            // SQL Server branch adds its rows without this check.
            CActivityRecord present = activity;
            if (!list->Find(present)) list->Add(std::move(activity));
        }, error);
    } else {
        // This statement already joins the order, configuration and address columns, so one read
        // fills the record and no completion call per row is needed.
        CActivityJoinedBinding shape;
        ok = ForEachRow(sql, shape, [&](CDbRecordset&) {
            CActivityRecord activity;
            activity.FromBinding(shape);
            list->Add(std::move(activity));
        }, error);
    }
    if (!ok) {
        LogError(" LaodServiceActivities: ", error);
        return false;
    }
    return true;
}

// The selection for one configuration. It tests neither interruption nor assignment, so planned
// and unplanned activities both pass while no date is given. False has the same meaning as in
// AppendActivitySelection: no status condition, and sql must not be run.
bool CDataAccess::AppendObjectActivitySelection(std::string& sql, const CUserSettings& settings,
                                                const CConfigurationRecord& configuration, const CDateTime& begin,
                                                const CDateTime& end) const
{
    const bool oracle = m_nDatabaseType == kOracle;
    sql += " AND tssoc210.ccfg = " + Text(configuration.ccfg);

    const std::string centres = Trim(settings.scse).empty() ? "" : MakeInList(Trim(settings.scse));
    const std::string areas = Trim(settings.sase).empty() ? "" : MakeInList(Trim(settings.sase));
    if (!centres.empty()) sql += " AND tssoc200.cwoc IN " + centres;
    if (!areas.empty()) sql += " AND tssoc200.csar IN " + areas;

    const std::string statuses = datareads::StatusConditions(settings, "tssoc210.asta");
    if (statuses.empty()) return false;
    sql += " AND (" + statuses + " )";

    // Each bound brings its own AND here, so either can stand alone. As soon as one is given,
    // activities without a planned start drop out.
    if (datareads::Given(begin))
        sql += oracle ? " AND " + m_sqlDateOpen + "tssoc210.pstm" + m_sqlClose + " >= '" + datareads::Day(begin)
                + " 00:00:00'"
                      : " AND tssoc210.pstm >= " + m_sqlTimestampOpen + " '" + datareads::Day(begin) + " 00:00:00'"
                + m_sqlClose;
    if (datareads::Given(end))
        sql += oracle ? " AND " + m_sqlDateOpen + "tssoc210.pstm" + m_sqlClose + " <= '" + datareads::Day(end)
                + " 23:59:59'"
                      : " AND tssoc210.pstm <= " + m_sqlTimestampOpen + " '" + datareads::Day(end) + " 23:59:59'"
                + m_sqlClose;
    return true;
}

bool CDataAccess::LoadServiceActivitiesByObjects(CUserSettings settings, CConfigurationRecord configuration,
                                                 CActivityList* list, CDateTime begin, CDateTime end)
{
    const bool oracle = m_nDatabaseType == kOracle;
    std::string sql = ActivityLoadHead(EActivityLoad::Objects, "");
    if (!AppendObjectActivitySelection(sql, settings, configuration, begin, end)) return true;
    // The sort has to come after the last condition. It hands the rows over component by
    // component, by crob and oseq, and by planned start within each.
    sql += " ORDER BY tssoc210.crob, tssoc210.oseq, tssoc210.pstm";

    CDbError error;
    bool ok;
    if (oracle) {
        CActivityBinding shape;
        ok = ForEachRow(sql, shape, [&](CDbRecordset&) {
            CActivityRecord activity;
            activity.FromBinding(shape);
            GetRemainingActyFields(&activity, 2);
            list->Add(std::move(activity));
        }, error);
    } else {
        CActivityObjectsBinding shape;
        ok = ForEachRow(sql, shape, [&](CDbRecordset&) {
            CActivityRecord activity;
            activity.FromBinding(shape);
            list->Add(std::move(activity));
        }, error);
    }
    if (!ok) {
        LogError(" LoadServiceActivitiesByObjects: ", error);
        return false;
    }
    return true;
}

// The conditions shared by the load for one engineer and the load for several. It does not
// restrict the engineer: each caller adds that condition itself before calling.
bool CDataAccess::AppendAssignedActivityConditions(std::string& sql, const CUserSettings& settings,
                                                   const CDateTime& begin, const CDateTime& end) const
{
    const bool oracle = m_nDatabaseType == kOracle;
    // The Oracle head already ties tssoc206 to tssoc200, so just the SQL Server statement needs
    // that condition here. Because the tables are outer joined there, it also removes assignments
    // without an order row.
    sql += m_nDatabaseType == kSqlServer ? " AND tssoc200.orno = tssoc206.orno  AND tssoc200.ityn = 0 "
                                         : " AND tssoc200.ityn = 0 ";

    const std::string statuses = datareads::StatusConditions(settings, "tssoc210.asta");
    if (statuses.empty()) return false;
    sql += " AND (" + statuses + " )";

    const bool hasBegin = datareads::Given(begin);
    const bool hasEnd = datareads::Given(end);
    const std::string B = datareads::Day(begin);
    const std::string E = datareads::Day(end);
    if (hasBegin || hasEnd) sql += " AND ";
    // The range looks at the assignment's own start, not the activity's. An activity starting on
    // Monday with a line on Wednesday is found when Wednesday alone is asked for.
    if (hasBegin)
        sql += oracle ? m_sqlDateOpen + "tssoc206.pstm" + m_sqlClose + " >= '" + B + " 00:00:00'"
                      : " tssoc206.pstm >=" + m_sqlTimestampOpen + " '" + B + " 00:00:00'" + m_sqlClose;
    if (hasEnd) {
        const std::string ec = oracle ? m_sqlDateOpen + "tssoc206.pstm" + m_sqlClose + " <= '" + E + " 23:59:59'"
                                      : "tssoc206.pstm <= " + m_sqlTimestampOpen + "'" + E + " 23:59:59'" + m_sqlClose;
        // The AND before the first bound is already written, so an end bound on its own gets at
        // most a blank, and one after a begin bound gets its AND here.
        sql += (hasBegin ? " AND " : oracle ? "" : " ") + ec;
    }
    // This matters when no date is given: assignments without a start would otherwise be loaded
    // too.
    sql += " AND tssoc206.pstm IS NOT NULL  ";
    return true;
}

bool CDataAccess::LoadAssignedServiceActivities(CEngineerRecord engineer, CUserSettings settings, CActivityList* list,
                                                CDateTime begin, CDateTime end)
{
    const bool oracle = m_nDatabaseType == kOracle;
    std::string sql = ActivityLoadHead(EActivityLoad::Assigned, "");
    sql += " AND tssoc206.emno = " + Text(engineer.emno);
    if (!AppendAssignedActivityConditions(sql, settings, begin, end)) return true;
    sql += " ORDER BY tssoc210.pstm ";

    CDbError error;
    bool ok;
    if (oracle) {
        CActivityBinding shape;
        ok = ForEachRow(sql, shape, [&](CDbRecordset& rs) {
            CActivityRecord activity;
            activity.FromBinding(shape);
            long long asln = 0;
            CDbError ignored;
            // Columns count from 0. The tssoc210 columns take 0 to 52, so asln, selected right
            // behind them, is column 53; a column added to tssoc210 moves it. A failed read is
            // ignored and does not stop the load.
            datareads::Integer(rs, 53, asln, ignored);
            activity.asln = static_cast<int>(asln);
            // The full-load head does not select the engineer, so it comes from the parameter.
            // Line number and engineer are both set before the completion call, which gets the
            // record with them filled in.
            activity.emno = engineer.emno;
            GetRemainingActyFields(&activity, 1);
            list->Add(std::move(activity));
        }, error);
    } else {
        CAssignedActivityBinding shape;
        ok = ForEachRow(sql, shape, [&](CDbRecordset&) {
            CActivityRecord activity;
            activity.FromBinding(shape);
            list->Add(std::move(activity));
        }, error);
    }
    if (!ok) {
        LogError(" LoadAssignedServiceActivities: ", error);
        return false;
    }
    return true;
}

bool CDataAccess::LoadAssignedServiceActivities(const std::vector<CEngineerRecord>& engineers,
                                                const CUserSettings& settings, std::vector<CActivityList>& lists,
                                                const CDateTime& begin, const CDateTime& end)
{
    // lists[i] belongs to engineers[i]. Earlier contents are dropped and the sizes match from here
    // on, also when nothing is found.
    lists.assign(engineers.size(), CActivityList());
    if (m_nDatabaseType == kOracle) {
        for (std::size_t i = 0; i < engineers.size(); ++i)
            if (!LoadAssignedServiceActivities(engineers[i], settings, &lists[i], begin, end)) {
                // One failure empties the lists already filled, so a caller never sees some
                // engineers loaded and others not. If the second of three fails, the third is not
                // asked and three empty lists remain.
                lists.assign(engineers.size(), CActivityList());
                return false;
            }
        return true;
    }
    return ReadForEngineers<CActivityRecord, CAssignedActivityBinding>(
        engineers, lists, "tssoc206.emno",
        [&](const std::string& condition) {
            // The engineer condition comes in from ReadForEngineers, built on tssoc206.emno, so
            // this function adds just the shared conditions and the sort. Without a status
            // condition it gives back an empty string instead of a statement.
            std::string sql = ActivityLoadHead(EActivityLoad::Assigned, "") + " AND " + condition;
            if (!AppendAssignedActivityConditions(sql, settings, begin, end)) return std::string();
            return sql + " ORDER BY tssoc210.pstm ";
        },
        " LoadAssignedServiceActivities: ");
}

bool CDataAccess::GetActivitiesForOrder(COrderRecord order, std::string& lines)
{
    lines.clear();
    CDbError error;
    auto rs = Query(" SELECT tssoc210.acln FROM tssoc210 WHERE tssoc210.orno = " + Text(order.orno), error);
    bool ok = rs != nullptr;
    // A failed query, column read or move clears ok, which ends the loop and leads to the one
    // error exit below.
    while (ok && !rs->IsEOF()) {
        long long acln = 0;
        ok = datareads::Integer(*rs, 0, acln, error);
        if (ok) {
            lines += IntToStr(static_cast<int>(acln)) + '\x01';
            ok = rs->MoveNext(error);
        }
    }
    // After a failure lines may hold the numbers read so far, so its content counts only when true
    // is returned.
    if (!ok) {
        LogError(" GetActivitiesForOrder: ", error);
        return false;
    }
    return true;
}
