/*
 * Runs clients against live servers over Unix and TCP sockets and checks replies, time-outs,
 * refusals and the end of connections. CTestServer listens in its constructor and serves on its
 * own thread; the verb of a request picks what its handler does, and plain verbs echo verb, id and
 * arguments. Tests steer it through Release and watch it through atomic counters. Other tests go
 * round the client with raw sockets, to send bytes it would never send and to leave socket files
 * behind.
 */
#include "platform/wire/client.h"
#include "platform/wire/server.h"
#include "support/standin_process.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace wire;

namespace {

// A server on its own thread with a handler that echoes, sleeps, holds or
// drops. A held request is answered once the test releases it: a call can
// only end before that by giving up. A hang guard ends the hold too, so a
// client that never gives up gets its answer and fails the test instead of
// hanging it.
class CTestServer {
public:
    // Listening is done before the thread starts, so a client may connect as soon as the
    // constructor returns. If it fails, no thread is started and the destructor has nothing to
    // join.
    explicit CTestServer(const std::string& endpoint)
    {
        std::string error;
        m_ok = m_server.Listen(endpoint, &error);
        EXPECT_TRUE(m_ok) << error;
        if (m_ok) m_thread = std::thread([this] { m_server.Serve([this](auto& r, auto c) { return Handle(r, c); }); });
    }
    // The order matters: a handler still waiting in "hold" is let go first, then the server is
    // told to stop, then the thread is joined. The join must come before the members go, because
    // the thread uses m_server and the handler uses the mutex and the condition.
    ~CTestServer()
    {
        Release();
        m_server.Stop();
        if (m_thread.joinable()) m_thread.join();
    }
    // The bound endpoint, not the requested one: with TCP port 0 the real port is known only after
    // Listen.
    std::string Endpoint() const { return m_server.BoundEndpoint(); }
    // Atomic because handlers change these counters while the test thread reads them.
    std::atomic<int> handled{0};
    std::atomic<int> holding{0};  // requests held now
    std::atomic<uint64_t> lastConnection{0};
    // The flag is set under the mutex, so a handler can't check it, miss the notification and then
    // sleep. It is never reset: after a release, later "hold" requests pass straight through.
    void Release()
    {
        std::lock_guard lock(m_holdMutex);
        m_released = true;
        m_holdEnds.notify_all();
    }

private:
    // The reply fields are verb, id and then the arguments, so the first argument comes back as
    // Field(2). "sleep", "hold" and "twice" end in this echo as well; "drop" and "throw" leave
    // before it.
    CWireAnswer Handle(const CWireRequest& request, uint64_t connection)
    {
        ++handled;
        lastConnection = connection;
        if (request.verb == "sleep") std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(request.Arg(0))));
        if (request.verb == "hold") {
            // Counted before the wait begins, so a test that sees 1 knows the request has arrived.
            // A release that slips in before the wait is not lost, as the wait checks the flag
            // first.
            ++holding;
            std::unique_lock lock(m_holdMutex);
            // The result is ignored on purpose of the guard: released or timed out after a nominal
            // 20 seconds, the handler goes on to answer.
            m_holdEnds.wait_until(lock, testsupport::Deadline(std::chrono::seconds(20)), [this] { return m_released; });
            --holding;
        }
        if (request.verb == "drop") return CWireAnswer::DropConnection();
        if (request.verb == "throw") throw std::runtime_error("boom");
        std::vector<std::string> fields = {request.verb, request.id};
        fields.insert(fields.end(), request.args.begin(), request.args.end());
        CWireAnswer answer = CWireAnswer::With(CWireReply::Ok(fields));
        // The same reply goes out twice for one request, which leaves a surplus one in the
        // client's stream.
        if (request.verb == "twice") answer.copies = 2;
        return answer;
    }

    CWireServer m_server;
    std::thread m_thread;
    bool m_ok = false;
    std::mutex m_holdMutex;
    std::condition_variable m_holdEnds;
    bool m_released = false;
};

} // namespace

TEST(WireEndpoint, Parse)
{
    CEndpoint e;
    std::string error;
    ASSERT_TRUE(CEndpoint::Parse("unix:/tmp/a.sock", &e, &error));
    EXPECT_EQ(e.kind, CEndpoint::Unix);
    EXPECT_EQ(e.path, "/tmp/a.sock");
    ASSERT_TRUE(CEndpoint::Parse("tcp:127.0.0.1:7301", &e, &error));
    EXPECT_EQ(e.kind, CEndpoint::Tcp);
    EXPECT_EQ(e.host, "127.0.0.1");
    EXPECT_EQ(e.port, 7301);
    EXPECT_EQ(e.ToString(), "tcp:127.0.0.1:7301");
    // An IPv6 host has colons of its own, so brackets part it from the port. They are stripped
    // from host and put back by ToString.
    ASSERT_TRUE(CEndpoint::Parse("tcp:[::1]:80", &e, &error));
    EXPECT_EQ(e.host, "::1");
    EXPECT_EQ(e.ToString(), "tcp:[::1]:80");

    // Among these are an empty host ("tcp::80"), a port above 65535, a port with a trailing letter
    // and a negative one.
    for (const char* bad : {"", "unix:", "tcp:host", "tcp::80", "tcp:host:99999", "tcp:host:8x", "pipe:x",
                            "tcp:host:-1"}) {
        EXPECT_FALSE(CEndpoint::Parse(bad, &e, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // A Unix socket address has a small fixed path buffer, 108 bytes on Linux, so a path of 201
    // characters must be refused rather than cut.
    EXPECT_FALSE(CEndpoint::Parse("unix:/" + std::string(200, 'x'), &e, &error));
    EXPECT_NE(error.find("longer than"), std::string::npos);
}

TEST(WireSocket, RequestAndReplyOverUnixAndTcp)
{
    testsupport::CTempFolder folder;
    // Port 0 lets the system pick a free port, so the client has to connect to server.Endpoint()
    // and not to this text.
    for (const std::string& endpoint : {"unix:" + folder.File("s.sock"), std::string("tcp:127.0.0.1:0")}) {
        CTestServer server(endpoint);
        CWireClient client;
        ASSERT_EQ(client.Connect(server.Endpoint(), 2000), CWireStatus::Ok) << client.LastError();
        for (int i = 0; i < 3; ++i) {
            CWireReply reply;
            // With 100000 bytes a message is likely to span several reads and writes, so both ends
            // must put it together. The repeated calls show that one connection serves more than
            // one request.
            ASSERT_EQ(client.Call({"echo", "id" + std::to_string(i), {"x", std::string(100000, 'y')}}, &reply, 2000),
                      CWireStatus::Ok);
            // Verb, id and the two arguments.
            ASSERT_EQ(reply.fields.size(), 4u);
            EXPECT_EQ(reply.fields[1], "id" + std::to_string(i));
            EXPECT_EQ(reply.fields[3].size(), 100000u);
        }
    }
}

// A server that answers one request twice: the second copy is dropped by the
// next call, which waits for the reply carrying its own id; without ids the
// client could not tell them apart.
TEST(WireSocket, EveryCallTakesTheReplyToItsOwnRequest)
{
    testsupport::CTempFolder folder;
    CTestServer server("unix:" + folder.File("s.sock"));
    CWireClient client;
    ASSERT_EQ(client.Connect(server.Endpoint(), 2000), CWireStatus::Ok) << client.LastError();
    CWireReply reply;
    ASSERT_EQ(client.Call({"twice", "a", {"first"}}, &reply, 2000), CWireStatus::Ok);
    EXPECT_EQ(reply.id, "a");
    EXPECT_EQ(reply.Field(2), "first");
    // The call for "b" meets the second copy of the reply to "a" and must skip it. The call for
    // "c" shows that the stream is in step again.
    for (const char* id : {"b", "c"}) {
        ASSERT_EQ(client.Call({"echo", id, {id}}, &reply, 2000), CWireStatus::Ok);
        EXPECT_EQ(reply.id, id);
        EXPECT_EQ(reply.Field(2), id);
    }
    // Just the one surplus copy was dropped; a higher count would mean that wanted replies were
    // thrown away.
    EXPECT_EQ(client.DroppedReplies(), 1u);
}

TEST(WireSocket, ATimedOutCallClosesTheConnection)
{
    testsupport::CTempFolder folder;
    CTestServer server("unix:" + folder.File("s.sock"));
    CWireClient client;
    ASSERT_EQ(client.Connect(server.Endpoint(), 2000), CWireStatus::Ok);
    CWireReply reply;
    // Held until released: only the call's own time-out ends it.
    EXPECT_EQ(client.Call({"hold", "", {}}, &reply, 100), CWireStatus::Timeout);
    server.Release();
    // The client hangs up after a time-out because the late answer could still arrive and stand
    // before the reply to a later call.
    EXPECT_FALSE(client.IsConnected());
    // A closed client does not reconnect by itself; Call reports Closed until Connect is called
    // again.
    EXPECT_EQ(client.Call({"echo", "", {}}, &reply, 100), CWireStatus::Closed);
    EXPECT_TRUE(CWireClient::IsCommunicationFailure(CWireStatus::Timeout));
}

TEST(WireSocket, ADroppedConnectionIsClosed)
{
    testsupport::CTempFolder folder;
    CTestServer server("unix:" + folder.File("s.sock"));
    CWireClient client;
    ASSERT_EQ(client.Connect(server.Endpoint(), 2000), CWireStatus::Ok);
    CWireReply reply;
    // The server ends the connection without a reply, and the client sees that as Closed, well
    // before its time-out.
    EXPECT_EQ(client.Call({"drop", "", {}}, &reply, 2000), CWireStatus::Closed);
    EXPECT_FALSE(client.IsConnected());
    // A new connection is served as before.
    ASSERT_EQ(client.Connect(server.Endpoint(), 2000), CWireStatus::Ok);
    EXPECT_EQ(client.Call({"echo", "", {}}, &reply, 2000), CWireStatus::Ok);
}

TEST(WireSocket, AHandlerThatThrowsGivesARefusal)
{
    testsupport::CTempFolder folder;
    CTestServer server("unix:" + folder.File("s.sock"));
    CWireClient client;
    ASSERT_EQ(client.Connect(server.Endpoint(), 2000), CWireStatus::Ok);
    CWireReply reply;
    // The call itself is Ok, since a reply did arrive; the failure travels inside it as code 500
    // with the exception's text. A caller must therefore check both the status and the reply.
    ASSERT_EQ(client.Call({"throw", "", {}}, &reply, 2000), CWireStatus::Ok);
    EXPECT_EQ(reply.code, 500);
    EXPECT_NE(reply.Error().find("boom"), std::string::npos);
}

TEST(WireSocket, NobodyListeningIsRefused)
{
    testsupport::CTempFolder folder;
    CWireClient client;
    EXPECT_EQ(client.Connect("unix:" + folder.File("none.sock"), 500), CWireStatus::Refused);
    EXPECT_FALSE(client.LastError().empty());
    // Text that is no endpoint has its own status, apart from Refused, where the endpoint is sound
    // but nobody answers.
    EXPECT_EQ(client.Connect("nonsense", 500), CWireStatus::BadEndpoint);
    CWireServer probe;
    std::string error;
    ASSERT_TRUE(probe.Listen("tcp:127.0.0.1:0", &error));
    const std::string endpoint = probe.BoundEndpoint();
    // Stop comes before Serve here, so the stop must be remembered: Serve has to see it and
    // return, or this thread would block.
    probe.Stop();
    probe.Serve([](auto&, auto) { return CWireAnswer(); });  // returns at once and closes the port
    EXPECT_EQ(client.Connect(endpoint, 500), CWireStatus::Refused);
}

TEST(WireSocket, GarbageFromAClientGetsAnErrorAndTheServerGoesOn)
{
    testsupport::CTempFolder folder;
    CTestServer server("unix:" + folder.File("s.sock"));
    const std::string path = folder.File("s.sock");

    // Sends raw bytes on a fresh connection and returns the first reply frame, or a refusal with
    // code -1 if none comes. The checks inside are EXPECT and not ASSERT, because ASSERT returns
    // without a value and this lambda must return a reply.
    const auto rawExchange = [&](const std::string& bytes) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::string got;
        char buf[4096];
        // Two seconds without data end the read, so a silent server leads to the "no reply" result
        // instead of a hang.
        timeval tv{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) {
            got.append(buf, static_cast<size_t>(n));
            // got holds everything read so far, so a new reader is fed from the start each time;
            // feeding it to a kept reader would repeat the earlier bytes.
            CFrameReader reader;
            reader.Feed(got.data(), got.size());
            std::string payload, error;
            if (reader.Next(&payload, &error) == CFrameReader::Frame) {
                ::close(fd);
                CWireReply reply;
                EXPECT_TRUE(DecodeReply(payload, &reply, &error));
                return reply;
            }
        }
        ::close(fd);
        return CWireReply::Refused(-1, "no reply");
    };

    // A frame whose payload is no request: refused, the connection stays usable.
    CWireReply reply = rawExchange(EncodeFrame("\x01\x02"));
    // The two payload bytes are too short for the four-byte field count, though the frame round
    // them is sound.
    EXPECT_EQ(reply.code, 400);
    EXPECT_NE(reply.Error().find("bad request"), std::string::npos);
    // A frame header beyond the limit: refused, and the connection ends.
    reply = rawExchange(std::string("\x7f\xff\xff\xff", 4));
    // The header claims 0x7fffffff bytes, about 2 GiB, and no payload follows; the answer must not
    // wait for one.
    EXPECT_EQ(reply.code, 400);
    EXPECT_NE(reply.Error().find("bad frame"), std::string::npos);

    CWireClient client;
    ASSERT_EQ(client.Connect(server.Endpoint(), 2000), CWireStatus::Ok);
    EXPECT_EQ(client.Call({"echo", "", {}}, &reply, 2000), CWireStatus::Ok);
    // The two bad exchanges were answered without calling the handler, so just the echo is
    // counted. The counter rises before the reply is sent, so it is up to date here.
    EXPECT_EQ(server.handled.load(), 1);
}

TEST(WireSocket, AStaleSocketFileIsReplacedButNoOtherFile)
{
    testsupport::CTempFolder folder;
    const std::string path = folder.File("s.sock");
    {
        // A socket file left behind by a server that did not close.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        // bind creates the socket file and closing the descriptor does not remove it, which leaves
        // a file that nobody listens behind.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    {
        CWireServer server;
        std::string error;
        EXPECT_TRUE(server.Listen("unix:" + path, &error)) << error;
        // A second server on a live socket is refused.
        CWireServer second;
        // The path is a socket file in this case too; what differs from the stale one is that a
        // server still holds it.
        EXPECT_FALSE(second.Listen("unix:" + path, &error));
        EXPECT_NE(error.find("another server"), std::string::npos);
    }
    const std::string plain = folder.File("plain");
    std::ofstream(plain) << "data";
    CWireServer server;
    std::string error;
    // Listening here would mean deleting a file with data in it, so an ordinary file is refused.
    EXPECT_FALSE(server.Listen("unix:" + plain, &error));
    EXPECT_NE(error.find("not a socket"), std::string::npos);
}

TEST(WireSocket, ConnectionsAreNumberedAndServedSideBySide)
{
    testsupport::CTempFolder folder;
    CTestServer server("unix:" + folder.File("s.sock"));
    CWireClient slow, quick;
    ASSERT_EQ(slow.Connect(server.Endpoint(), 2000), CWireStatus::Ok);
    ASSERT_EQ(quick.Connect(server.Endpoint(), 2000), CWireStatus::Ok);
    // The held call blocks its caller, so it needs a thread of its own while this one goes on with
    // the quick client.
    std::thread t([&] {
        CWireReply reply;
        // The nominal 30 seconds outlast the handler's 20-second guard, so even without a release
        // the call gets its answer.
        EXPECT_EQ(slow.Call({"hold", "", {}}, &reply, testsupport::ScaledMs(std::chrono::seconds(30))),
                  CWireStatus::Ok);
    });
    const auto deadline = testsupport::Deadline(std::chrono::seconds(10));
    // The quick call must not start before the slow one is held, or it would prove nothing. The
    // deadline keeps a request that never arrives from looping here for good.
    while (server.holding.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.holding.load(), 1);
    // Served behind the held call, the quick one would get no answer until
    // the hold ends; served beside it, it is answered while the hold stands.
    CWireReply reply;
    // Five seconds is well under the 20-second guard, so a server that took requests one after
    // another would time out here.
    EXPECT_EQ(quick.Call({"echo", "", {}}, &reply, testsupport::ScaledMs(std::chrono::seconds(5))), CWireStatus::Ok);
    // Still 1 after the quick reply, so the hold had not ended in the meantime.
    EXPECT_EQ(server.holding.load(), 1);
    // The counter starts at 0, so this shows that the handler was given a connection number of at
    // least 1.
    EXPECT_GE(server.lastConnection.load(), 1u);
    // Release comes before the join; the other way round, the join would wait until the guard ends
    // the hold.
    server.Release();
    t.join();
}
