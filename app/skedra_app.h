#pragma once
// The one application object: the process start (command line, single
// instance, language, splash, session document, main window) and its end.
#include "app/activity_log.h"
#include "app/command_line.h"

#include <memory>
#include <string>
#include <vector>

class CInstanceChannel;
class CLaunchReport;
class CMainFrame;
class CSkedraDoc;

class CSkedraApp {
public:
    CSkedraApp();
    ~CSkedraApp();

    // The whole life of the process; the exit code.
    int Run(int argc, char** argv);

    // Before Qt exists: the machine values and the command line, from a copy of it.
    void ReadLoggingFlag();
    void ParseCommandLine(const std::vector<std::string>& arguments);
    // false when the process is to end without running (exitCode then says how).
    bool InitInstance(int& exitCode);
    int ExitInstance(int exitCode);
    // true when no main instance runs; otherwise brings it forward.
    bool FirstInstance();
    void WriteLog(const std::string& text) const { m_log.WriteLog(text); }

    CAppCommandLineInfo m_cmdInfo;
    int m_nLogging = 0;
    CActivityLog m_log;

private:
    void OnActivate();
    void OnCloseRequest();

    std::unique_ptr<CInstanceChannel> m_channel;
    std::unique_ptr<CSkedraDoc> m_doc;
    std::unique_ptr<CLaunchReport> m_launchReport;  // only for the launch benchmark
    std::unique_ptr<CMainFrame> m_frame;
};

extern CSkedraApp theApp;
