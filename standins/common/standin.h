#pragma once
// The core that every stand-in server shares.
//
// A stand-in is one CStandinService (what the outside system does) inside
// a CStandinCore, which adds what tests need of a real server process:
//   - scripted steps per function: the next reply, a failure, a delay, a
//     drop of the connection before or after executing;
//   - the log of every call received, in order, with what became of it;
//   - a reply cache by request id: a request that comes again with an id
//     already served (a client's retry after a lost connection) is answered
//     from the cache and never runs twice; one still running is waited for.
//
// Tests reach the core through control verbs on the same socket
// ("standin." ...), most easily through CStandinControl.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/wire/client.h"
#include "platform/wire/server.h"

namespace standin {

// One scripted step for the calls of one function ("*": any function).
struct CScriptStep {
    enum Drop { NoDrop, DropBefore, DropAfter };

    std::string key = "*";
    int delayMs = 0;
    Drop drop = NoDrop;
    int times = 1;  // how many calls it applies to; 0: every call until cleared
    int copies = 1;  // how often the answer is sent (a server that answers twice)
    // What the stand-in answers instead of its own result, in its own terms
    // (for the ERP: "status", "error", "return", "out.N").
    std::map<std::string, std::string> values;

    const std::string* Value(const std::string& name) const;

    // As "name=value" texts, the form in which steps travel.
    std::vector<std::string> ToArgs() const;
    static bool FromArgs(const std::vector<std::string>& args, CScriptStep* step, std::string* error);
};

// One call received, as the log keeps it.
struct CStandinCall {
    uint64_t seq = 0;
    uint64_t connection = 0;
    std::string id;
    std::string verb;
    std::string key;
    std::string outcome;  // see the Outcome constants
    std::vector<std::string> args;

    std::string Encode() const;
    static bool Decode(const std::string& text, CStandinCall* call, std::string* error);
};

namespace outcome {
inline const char* kExecuted = "executed";
inline const char* kExecutedDropped = "executed-dropped";  // ran; the connection was dropped instead of replying
inline const char* kDropped = "dropped";                   // dropped before running
inline const char* kCached = "cached";                     // a repeated id answered from the cache
inline const char* kTimedOut = "timed-out";
inline const char* kRefused = "refused";
inline const char* kRunning = "running";
} // namespace outcome

struct CStandinResult {
    wire::CWireReply reply;
    std::string outcome = outcome::kExecuted;
};

class CStandinService {
public:
    virtual ~CStandinService() = default;
    // The name under which a request's function is scripted; the verb unless
    // the service knows better.
    virtual std::string ScriptKey(const wire::CWireRequest& request) const { return request.verb; }
    // Runs one request; step is its scripted step or null. Called on the
    // connection's thread without the core's lock, so it may sleep; it guards
    // its own state. The default delay handling is SleepFor(step).
    virtual CStandinResult Execute(const wire::CWireRequest& request, const CScriptStep* step) = 0;

    static void SleepFor(const CScriptStep* step);
};

class CStandinCore {
public:
    explicit CStandinCore(CStandinService& service) : m_service(service) {}

    wire::CWireAnswer Handle(const wire::CWireRequest& request, uint64_t connection);
    wire::CWireHandler Handler()
    {
        return [this](const wire::CWireRequest& r, uint64_t c) { return Handle(r, c); };
    }

    void PushStep(const CScriptStep& step);
    void ClearScript();
    std::vector<CStandinCall> Calls() const;
    void ClearCalls();

    static constexpr size_t kCacheSize = 4096;
    static constexpr size_t kMaxCalls = 100000;

private:
    wire::CWireAnswer HandleControl(const wire::CWireRequest& request);
    bool TakeStep(const std::string& key, CScriptStep* step);
    void SetOutcome(uint64_t seq, const std::string& outcome);

    CStandinService& m_service;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    std::map<std::string, std::deque<CScriptStep>> m_script;
    std::deque<CStandinCall> m_calls;  // the newest kMaxCalls
    uint64_t m_nextSeq = 1;
    std::map<std::string, wire::CWireReply> m_cache;
    std::deque<std::string> m_cacheOrder;
    std::set<std::string> m_running;
};

// The test side of the control verbs.
class CStandinControl {
public:
    bool Connect(const std::string& endpoint, int timeoutMs = 5000);
    bool Ping();
    bool Script(const CScriptStep& step);
    bool ClearScript();
    bool Calls(std::vector<CStandinCall>* calls);
    std::vector<CStandinCall> Calls();  // empty on failure
    bool ClearCalls();
    const std::string& LastError() const { return m_error; }

private:
    bool Call(const std::string& verb, const std::vector<std::string>& args, wire::CWireReply* reply);

    wire::CWireClient m_client;
    std::string m_endpoint;
    std::string m_error;
};

// The whole program of a stand-in: "--listen ENDPOINT" plus the service's
// own options; serves until SIGTERM or SIGINT. makeService gets the
// arguments that are not the core's and returns null (error set) to refuse
// them.
using CServiceFactory =
    std::function<std::unique_ptr<CStandinService>(const std::vector<std::string>& args, std::string* error)>;
int RunStandinMain(int argc, char** argv, const char* name, const CServiceFactory& makeService);

} // namespace standin
