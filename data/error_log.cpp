#include "data/data_access.h"

#include "data/error_log_hold.h"

#include <cstdio>
#include <ctime>

void CDataAccess::SetLogFile(std::string path)
{
    std::lock_guard lock(m_logMutex);
    m_logFile = std::move(path);
}

namespace {

// The innermost hold of this thread's entries, whichever data access it is for.
thread_local CErrorLogHold* t_logHold = nullptr;

} // namespace

CErrorLogHold::CErrorLogHold(CDataAccess& data) : m_data(data), m_outer(t_logHold) { t_logHold = this; }

CErrorLogHold::~CErrorLogHold() { t_logHold = m_outer; }

void CErrorLogHold::Write()
{
    for (const std::string& entry : m_entries) m_data.WriteLogEntry(entry);
}

void CDataAccess::LogError(const std::string& methodName, const CDbError& error)
{
    std::string text = error.text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) text = "Unknown error " + std::to_string(error.code);
    m_loggedErrors.fetch_add(1, std::memory_order_relaxed);
    for (CErrorLogHold* hold = t_logHold; hold; hold = hold->m_outer) {
        if (&hold->m_data != this) continue;
        hold->m_entries.push_back(methodName + text);
        return;
    }
    WriteLogEntry(methodName + text);
}

void CDataAccess::WriteLogEntry(const std::string& methodAndText)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[128] = {};
    // The locale's short date and time; at exactly midnight the date alone.
    const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
    std::strftime(stamp, sizeof stamp, midnight ? "%x" : "%x %X", &local);

    const std::string entry = std::string(stamp) + methodAndText + "\n";
    // Worker threads share this object: one entry at a time, each appended whole.
    std::lock_guard lock(m_logMutex);
    if (std::FILE* f = std::fopen(m_logFile.c_str(), "a")) {
        std::fwrite(entry.data(), 1, entry.size(), f);
        std::fclose(f);
    }
}
