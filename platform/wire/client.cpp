#include "platform/wire/client.h"

namespace wire {

CWireStatus CWireClient::Connect(const std::string& endpoint, int timeoutMs)
{
    CEndpoint parsed;
    if (!CEndpoint::Parse(endpoint, &parsed, &m_error)) {
        m_socket.Close();
        return CWireStatus::BadEndpoint;
    }
    return Connect(parsed, timeoutMs);
}

CWireStatus CWireClient::Connect(const CEndpoint& endpoint, int timeoutMs)
{
    m_error.clear();
    return m_socket.Connect(endpoint, DeadlineAfter(timeoutMs), &m_error);
}

CWireStatus CWireClient::Call(const CWireRequest& request, CWireReply* reply, int timeoutMs)
{
    m_error.clear();
    if (!m_socket.IsOpen()) {
        m_error = "not connected";
        return CWireStatus::Closed;
    }
    const CDeadline deadline = DeadlineAfter(timeoutMs);
    CWireStatus status = m_socket.SendFrame(EncodeRequest(request), deadline, &m_error);
    std::string payload;
    while (status == CWireStatus::Ok) {
        status = m_socket.ReceiveFrame(&payload, deadline, &m_error);
        if (status == CWireStatus::Ok && !DecodeReply(payload, reply, &m_error)) status = CWireStatus::ProtocolError;
        if (status != CWireStatus::Ok || request.id.empty() || reply->id == request.id) break;
        ++m_dropped;
    }
    if (status != CWireStatus::Ok) m_socket.Close();
    return status;
}

} // namespace wire
