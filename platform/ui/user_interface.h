#pragma once
// The ways the core reaches the planner: message boxes, the dialogs the
// session start must open, and progress. The Qt application implements
// them and tests script them, so nothing outside the GUI folders ever needs
// a widget.
#include "records/user_settings.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// Message kinds (the icon of the box).
enum MessageKind { kStop = 0, kExclamation = 1, kInformation = 2, kQuestion = 3 };

// Button flags and answers of a message box.
inline constexpr int kMbOk = 0;
inline constexpr int kMbYesNo = 4;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// One message box as it is to be shown.
struct CMessageBoxRequest {
    int id = 0;  // string id the text came from; 0 for a plain text
    std::string text;
    std::string caption;
    int kind = kInformation;
    int flags = kMbOk;
};

// The values the Login dialog shows and gives back.
struct CLoginValues {
    std::string login{};
    std::string password{};
    std::string dsn{};
    std::string database{};
    std::string platform{};  // "0" Oracle, "1" Microsoft SQL Server
    std::string server{};

    bool operator==(const CLoginValues&) const = default;
};

// What the User Settings ID dialog works on: the session's setting codes
// and its current settings.
class CSettingIdHost {
public:
    virtual ~CSettingIdHost() = default;
    // Reloads every setting code from the database.
    virtual void LoadSettingIds() = 0;
    virtual std::vector<std::string> SettingIds() const = 0;
    virtual std::string CurrentSettingCode() const = 0;
    // Makes the code current and loads its details.
    virtual void SelectSettingCode(const std::string& code) = 0;
    // Stores a new setting code; true when the database took it.
    virtual bool InsertSettings(const CUserSettings& settings) = 0;
    virtual bool DeleteSettings(const CUserSettings& settings) = 0;
    // The directory the session started in.
    virtual std::string StartDirectory() const = 0;
};

// Layouts of the User Settings ID dialog.
inline constexpr int kSettingIdAtStart = 0;
inline constexpr int kSettingIdFromMenu = 10;

// A progress display held by a long operation; it goes away with the object.
class CProgress {
public:
    virtual ~CProgress() = default;
    virtual void Show(int lower, int upper, int step, const std::string& status) = 0;
    virtual void Step(const std::string& status) = 0;
    // True once when the planner asked to cancel since the last question.
    virtual bool IsCancelled() = 0;
};

// A window that says what the program waits for while it cannot answer;
// it goes away with the object.
class CWaitNotice {
public:
    virtual ~CWaitNotice() = default;
};

class CUserInterface {
public:
    virtual ~CUserInterface() = default;

    // Shows a box owned by no window and waits for the answer (kIdOk,
    // kIdYes, kIdNo). May be called from any thread.
    virtual int MessageBox(const CMessageBoxRequest& request) = 0;

    // The Login dialog, filled with values; true on OK with the values
    // as entered, false when the planner cancelled or closed it.
    virtual bool RunLoginDialog(CLoginValues& values) = 0;

    // The User Settings ID dialog in the given layout; kIdOk or kIdCancel.
    virtual int RunUserSettingsIdDialog(CSettingIdHost& host, int layout) = 0;

    // An open-file dialog with a filter such as "Name(*.kwc)|*.kwc|"; true
    // with the chosen path, false on Cancel.
    virtual bool RunOpenFileDialog(const std::string& filter, std::string& path) = 0;

    virtual std::unique_ptr<CProgress> CreateProgress(int captionId) = 0;

    // Shows the text on the screen at once, before the caller blocks in a
    // wait that may be long (GUI thread only).
    virtual std::unique_ptr<CWaitNotice> ShowWaitNotice(const std::string& text) = 0;
};

// The process's user interface; until one is installed, messages go to
// standard error and every dialog counts as cancelled.
void SetUserInterface(CUserInterface* ui);
CUserInterface& UserInterface();

} // namespace ui
