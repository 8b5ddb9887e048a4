#include "app/reading_sessions.h"

#include <utility>

namespace {
// The read-ahead's answers are thousands of rows each, read on threads of
// their own: taken whole, each thread's heap kept one answer's worth of
// freed memory resident after the load (connection.h). In portions this
// size the sessions read as fast, and the reload leaves less resident.
constexpr int kPortionRows = 250;

// A session like data's that reads its answers in portions.
std::unique_ptr<CDataAccess> SessionLike(const CDataAccess& data)
{
    auto session = std::make_unique<CDataAccess>();
    session->CopySessionFrom(data);
    session->Connection().ReadInPortions(kPortionRows);
    return session;
}

// A session that will not open is dropped; the reason is in the error log.
std::unique_ptr<CDataAccess> Opened(std::unique_ptr<CDataAccess> session)
{
    if (!session->OpenCopiedSession()) return nullptr;
    return session;
}
} // namespace

CReadingSessions::~CReadingSessions()
{
    std::lock_guard lock(m_mutex);
    for (auto& kept : m_kept)
        if (kept.valid()) kept.wait();
}

void CReadingSessions::OpenAhead(const CDataAccess& data, std::size_t count)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) m_kept.push_back(std::async(std::launch::async, Opened, SessionLike(data)));
}

CReadingSessions::CLease CReadingSessions::Take(const CDataAccess& data)
{
    CLease lease;
    lease.m_timeout = data.CommandTimeout();
    std::lock_guard lock(m_mutex);
    if (!m_kept.empty()) {
        lease.m_kept = std::move(m_kept.back());
        m_kept.pop_back();
    } else {
        lease.m_fresh = SessionLike(data);
    }
    return lease;
}

void CReadingSessions::Give(std::unique_ptr<CDataAccess> session)
{
    if (!session) return;
    session->SetStatementObserver(nullptr);
    std::promise<std::unique_ptr<CDataAccess>> ready;
    ready.set_value(std::move(session));
    std::lock_guard lock(m_mutex);
    m_kept.push_back(ready.get_future());
}

std::unique_ptr<CDataAccess> CReadingSessions::CLease::Open()
{
    std::unique_ptr<CDataAccess> session = m_kept.valid() ? m_kept.get()
                                           : m_fresh      ? Opened(std::move(m_fresh))
                                                          : nullptr;
    // The document's session may have raised its limit since this one was
    // opened; a session that cannot take it is left as it is (its reads fail
    // alike, and the reader's caller reads directly).
    if (session && session->CommandTimeout() != m_timeout) {
        CDbError ignored;
        session->Connection().SetCommandTimeout(m_timeout, ignored);
    }
    return session;
}
