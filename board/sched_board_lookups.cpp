// The database look-ups behind the bar texts, asked once per key while a fill
// scope lives. A failed look-up is remembered too,
// so it leaves the text as it was on every later bar as on the first.
#include "board/sched_board.h"

CSchedBoardCtrl::CFillScope::CFillScope(CSchedBoardCtrl& board) : m_board(board), m_outer(!board.m_fillCache)
{
    if (m_outer) m_board.m_fillCache.emplace();
}

CSchedBoardCtrl::CFillScope::~CFillScope()
{
    if (m_outer) m_board.m_fillCache.reset();
}

namespace {
// Answers from the cache, or asks and remembers; the text is left as it was
// when the look-up fails.
template <class Map, class Key, class Ask>
bool Cached(Map* cache, const Key& key, QString& text, Ask ask)
{
    if (!cache) {
        std::string answer;
        if (!ask(answer)) return false;
        text = QString::fromStdString(answer);
        return true;
    }
    auto it = cache->find(key);
    if (it == cache->end()) {
        std::string answer;
        const bool found = ask(answer);
        it = cache->emplace(key, found ? std::optional<QString>(QString::fromStdString(answer)) : std::nullopt).first;
    }
    if (!it->second) return false;
    text = *it->second;
    return true;
}
} // namespace

bool CSchedBoardCtrl::LookUpConfiguration(const std::string& code, QString& text)
{
    return Cached(m_fillCache ? &m_fillCache->configurations : nullptr, code, text,
                  [&](std::string& out) { return m_pDoc->GetConfigurationDesc(code, out); });
}

bool CSchedBoardCtrl::LookUpObject(const CActivityRecord& activity, QString& text)
{
    std::string key = activity.ccfg;
    key.append(1, '\x1f').append(activity.crob).append(1, '\x1f').append(activity.oseq);
    return Cached(m_fillCache ? &m_fillCache->objects : nullptr, key, text,
                  [&](std::string& out) { return m_pDoc->GetObjectDesc(activity, out); });
}

bool CSchedBoardCtrl::LookUpLineEngineer(const CActivityRecord& activity, QString& text)
{
    std::string key = activity.orno;
    key.append(1, '\x1f').append(std::to_string(activity.acln));
    return Cached(m_fillCache ? &m_fillCache->lineEngineers : nullptr, key, text,
                  [&](std::string& out) { return m_pDoc->GetActivitySpecificEngineer(activity, out); });
}

bool CSchedBoardCtrl::LookUpOrderEngineer(const CActivityRecord& activity, QString& text)
{
    return Cached(m_fillCache ? &m_fillCache->orderEngineers : nullptr, activity.orno, text,
                  [&](std::string& out) { return m_pDoc->GetEngineerFromOrder(activity, out); });
}
