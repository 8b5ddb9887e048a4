#pragma once
// The progress window over the board for one piece of work, over any host
// with the board host's progress calls: shown by Start, stepped while shown,
// and closed on every road out of the scope. The planner's Cancel does not
// stop the work it shows.
#include "records/string_table.h"

template <class Host>
class CProgressScope {
public:
    explicit CProgressScope(Host& host) : m_host(host) {}
    ~CProgressScope()
    {
        if (m_shown) m_host.EndProgress();
    }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
    void Start(int range, int textId)
    {
        m_host.StartProgress(range, strings::Load(textId));
        m_shown = true;
    }
    void Step(int textId)
    {
        if (m_shown) m_host.StepProgress(strings::Load(textId));
    }

private:
    Host& m_host;
    bool m_shown = false;
};
