#pragma once
// A user interface that hands every dialog on to another one, the test's
// script: a test that watches the window at a dialog overrides only the
// dialog it watches and keeps the script's answers for the rest.
#include "platform/ui/user_interface.h"

#include <memory>
#include <string>

namespace testsupport {

class CForwardingUserInterface : public ui::CUserInterface {
public:
    explicit CForwardingUserInterface(ui::CUserInterface& answers) : m_answers(answers) {}

    int MessageBox(const ui::CMessageBoxRequest& request) override { return m_answers.MessageBox(request); }
    bool RunLoginDialog(ui::CLoginValues& values) override { return m_answers.RunLoginDialog(values); }
    int RunUserSettingsIdDialog(ui::CSettingIdHost& host, int layout) override
    {
        return m_answers.RunUserSettingsIdDialog(host, layout);
    }
    bool RunOpenFileDialog(const std::string& filter, std::string& path) override
    {
        return m_answers.RunOpenFileDialog(filter, path);
    }
    std::unique_ptr<ui::CProgress> CreateProgress(int captionId) override
    {
        return m_answers.CreateProgress(captionId);
    }
    std::unique_ptr<ui::CWaitNotice> ShowWaitNotice(const std::string& text) override
    {
        return m_answers.ShowWaitNotice(text);
    }

protected:
    ui::CUserInterface& m_answers;
};

} // namespace testsupport
