#pragma once
// The client of the ERP application server ("Vorn.Application" unless the
// ERP client configuration names another ProgID): connects when first
// needed, probes an existing connection before each use and rebuilds it
// silently when it went stale, runs one call at a time under a time-out,
// and makes one fresh connection and one more attempt when the connection
// breaks in the middle of a call.
//
// Sound behaviour kept on every way out:
//   - a call starts with empty results, and a call that failed never reads
//     as a success: its return value is "-1" (the ERP's own failure value)
//     and it has no returned call text, so no output of it can be read;
//   - a retry sends the same request id, so a call that ran before its
//     connection dropped is answered from the server's cache, not run again;
//   - nothing throws out of the session: any failure becomes a status and
//     runs the failure hook;
//   - one lock (recursive) covers a call and the reading of its outputs, so
//     the GUI thread and worker threads can share the session; hooks that
//     must not run under it (the lost-connection message) are deferred to
//     its release.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "erp/erp_protocol.h"
#include "platform/wire/client.h"

// The result of one execute request as the server answers it.
struct CErpExecuteReply {
    int status = 0;
    int error = 0;
    std::string returnValue;
    std::string returnedCallText;
};

// The connection to one application server.
class CErpApplicationDriver {
public:
    enum Result { Ok, CommunicationFailure, Refused };

    bool Attach(const std::string& endpoint, int timeoutMs);
    Result GetTimeout(int* milliseconds, int wireTimeoutMs);
    Result PutTimeout(int milliseconds, int wireTimeoutMs);
    Result Execute(const std::string& requestId, const std::string& library, const std::string& callText,
                   int wireTimeoutMs, CErpExecuteReply* reply);
    const std::string& LastError() const { return m_error; }
    int LastRefusal() const { return m_refusal; }
    // The last request went out whole, whatever became of its reply.
    bool LastRequestSent() const { return m_client.RequestSent(); }
    void SetWaitTick(std::function<void()> tick, int everyMs) { m_client.SetWaitTick(std::move(tick), everyMs); }

private:
    Result Call(const wire::CWireRequest& request, wire::CWireReply* reply, int wireTimeoutMs);

    wire::CWireClient m_client;
    std::string m_error;
    int m_refusal = 0;
};

// One call.
class CErpRequest {
public:
    CErpRequest(std::string callText, std::string library, int timeout)
        : m_strLibrary(std::move(library)), m_strCallText(std::move(callText)), m_nTimeout(timeout)
    {
    }

    std::string m_strLibrary;   // empty: the session's default library
    std::string m_strCallText;
    int m_nTimeout;             // milliseconds; negative leaves the server's time-out as it is
    int m_nMaxRetries = 1;      // reconnect-and-retry rounds
    std::string m_strRequestId; // set by the session when empty; every attempt sends it

    // Results.
    int m_nStatus = 0;
    std::string m_strReturnValue;
    std::string m_strReturnedCallText;
    int m_nError = 0;
};

class CErpAutomationSession;

// Holds the session's call lock; the outermost release runs what the
// session deferred while it was held.
class CErpCallLock {
public:
    explicit CErpCallLock(const CErpAutomationSession& session);
    ~CErpCallLock();
    CErpCallLock(const CErpCallLock&) = delete;
    CErpCallLock& operator=(const CErpCallLock&) = delete;

private:
    CErpAutomationSession& m_session;
};

class CErpAutomationSession {
public:
    // Connect results.
    enum { kConnected = 0, kNotRegistered = 1, kNoMemory = 2, kCannotCreate = 3 };

    CErpAutomationSession();
    virtual ~CErpAutomationSession();
    CErpAutomationSession(const CErpAutomationSession&) = delete;
    CErpAutomationSession& operator=(const CErpAutomationSession&) = delete;

    virtual std::string GetDefaultLibrary() const;
    virtual void OnRetry(int attempt);
    virtual void OnCallSucceeded(const std::string& library, const std::string& callText);
    virtual void OnCallFailed(const std::string& library, const std::string& callText, int status);
    virtual void OnCallTimedOut(const std::string& library, const std::string& callText, int timeout);
    virtual void OnConnectionLost();
    // Every kWaitTickMs while a call waits for the server's answer, on the
    // calling thread, with the call lock held.
    virtual void OnWaiting();
    // 0 connected, 1 the ProgID is not registered, 2 no memory, 3 the
    // server cannot be reached. An empty ProgID means the last one used,
    // "Vorn.Application" when there was none.
    virtual int Connect(const std::string& progId);
    // After a Connect that failed: the class registry file and the line or
    // value that kept it from finding a server, or the class, the endpoint
    // and the reason when the server there did not answer. After a call
    // that lost its server, the same for the server it lost.
    std::string ConnectFault() const;
    // The endpoint the class registry names for the ProgID (empty: as
    // Connect picks it); "" when it names none.
    std::string EndpointOf(const std::string& progId) const;
    // 1 when there was no connection, else 0.
    virtual int Disconnect();
    // Runs one call and returns its status.
    virtual int Execute(CErpRequest* request);

    // Forgets the connection and clears the status and error.
    void Reset();
    bool IsConnected() const;
    // The server's call time-out: a get returns -1 when no connection can be made.
    void SetTimeout(int milliseconds);
    int GetTimeout();

    // The results of the last call.
    std::string GetReturnedCallText() const;
    std::string GetReturnValue() const;
    int GetStatus() const;
    int GetError() const;
    std::string GetProgId() const;
    std::string GetVersion() const;

    // The class registry file to use instead of the default one.
    void SetClassRegistryPath(const std::string& path);
    // How long a connect, a probe or a time-out get or put may take.
    void SetProbeTimeout(int milliseconds);
    // How long past the server's own time-out a call's reply may take
    // before the call counts as a communication failure.
    void SetReplyGrace(int milliseconds);
    // While above 0, no wait on the server lasts longer than this, whatever
    // a call's own time-out: a connect, a probe, a time-out get or put and
    // a call's reply. A fresh connection is then probed at once, so that a
    // server that takes the connection and never answers fails the connect.
    // 0 (the default) leaves every wait its own time-out.
    void SetWaitLimit(int milliseconds);

    // The return value of a call that failed: "-1", whatever the status.
    static std::string FailureReturnValue();

    // The last call this thread ran on the session went out and no answer
    // came, neither to it nor to its retry: the server may have carried it
    // out, so "not done" would be untrue. Its status is that of a lost
    // connection (-20), and the lost-connection hook has run.
    bool LastCallUnanswered() const;
    // How many calls the server has answered with success so far, on any
    // thread: a count that moved on says the server answers again.
    std::uint64_t AnsweredCalls() const { return m_answeredCalls.load(std::memory_order_relaxed); }

    static constexpr int kWaitTickMs = 100;

protected:
    friend class CErpCallLock;
    // Runs the action once the outermost call lock is released.
    void DeferUntilUnlocked(std::function<void()> action);

    std::unique_ptr<CErpApplicationDriver> m_pDriver;
    int m_nStatus = 0;
    std::string m_strReturnValue;
    std::string m_strCallText;
    std::string m_strProgId;
    int m_nError = 0;
    std::string m_strVersion;

private:
    int ExecuteLocked(CErpRequest* request);
    void SetResults(CErpRequest* request, int status, int error, const std::string& returnValue,
                    const std::string& returnedCallText);
    int WireTimeoutFor(const CErpRequest& request) const;
    // The probe's time-out, bounded by the wait limit.
    int ProbeTimeout() const;
    void RunHooks(const std::string& library, const CErpRequest& request);

    mutable std::recursive_mutex m_mutex;
    int m_nLockDepth = 0;
    std::vector<std::function<void()>> m_deferred;
    std::string m_strRegistryPath;
    std::string m_strConnectFault;
    std::atomic<std::uint64_t> m_answeredCalls{0};
    std::string m_strRegistryFile;  // the class registry file of the connection
    std::string m_strEndpoint;      // where the connection was made
    int m_nWaitLimit = 0;
    int m_nProbeTimeout = 5000;
    int m_nReplyGrace = 10000;
    int m_nKnownServerTimeout = -1;  // from the last time-out get or put; -1 unknown
    // The time-out the last Connect read from the server (its probe, or the
    // first read of a fresh connection under a wait limit), if it read one.
    // A call takes it as the time-out to put back instead of asking the
    // server for the same number again.
    std::optional<int> m_timeoutReadByConnect;
};
