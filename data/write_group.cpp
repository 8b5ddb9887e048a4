// Write groups: a row and its audit row, an order's lines, a filter's
// conditions, a setting code's three rows go to the database together or
// not at all. A connection the server dropped is opened again once with the
// session's own login, and the group runs again from its first statement;
// so it does, on statements prepared anew, after a kept statement failed
// because its table was altered.
#include "data/data_access.h"

#include "data/order_hold.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"

bool CDataAccess::RunGroup(const std::function<bool(CDbError&)>& body, CDbError& error, bool& outermost)
{
    auto lock = m_connection.LockStatements();
    outermost = m_groupDepth == 0;
    if (!outermost) {
        ++m_groupDepth;
        const bool ok = body(error);
        --m_groupDepth;
        if (!ok) NoteStatementFailure(error);
        return ok;
    }
    for (int attempt = 0;; ++attempt) {
        m_groupFailed = false;
        m_groupError = {};
        bool ok = m_connection.BeginTransaction(error);
        if (ok) {
            m_groupDepth = 1;
            ok = body(error);
            m_groupDepth = 0;
            // A statement whose failure the body let pass still fails the
            // group; the first failure is the group's reason.
            if (m_groupFailed) {
                ok = false;
                error = m_groupError;
            }
            if (ok) ok = m_connection.Commit(error);
        }
        if (ok) return true;
        m_connection.Rollback();
        CDbError reconnectError;
        if (attempt > 0) return false;
        // A kept statement whose table was altered since it was prepared
        // (a column added by an upgrade while boards run) fails inside the
        // group, which the driver has rolled back with it: every statement
        // the session keeps may read that table, so all are prepared anew
        // and the group runs again from its first statement.
        if (CDbConnection::IsPlanOutdated(error)) {
            m_connection.ForgetKeptStatements();
            continue;
        }
        if (!CDbConnection::IsConnectionLost(error)) return false;
        if (!Reconnect(reconnectError)) {
            LogError(" Reconnect: ", reconnectError);
            return false;
        }
    }
}

bool CDataAccess::WriteGroup(const char* methodName, EGroupKind kind, const std::function<bool(CDbError&)>& body,
                             bool* holdLost)
{
    if (holdLost) *holdLost = false;
    CDbError error;
    bool outermost = true;
    // What follows the ERP under a hold is committed only while the hold
    // stands: a lost one may have let another planner's step through since.
    // The hold's own session is asked after the group's last statement,
    // right before the commit: a session the server ended while a statement
    // waited (a lock, a slow trigger) is found then, not missed by a
    // question answered at the group's start. It costs the group one round
    // trip on the hold's session.
    bool holdGone = false;
    const auto heldBody = [&](CDbError& groupError) {
        holdGone = false;
        if (m_groupDepth != 1 || !m_holds.Locks().HoldsAny()) return body(groupError);
        if (!body(groupError) || m_groupFailed) return false;
        CDbError heldError;
        if (m_holds.Locks().StillHeld(heldError)) return true;
        holdGone = true;
        groupError = heldError;
        return false;
    };
    const bool ok = kind == kFollowsErp ? RunGroup(heldBody, error, outermost) : RunGroup(body, error, outermost);
    // The statement lock is given up before the planner is asked to read anything.
    if (ok) {
        if (kind == kFollowsErp && outermost) {
            NoteWriteBackDone();
            m_holds.MarkHeldOrdersStored();
        }
        return true;
    }
    LogError(methodName, error);
    if (kind != kFollowsErp || !outermost) return false;
    // The caller takes the hold again and writes afresh, or tells it.
    if (holdGone && holdLost) {
        *holdLost = true;
        return false;
    }
    ReportWriteBackFailure();
    return false;
}

void CDataAccess::ReportWriteBackFailure(int messageId)
{
    // One message for a run of failures: a move writes several groups, and
    // a database that stays away would otherwise ask once for each. The
    // planner's next step opens the gate again (BeginPlannerStep).
    m_holds.MarkHeldOrdersNotStored();
    // The ERP holds the step, whether the database refused it or its
    // result could not be read: the program brings the order in line by
    // itself (actions/catch_up.h), and a step that meets the order before
    // then is told so, not that another planner changed it.
    m_holds.NoteHeldOrdersBehindErp();
    if (!m_reportWriteFailures || m_writeFailureReported.exchange(true)) return;
    ShowMessageId(messageId, ui::kExclamation, ui::kMbOk);
}

void CDataAccess::NoteStatementFailure(const CDbError& error)
{
    if (m_groupDepth == 0) return;
    if (!m_groupFailed) m_groupError = error;
    m_groupFailed = true;
}

bool CDataAccess::Reconnect(CDbError& error)
{
    auto lock = m_connection.LockStatements();
    if (!m_connection.Reopen(error)) return false;
    bool ok = true;
    if (m_sessionPlatform == "1" || (m_nDatabaseType == kSqlServer && !m_sessionSchema.empty()))
        ok = m_connection.SetDefaultDatabase(m_sessionSchema, error);
    else if ((m_sessionPlatform == "0" || m_nDatabaseType == kOracle) && !m_sessionSchema.empty())
        ok = m_connection.Execute("ALTER SESSION SET CURRENT_SCHEMA = " + m_sessionSchema, error);
    if (ok && m_ansiWarningsOff) ok = m_connection.Execute("SET ANSI_WARNINGS OFF", error);
    return ok;
}
