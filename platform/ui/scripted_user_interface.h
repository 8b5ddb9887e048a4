#pragma once
// A user interface that answers from a script and records what was shown,
// for tests of code that talks to the planner. Thread-safe: worker threads
// may show messages while the test reads the record.
#include "platform/ui/user_interface.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace ui {

class CScriptedUserInterface : public CUserInterface {
public:
    struct CShownMessage {
        CMessageBoxRequest request;
        int answer = 0;
    };
    using LoginScript = std::function<bool(CLoginValues&)>;
    using SettingIdScript = std::function<int(CSettingIdHost&, int layout)>;

    // The answer of the next message box; without one, OK boxes answer
    // kIdOk and Yes/No boxes the default question answer.
    void AnswerNextMessage(int answer);
    void SetDefaultQuestionAnswer(int answer);

    // Login dialog: OK with these values, or Cancel. Unscripted: Cancel.
    void AddLogin(CLoginValues values);
    void AddLoginCancel();
    void AddLoginScript(LoginScript script);

    // User Settings ID dialog: choose code and OK, or Cancel. Unscripted: Cancel.
    void AddSettingChoice(std::string code);
    void AddSettingCancel();
    void AddSettingIdScript(SettingIdScript script);

    // Open-file dialog: this path, or Cancel. Unscripted: Cancel.
    void AddOpenFile(std::string path);
    void AddOpenFileCancel();

    std::vector<CShownMessage> Messages() const;
    // The string ids of every box shown, in order (0 for plain texts).
    std::vector<int> MessageIds() const;
    // What each Login dialog showed when it opened.
    std::vector<CLoginValues> LoginsShown() const;
    std::vector<int> SettingIdLayouts() const;
    std::vector<std::string> FileFilters() const;
    // Every dialog and box in order: "message <id>", "login", "settings",
    // "file", and "notice <text>" and "notice end" for a wait notice.
    std::vector<std::string> Events() const;
    // Each wait notice shown: its text, when it came and when it went
    // (ended is shown's value while it is still up).
    struct CShownNotice {
        std::string text;
        std::chrono::steady_clock::time_point shown;
        std::chrono::steady_clock::time_point ended;
    };
    std::vector<CShownNotice> Notices() const;

    int MessageBox(const CMessageBoxRequest& request) override;
    bool RunLoginDialog(CLoginValues& values) override;
    int RunUserSettingsIdDialog(CSettingIdHost& host, int layout) override;
    bool RunOpenFileDialog(const std::string& filter, std::string& path) override;
    std::unique_ptr<CProgress> CreateProgress(int captionId) override;
    std::unique_ptr<CWaitNotice> ShowWaitNotice(const std::string& text) override;

private:
    void EndNotice(std::size_t index);

    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    int m_defaultQuestionAnswer = kIdYes;
    std::deque<LoginScript> m_logins;
    std::deque<SettingIdScript> m_settingIds;
    std::deque<std::optional<std::string>> m_files;
    std::vector<CShownMessage> m_messages;
    std::vector<CLoginValues> m_loginsShown;
    std::vector<int> m_settingLayouts;
    std::vector<std::string> m_filters;
    std::vector<std::string> m_events;
    std::vector<CShownNotice> m_notices;
};

} // namespace ui
