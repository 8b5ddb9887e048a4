#pragma once
// The session's wait for the ERP held over a road's ERP step and what it
// does with the answer: the wait shows until End() or the scope's end,
// whichever comes first, so a message after the answer shows without it.
#include "commands/session.h"

class CSessionErpWait {
public:
    explicit CSessionErpWait(ISkedraSession& session) : m_session(session) { m_session.BeginWaitCursor(); }
    ~CSessionErpWait() { End(); }
    CSessionErpWait(const CSessionErpWait&) = delete;
    CSessionErpWait& operator=(const CSessionErpWait&) = delete;

    void End()
    {
        if (m_ended) return;
        m_ended = true;
        m_session.EndWaitCursor();
    }

private:
    ISkedraSession& m_session;
    bool m_ended = false;
};
