#pragma once
// A stand-in server run as a real process for one test: started on a unix
// socket in a private temporary folder, ready once it answers a ping,
// stopped (or killed) by its process id, and restartable on the same socket
// to prove that clients reconnect.
#include <string>
#include <sys/types.h>
#include <vector>

#include "standins/common/standin.h"
#include "support/temp_folder.h"

namespace testsupport {

class CStandinProcess {
public:
    // program: the stand-in's executable; args: its options after
    // "--listen ENDPOINT".
    explicit CStandinProcess(std::string program, std::vector<std::string> args = {},
                             std::string socketName = "standin.sock");
    ~CStandinProcess();
    CStandinProcess(const CStandinProcess&) = delete;
    CStandinProcess& operator=(const CStandinProcess&) = delete;

    // "NAME=value" entries added to the stand-in's environment.
    void SetEnvironment(std::vector<std::string> environment) { m_environment = std::move(environment); }

    // Starts it and waits until it answers (up to 10 s); false with Error().
    bool Start();
    // SIGTERM and wait (SIGKILL after 5 s).
    void Stop();
    // SIGKILL and wait: the server vanishes mid-conversation.
    void Kill();
    bool IsRunning() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    std::string Endpoint() const { return "unix:" + m_folder.File(m_socketName); }
    const CTempFolder& Folder() const { return m_folder; }
    const std::string& Error() const { return m_error; }
    // What the process wrote to its standard output and error.
    std::string Output() const;
    // The lines of sanitizer reports in that output; "" when there are none.
    std::string SanitizerReports() const;

    standin::CStandinControl& Control() { return m_control; }

    // Writes a class registry file in the folder that maps each name to
    // this stand-in, and returns its path.
    std::string WriteClassRegistry(const std::vector<std::string>& names, const std::string& fileName = "classes.ini") const;

private:
    std::string m_program;
    std::vector<std::string> m_args;
    std::string m_socketName;
    std::vector<std::string> m_environment;
    CTempFolder m_folder;
    pid_t m_pid = -1;
    std::string m_error;
    standin::CStandinControl m_control;
};

} // namespace testsupport
