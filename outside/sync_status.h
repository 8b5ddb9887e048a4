#pragma once
// The document's synchroniser status text. The synchroniser threads write
// it and the GUI thread reads it for the status bar, so every access goes
// through one lock.
#include <functional>
#include <mutex>
#include <string>

class CSyncStatusText {
public:
    void Set(const std::string& text);
    // The string-table text of id.
    void SetId(int id);
    std::string Get() const;
    // Told after each change, on the thread that made it, under the lock:
    // a reader that shows the text hears of it, and one that lets go of it
    // (an empty function) is not told after that.
    void SetOnChanged(std::function<void()> onChanged);

private:
    mutable std::mutex m_mutex;
    std::string m_strText;
    std::function<void()> m_onChanged;
};
