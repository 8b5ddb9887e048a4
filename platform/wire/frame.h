#pragma once
// The frames that clients and stand-in servers exchange.
//
// A frame is a 4-byte big-endian payload length followed by the payload. A
// payload is a list of fields: a 4-byte big-endian field count, then each
// field as a 4-byte big-endian length and its bytes. Fields are bytes, not
// text: they may hold any byte, the zero byte included.
//
// A request's fields are the verb, the request id (may be empty) and the
// arguments. A reply's fields are the result code as a decimal integer (0:
// the request was understood and served; anything else: refused, with the
// reason as the first value), the id of the request it answers (empty when
// the request could not be read) and the values.
//
// Every decoder here takes bytes from outside the process: bad input gives
// false and a readable error, never a crash, an exception or a huge
// allocation.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

// Frames above this size are refused by both ends.
constexpr uint32_t kMaxFrameBytes = 64u * 1024u * 1024u;

struct CWireRequest {
    std::string verb;
    std::string id;  // the caller's request id; empty when the request needs none
    std::vector<std::string> args;

    const std::string& Arg(size_t i) const;  // "" past the end
};

struct CWireReply {
    int code = 0;    // 0 served; otherwise refused, with the reason in Error()
    std::string id;  // the request's id, which the server echoes
    std::vector<std::string> fields;

    static CWireReply Ok(std::vector<std::string> fields = {});
    static CWireReply Refused(int code, const std::string& reason);
    bool IsOk() const { return code == 0; }
    const std::string& Field(size_t i) const;  // "" past the end
    const std::string& Error() const { return Field(0); }
};

// A whole field as a decimal number: false for anything else (an empty
// text, blanks, trailing characters, a value out of range).
template <class T>
bool ParseNumber(std::string_view text, T* value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// A request id unique across the processes that share a server: the
// process id, a random number drawn once, and a counter.
std::string NewRequestId();

// Payload of a list of fields, and back.
std::string EncodeFields(const std::vector<std::string>& fields);
bool DecodeFields(std::string_view payload, std::vector<std::string>* fields, std::string* error);

// A whole frame (length header and payload).
std::string EncodeFrame(std::string_view payload);

std::string EncodeRequest(const CWireRequest& request);  // payload
bool DecodeRequest(std::string_view payload, CWireRequest* request, std::string* error);
std::string EncodeReply(const CWireReply& reply);  // payload
bool DecodeReply(std::string_view payload, CWireReply* reply, std::string* error);

// Cuts a byte stream into frame payloads, however the bytes arrive.
class CFrameReader {
public:
    enum Result { NeedMore, Frame, Error };

    void Feed(const char* data, size_t size);
    // The next complete payload, NeedMore when it has not all arrived, or
    // Error (with the reason) for a stream that can never be a frame; the
    // reader then stays in error.
    Result Next(std::string* payload, std::string* error);
    size_t Buffered() const { return m_buffer.size() - m_pos; }

private:
    std::string m_buffer;
    size_t m_pos = 0;
    std::string m_error;
};

} // namespace wire
