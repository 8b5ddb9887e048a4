#pragma once
// The user-interface layer on Qt widgets. Every box and dialog runs on the
// GUI thread; a call from another thread is handed to it and waits there
// for the answer while the main window stays usable.
#include "platform/ui/user_interface.h"

#include <QObject>

class QWidget;

class CQtUserInterface : public QObject, public ui::CUserInterface {
    Q_OBJECT
public:
    explicit CQtUserInterface(QObject* parent = nullptr);

    int MessageBox(const ui::CMessageBoxRequest& request) override;
    bool RunLoginDialog(ui::CLoginValues& values) override;
    int RunUserSettingsIdDialog(ui::CSettingIdHost& host, int layout) override;
    bool RunOpenFileDialog(const std::string& filter, std::string& path) override;
    std::unique_ptr<ui::CProgress> CreateProgress(int captionId) override;
    // A CWaitWindow with the text.
    std::unique_ptr<ui::CWaitNotice> ShowWaitNotice(const std::string& text) override;

    // The Qt filter of a "Name(*.ext)|*.ext|" text.
    static QString ToQtFilter(const std::string& filter);

private:
    bool OnGuiThread() const;
};
