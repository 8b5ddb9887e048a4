#pragma once
// The client end: one connection, one request at a time, each with its own
// time-out. After a communication failure (time-out, end of stream, reset,
// a frame that cannot be read) the connection is closed, since a late reply
// could otherwise be taken for the answer to the next request.
#include <functional>
#include <string>

#include "platform/wire/socket.h"

namespace wire {

class CWireClient {
public:
    CWireStatus Connect(const std::string& endpoint, int timeoutMs);
    CWireStatus Connect(const CEndpoint& endpoint, int timeoutMs);
    bool IsConnected() const { return m_socket.IsOpen(); }
    void Close() { m_socket.Close(); }

    // Sends the request and waits up to timeoutMs (negative: no limit) for
    // its reply. Ok means a reply arrived; it may still be a refusal. A
    // request with an id takes only the reply carrying that id: a late or
    // repeated answer to an earlier request is read and dropped.
    CWireStatus Call(const CWireRequest& request, CWireReply* reply, int timeoutMs);
    // Whether the last Call's request went out whole: when no reply came
    // after that, the server may have run it.
    bool RequestSent() const { return m_sent; }
    // Called every everyMs while a Call waits for its reply, on the calling
    // thread: a caller whose thread has more to do than wait (a window to
    // paint) does it there. Empty: the wait is one wait.
    void SetWaitTick(std::function<void()> tick, int everyMs);

    // The reason of the last failure.
    const std::string& LastError() const { return m_error; }
    // Replies dropped because they answered another request.
    unsigned DroppedReplies() const { return m_dropped; }

    static bool IsCommunicationFailure(CWireStatus s)
    {
        return s == CWireStatus::Timeout || s == CWireStatus::Closed || s == CWireStatus::ProtocolError;
    }

private:
    CWireStatus ReceiveWithTicks(std::string* payload, CDeadline deadline);

    CSocket m_socket;
    std::string m_error;
    unsigned m_dropped = 0;
    bool m_sent = false;
    std::function<void()> m_tick;
    int m_tickMs = 0;
};

} // namespace wire
