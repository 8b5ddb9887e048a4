// Write groups: a row and its audit row, an order's lines, a filter's
// conditions, a setting code's three rows go to the database together or
// not at all. A connection the server dropped is opened again once with the
// session's own login, and the group runs again from its first statement.
#include "data/data_access.h"

#include "data/order_hold.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"

#include <future>
#include <system_error>
#include <utility>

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
        if (attempt > 0 || !CDbConnection::IsConnectionLost(error)) return false;
        if (!Reconnect(reconnectError)) {
            LogError(" Reconnect: ", reconnectError);
            return false;
        }
    }
}

bool CDataAccess::WriteGroup(const char* methodName, EGroupKind kind, const std::function<bool(CDbError&)>& body)
{
    CDbError error;
    bool outermost = true;
    // What follows the ERP under a hold is committed only while the hold
    // stands: a lost one may have let another planner's step through since.
    // The hold's own session is asked while this one sends the group, and
    // the answer is awaited before the commit: the group then costs no
    // round trip more than it did without a hold, and the hold is known to
    // stand later than if it were asked first.
    const auto heldBody = [&](CDbError& groupError) {
        if (m_groupDepth != 1 || !m_holds.Locks().HoldsAny()) return body(groupError);
        const auto ask = [this] {
            CDbError heldError;
            const bool stands = m_holds.Locks().StillHeld(heldError);
            return std::pair{stands, heldError};
        };
        std::future<std::pair<bool, CDbError>> held;
        try {
            held = std::async(std::launch::async, ask);
        } catch (const std::system_error&) {
        }
        if (!held.valid()) {
            // No thread to spare: asked before the group's first statement.
            auto [stands, heldError] = ask();
            if (!stands) groupError = heldError;
            return stands && body(groupError);
        }
        const bool written = body(groupError);
        auto [stands, heldError] = held.get();
        if (!written) return false;
        if (!stands) groupError = heldError;
        return stands;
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
    if (kind == kFollowsErp && outermost) ReportWriteBackFailure();
    return false;
}

void CDataAccess::ReportWriteBackFailure(int messageId)
{
    // One message for a run of failures: a move writes several groups, and
    // a database that stays away would otherwise ask once for each. The
    // planner's next step opens the gate again (BeginPlannerStep).
    m_holds.MarkHeldOrdersNotStored();
    // The ERP holds the step: the program brings the order in line by
    // itself once the database can be written (actions/catch_up.h).
    if (messageId == IDS_ERP_CHANGE_NOT_IN_DATABASE) m_holds.NoteHeldOrdersBehindErp();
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
