#pragma once
// The server end: listens on an endpoint and serves each connection on a
// thread of its own, passing every request to one handler. The handler may
// answer or drop the connection without answering (stand-ins use that to
// act out lost connections).
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/wire/socket.h"

namespace wire {

struct CWireAnswer {
    enum Action { Reply, Drop };
    Action action = Reply;
    CWireReply reply;  // its id is set to the request's when it is sent
    int copies = 1;    // how often the reply is sent (tests act out a server that answers twice)

    static CWireAnswer With(CWireReply reply) { return {Reply, std::move(reply)}; }
    static CWireAnswer DropConnection() { return {Drop, {}}; }
};

// Called on the connection's thread; connection numbers start at 1.
using CWireHandler = std::function<CWireAnswer(const CWireRequest& request, uint64_t connection)>;

class CWireServer {
public:
    CWireServer();
    ~CWireServer();
    CWireServer(const CWireServer&) = delete;
    CWireServer& operator=(const CWireServer&) = delete;

    bool Listen(const std::string& endpoint, std::string* error);
    std::string BoundEndpoint() const { return m_listener.Bound().ToString(); }

    // Serves until Stop; returns false (error set) when accepting fails.
    bool Serve(const CWireHandler& handler, std::string* error = nullptr);
    // From any thread. StopFromSignal only writes to a pipe and so may be
    // called from a signal handler.
    void Stop();
    void StopFromSignal();

private:
    struct CConnection {
        CSocket socket;
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void RunConnection(CConnection* connection, uint64_t number, const CWireHandler& handler);
    void ReapFinished();
    void CloseAll();

    CListener m_listener;
    int m_wake[2] = {-1, -1};
    std::mutex m_mutex;
    std::list<std::unique_ptr<CConnection>> m_connections;
    uint64_t m_nextConnection = 1;
};

} // namespace wire
