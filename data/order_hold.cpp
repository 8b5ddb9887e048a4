// An order held against other planners' steps (order_hold.h).
#include "data/order_hold.h"

#include "data/data_access.h"
#include "records/convert.h"

#include <cstdint>

namespace {

constexpr const char* kLogName = " HoldOrder: ";
// DBMS_LOCK takes lock numbers from 0 to 1073741823; the others take any.
constexpr std::uint32_t kLockIdMask = 0x3FFFFFFFu;

std::string SqlServerResource(long id) { return "N'skedra.order." + std::to_string(id) + "'"; }

// One row of one number; false when the statement or its row failed.
bool QueryNumber(CDataAccess& session, const std::string& sql, long long& value, CDbError& error)
{
    auto rs = session.Connection().Query(sql, error);
    if (!rs) return false;
    if (rs->IsEOF()) {
        error = {kDbCannotConvert, "", "The lock statement returned no row."};
        return false;
    }
    CDbVariant field;
    return rs->GetField(0, field, error) && field.ToInteger(value);
}

} // namespace

long COrderHold::LockId(const std::string& orno)
{
    // FNV-1a: the same number on every instance and every run.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : Trim(orno)) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<long>(hash & kLockIdMask);
}

std::string COrderHold::RequestStatement(int databaseType, long id)
{
    if (databaseType == kSqlServer)
        return "SET NOCOUNT ON; DECLARE @granted INT; EXEC @granted = sp_getapplock @Resource = " +
               SqlServerResource(id) +
               ", @LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; "
               "SELECT CASE WHEN @granted >= 0 THEN 0 ELSE 1 END";
    return "SELECT DBMS_LOCK.REQUEST(" + std::to_string(id) + ", 6, 0) FROM DUAL";
}

std::string COrderHold::ReleaseStatement(int databaseType, long id)
{
    if (databaseType == kSqlServer)
        return "SET NOCOUNT ON; DECLARE @released INT; EXEC @released = sp_releaseapplock @Resource = " +
               SqlServerResource(id) + ", @LockOwner = 'Session'; SELECT @released";
    return "SELECT DBMS_LOCK.RELEASE(" + std::to_string(id) + ") FROM DUAL";
}

COrderHold::COrderHold(CDataAccess& data, const std::string& orno)
    : m_data(data), m_session(std::make_unique<CDataAccess>()), m_orno(Trim(orno)), m_id(LockId(orno))
{
    // A step inside another step of this planner on the same order: the
    // outer one holds it (a second session would be refused by it).
    if (m_data.OrderHeld(m_orno)) {
        m_state = EOrderHold::kHeld;
        m_nested = true;
        return;
    }
    m_session->CopySessionFrom(data);
    // The copied session logs its own failure to open.
    if (!m_session->OpenCopiedSession()) {
        m_data.LogError(kLogName, {kDbCannotConvert, "", "No session for the order's lock could be opened."});
        return;
    }
    CDbError error;
    long long answer = -1;
    if (!QueryNumber(*m_session, RequestStatement(m_session->m_nDatabaseType, m_id), answer, error)) {
        m_data.LogError(kLogName, error);
        return;
    }
    m_state = answer == 0 ? EOrderHold::kHeld : EOrderHold::kHeldElsewhere;
    if (m_state == EOrderHold::kHeld) m_data.NoteOrderHeld(m_orno, true);
}

COrderHold::~COrderHold()
{
    if (m_state != EOrderHold::kHeld || m_nested) return;
    m_data.NoteOrderHeld(m_orno, false);
    CDbError error;
    long long answer = -1;
    // A release that fails still ends with the session, closed next.
    if (!QueryNumber(*m_session, ReleaseStatement(m_session->m_nDatabaseType, m_id), answer, error))
        m_data.LogError(kLogName, error);
}
