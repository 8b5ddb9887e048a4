#pragma once
// The class registry: which server answers for a ProgID or a class id.
//
// An INI file, found through the environment variable SKEDRA_CLASSES, else
// as "skedra-classes.ini" beside the running executable. One section per
// ProgID or class id (names match without regard to case):
//
//   [Vorn.Application]
//   endpoint = unix:run/erp.sock
//
//   [Skedra.PlanningSync]
//   clsid = {5AD49DAB-A2F7-464D-9CC6-C570E5932B70}
//   [{5AD49DAB-A2F7-464D-9CC6-C570E5932B70}]
//   endpoint = tcp:{server}:7301
//
// A section may name its endpoint itself or point at a class-id section with
// "clsid". A relative unix path is taken from the registry file's folder.
// "{server}" in an endpoint stands for the server name of a remote
// activation, "localhost" when none is given.
#include <string>

#include "platform/wire/ini.h"

namespace wire {

class CClassRegistry {
public:
    enum Result { Found, NotRegistered, NoEndpoint };

    // The registry file in use: $SKEDRA_CLASSES, else beside the executable.
    static std::string DefaultPath();
    // Reads the file; false (error set) when it is missing or unreadable,
    // and then nothing is registered.
    bool Load(const std::string& path, std::string* error = nullptr);
    bool LoadDefault(std::string* error = nullptr) { return Load(DefaultPath(), error); }

    // What answers for a ProgID or class id: Found with the endpoint text,
    // NotRegistered when there is no such entry, NoEndpoint when the entry
    // names no server.
    Result Resolve(const std::string& name, std::string* endpoint, const std::string& serverName = "") const;
    bool IsRegistered(const std::string& name) const;
    // Why the name leads to no usable endpoint, naming the file and the line
    // or the value at fault; empty when the entry is sound (whether its
    // server answers is not the registry's business).
    std::string Fault(const std::string& name, const std::string& serverName = "") const;
    // The same form for a sound entry whose server did not answer at the
    // endpoint it resolved to, with the reason the connection gave.
    std::string NoAnswer(const std::string& name, const std::string& endpoint, const std::string& reason) const;
    // The same for the registry file at path.
    static std::string NoAnswerText(const std::string& path, const std::string& name, const std::string& endpoint,
                                    const std::string& reason);

    const std::string& Path() const { return m_path; }

private:
    CIniFile m_file;
    std::string m_loadError;  // why the last Load failed; empty after a good one
    std::string m_path;
    std::string m_folder;
};

// The folder of the running executable, without a trailing "/".
std::string ExecutableFolder();

} // namespace wire
