// An order held against other planners' steps (order_hold.h).
#include "data/order_hold.h"

#include "data/data_access.h"
#include "platform/db/connection.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/step_wait.h"
#include "records/convert.h"

#include <cstdint>

namespace {

constexpr const char* kLogName = " HoldOrder: ";
// DBMS_LOCK takes lock numbers from 0 to 1073741823; the others take any.
constexpr std::uint32_t kLockIdMask = 0x3FFFFFFFu;

std::string SqlServerResource(long id) { return "N'skedra.order." + std::to_string(id) + "'"; }

CDbError HoldError(const char* text) { return {kDbCannotConvert, "", text}; }

// One row of one number, on the connection itself: a statement through the
// data access would run again on a new session when this one was lost, and
// a new session holds none of the old one's locks.
bool QueryNumber(CDataAccess& session, const std::string& sql, long long& value, CDbError& error)
{
    auto rs = session.Connection().Query(sql, error);
    if (!rs) return false;
    if (rs->IsEOF()) {
        error = HoldError("The lock statement returned no row.");
        return false;
    }
    CDbVariant field;
    return rs->GetField(0, field, error) && field.ToInteger(value);
}

// FNV-1a: the same number on every instance and every run.
long FnvLockId(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<long>(hash & kLockIdMask);
}

} // namespace

long COrderHold::LockId(const std::string& orno) { return FnvLockId(Trim(orno)); }

// No order number holds the unit separator, so no order's own lock is asked
// for by this text's number but by chance, as two orders' may be.
long COrderHold::FollowLockId(const std::string& orno)
{
    return FnvLockId(std::string(1, '\x1f') + "follow " + Trim(orno));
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

std::string COrderHold::HeldStatement(int databaseType, long id)
{
    if (databaseType == kSqlServer)
        return "SELECT CASE WHEN applock_mode('public', " + SqlServerResource(id) +
               ", 'Session') = 'Exclusive' THEN 0 ELSE 1 END";
    return "SELECT CASE WHEN COUNT(*) > 0 THEN 0 ELSE 1 END FROM V$LOCK WHERE TYPE = 'UL' AND ID1 = " +
           std::to_string(id) + " AND SID = SYS_CONTEXT('USERENV', 'SID')";
}

COrderHold::COrderHold(CDataAccess& data, const std::string& orno, EHoldKind kind)
    : m_data(data), m_orno(Trim(orno)), m_state(data.Holds().Locks().Take(m_orno, kind))
{
    if (m_state == EOrderHold::kHeldByFollow && kind == EHoldKind::kStep) WaitBehindFollow();
    if (m_state == EOrderHold::kHeld) ui::BeginBoxesAfterHold();
}

void COrderHold::WaitBehindFollow()
{
    ui::CStepWait wait(ui::EWaitFor::kDatabase);
    const auto until = std::chrono::steady_clock::now() + kFollowWait;
    while (m_state == EOrderHold::kHeldByFollow && std::chrono::steady_clock::now() < until) {
        wait.Pause(kFollowPace);
        m_state = m_data.Holds().Locks().Take(m_orno, EHoldKind::kStep);
    }
}

COrderHold::~COrderHold() { End(); }

void COrderHold::End()
{
    if (m_ended) return;
    m_ended = true;
    if (m_state != EOrderHold::kHeld) return;
    m_data.Holds().Locks().Give(m_orno);
    ui::EndBoxesAfterHold();
}

COrderLocks::COrderLocks(CDataAccess& data) : m_data(data) {}

// The kept session closes with the data access, and its locks with it.
COrderLocks::~COrderLocks() = default;

std::uint64_t COrderLocks::SessionsOpened() const
{
    std::lock_guard lock(m_mutex);
    return m_opened;
}

bool COrderLocks::Open(CDbError& error)
{
    auto session = std::make_unique<CDataAccess>();
    session->CopySessionFrom(m_data);
    // The copied session logs its own failure to open.
    if (!session->OpenCopiedSession()) {
        error = HoldError("No session for the order's lock could be opened.");
        return false;
    }
    m_session = std::move(session);
    ++m_opened;
    return true;
}

bool COrderLocks::Ask(const std::string& sql, long long& answer, CDbError& error, bool reopen)
{
    for (int attempt = 0;; ++attempt) {
        if (!m_session && !Open(error)) return false;
        if (QueryNumber(*m_session, sql, answer, error)) return true;
        if (!CDbConnection::IsConnectionLost(error)) return false;
        // Its locks went with it; the next statement opens a new session.
        m_session.reset();
        if (!reopen || attempt > 0) return false;
    }
}

EOrderHold COrderLocks::Request(long id, CDbError& error)
{
    long long answer = -1;
    // A kept session the server ended since the last step is opened again:
    // it held nothing then.
    if (!Ask(COrderHold::RequestStatement(m_data.m_nDatabaseType, id), answer, error, true)) return EOrderHold::kUnread;
    return answer == 0 ? EOrderHold::kHeld : EOrderHold::kHeldElsewhere;
}

void COrderLocks::Release(long id)
{
    CDbError error;
    long long answer = -1;
    if (!Ask(COrderHold::ReleaseStatement(m_data.m_nDatabaseType, id), answer, error, false))
        m_data.LogError(kLogName, error);
}

EOrderHold COrderLocks::RequestHold(long id, long follow, bool background, bool& marked, CDbError& error)
{
    marked = false;
    EOrderHold state = EOrderHold::kHeld;
    if (background) {
        // The mark first, so that a step refused the order finds it.
        state = Request(follow, error);
        if (state == EOrderHold::kHeldElsewhere) state = EOrderHold::kHeldByFollow;
    }
    const std::uint64_t markedOn = m_opened;
    if (state == EOrderHold::kHeld) {
        state = Request(id, error);
        if (background && state != EOrderHold::kHeld && markedOn == m_opened) Release(follow);
    }
    if (state != EOrderHold::kHeld || !background) return state;
    // The session was lost and opened again between the two locks: the mark
    // went with the first.
    marked = markedOn == m_opened || Request(follow, error) == EOrderHold::kHeld;
    return state;
}

EOrderHold COrderLocks::Take(const std::string& orno, EHoldKind kind)
{
    std::lock_guard lock(m_mutex);
    const std::string key = Trim(orno);
    if (auto it = m_held.find(key); it != m_held.end()) {
        ++it->second.depth;
        return EOrderHold::kHeld;
    }
    const long id = COrderHold::LockId(key);
    const long follow = COrderHold::FollowLockId(key);
    const bool background = kind == EHoldKind::kBackground;
    CDbError error;
    bool marked = false;
    EOrderHold state = RequestHold(id, follow, background, marked, error);
    if (!background && state == EOrderHold::kHeldElsewhere) {
        // Whose hold: a background follow's holds its follow's lock. One
        // free means another planner's step, unless the follow let go of
        // both since the order was asked for.
        state = Request(follow, error);
        if (state == EOrderHold::kHeldElsewhere) state = EOrderHold::kHeldByFollow;
        if (state == EOrderHold::kHeld) {
            Release(follow);
            state = Request(id, error);
        }
    }
    if (state == EOrderHold::kUnread) {
        m_data.LogError(kLogName, error);
        return state;
    }
    if (state != EOrderHold::kHeld) return state;
    m_held[key] = {1, id, m_opened, marked};
    m_data.Holds().NoteOrderHeld(key, true);
    return EOrderHold::kHeld;
}

void COrderLocks::Give(const std::string& orno)
{
    std::lock_guard lock(m_mutex);
    auto it = m_held.find(Trim(orno));
    if (it == m_held.end() || --it->second.depth > 0) return;
    const SHeld held = it->second;
    m_held.erase(it);
    m_data.Holds().NoteOrderHeld(orno, false);
    // A lock of a session since lost ended with it.
    if (!m_session || held.session != m_opened) return;
    // The order before its mark: a step refused the order meanwhile still
    // finds the mark, and waits.
    Release(held.id);
    if (held.background && m_session) Release(COrderHold::FollowLockId(orno));
}

bool COrderLocks::HoldsAny() const
{
    std::lock_guard lock(m_mutex);
    return !m_held.empty();
}

bool COrderLocks::StillHeld(CDbError& error)
{
    std::lock_guard lock(m_mutex);
    for (auto& [orno, held] : m_held) {
        long long answer = -1;
        if (held.session != m_opened || !m_session) {
            error = HoldError("The session that held the order was lost.");
            return false;
        }
        // A session the server ended is not the group's to open again:
        // the driver's words go to the log, the group fails for the hold.
        CDbError askError;
        if (!Ask(COrderHold::HeldStatement(m_data.m_nDatabaseType, held.id), answer, askError, false)) {
            m_data.LogError(kLogName, askError);
            error = HoldError("The session that held the order does not answer.");
            return false;
        }
        if (answer != 0) {
            // Not this session's any more: TakeAgain asks for it anew.
            held.session = 0;
            error = HoldError("The order is no longer held.");
            return false;
        }
    }
    return true;
}

bool COrderLocks::TakeAgain(std::chrono::milliseconds wait)
{
    ui::CStepWait pause(ui::EWaitFor::kDatabase);
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        CDbError error;
        bool all = true;
        bool answered = true;
        {
            std::lock_guard lock(m_mutex);
            for (auto& [orno, held] : m_held) {
                if (m_session && held.session == m_opened) continue;
                // A background follow's mark went with the lost session: it
                // is had again with the order, so that a step refused the
                // order meanwhile waits behind the follow instead of being
                // told that another planner holds it.
                bool marked = false;
                const EOrderHold state =
                    RequestHold(held.id, COrderHold::FollowLockId(orno), held.background, marked, error);
                if (state == EOrderHold::kUnread) {
                    all = answered = false;
                    break;
                }
                if (state == EOrderHold::kHeld) {
                    held.session = m_opened;
                    held.background = marked;
                } else {
                    all = false;
                }
            }
        }
        if (all) return true;
        if (std::chrono::steady_clock::now() >= until) {
            if (answered) error = HoldError("Another planner's step holds the order.");
            m_data.LogError(kLogName, error);
            return false;
        }
        // The mutex is free meanwhile: another thread's hold is not kept
        // waiting. A database that does not answer is asked less often (each
        // session that cannot be opened is logged).
        pause.Pause(answered ? kTakeAgainPace : 5 * kTakeAgainPace);
    }
}
