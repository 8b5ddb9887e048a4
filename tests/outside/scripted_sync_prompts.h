#pragma once
// Prompts that answer from a script and record every box, for the
// synchroniser thread tests. Thread-safe.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "outside/sync_prompts.h"

class CScriptedSyncPrompts : public ISyncPrompts {
public:
    // The answers of the next questions, in order; unscripted questions answer No.
    void AnswerNext(bool yes);
    // Questions wait until the asking thread is told to stop.
    void HoldQuestions();

    // "message ID KIND", "text TEXT KIND", "ask ID KIND yes|no|stopped", "nudge".
    std::vector<std::string> Events() const;
    // Waits up to timeoutMs (times the suite's time factor) until count events
    // were recorded.
    bool WaitForEvents(size_t count, int timeoutMs) const;

    void ShowMessageId(int id, int kind, std::stop_token stop) override;
    void ShowMessageText(const std::string& text, int kind, std::stop_token stop) override;
    bool AskYesNo(int id, int kind, std::stop_token stop) override;
    void NudgeCursor() override;

private:
    void Record(std::string event);

    mutable std::mutex m_mutex;
    mutable std::condition_variable_any m_changed;
    std::deque<bool> m_answers;
    bool m_bHold = false;
    std::vector<std::string> m_events;
};
