/*
 * Checks the wire format from the inside out: fields packed into a payload, requests and replies
 * built on those fields, and frames that carry payloads over a byte stream. Round trips show that
 * encoding and decoding agree, and hand-built payloads show which damage is refused and with what
 * error text. The reader tests feed a CFrameReader in pieces and ask it for the next frame, which
 * gives a frame, a wish for more bytes or a lasting error.
 */
#include "platform/wire/frame.h"

#include <gtest/gtest.h>

using namespace wire;

namespace {

// Builds a number as four bytes, highest first, so U32(10) is 00 00 00 0a. The tests use it to
// forge counts, lengths and frame headers that the encoder would not produce.
std::string U32(uint32_t v)
{
    std::string s(4, '\0');
    s[0] = static_cast<char>(v >> 24);
    s[1] = static_cast<char>(v >> 16);
    s[2] = static_cast<char>(v >> 8);
    s[3] = static_cast<char>(v);
    return s;
}

} // namespace

TEST(WireFrame, RequestRoundTripKeepsEveryByte)
{
    // The explicit length 5 keeps the zero byte and what follows it; built from the bare literal,
    // the string would end after "a". The empty last argument must survive as well.
    CWireRequest request{"app.execute", "id-1", {"otssoc", std::string("a\0b\"c", 5), ""}};
    CWireRequest back;
    std::string error;
    ASSERT_TRUE(DecodeRequest(EncodeRequest(request), &back, &error)) << error;
    EXPECT_EQ(back.verb, request.verb);
    EXPECT_EQ(back.id, request.id);
    EXPECT_EQ(back.args, request.args);
    // Three arguments were sent; asking for one past the end gives an empty text instead of a
    // failure.
    EXPECT_EQ(back.Arg(5), "");
}

TEST(WireFrame, ReplyRoundTrip)
{
    CWireReply reply = CWireReply::Ok({"0", "", "text"});
    reply.id = "r-1";
    CWireReply back;
    std::string error;
    ASSERT_TRUE(DecodeReply(EncodeReply(reply), &back, &error)) << error;
    EXPECT_EQ(back.code, 0);
    EXPECT_EQ(back.id, "r-1");
    EXPECT_EQ(back.fields, reply.fields);

    // back still holds the three fields of the first reply, so decoding has to replace them.
    ASSERT_TRUE(DecodeReply(EncodeReply(CWireReply::Refused(7, "no such verb")), &back, &error));
    EXPECT_EQ(back.code, 7);
    EXPECT_EQ(back.Error(), "no such verb");
    EXPECT_FALSE(back.IsOk());
    // A refusal never carries code 0.
    EXPECT_EQ(CWireReply::Refused(0, "x").code, 1);
}

TEST(WireFrame, BadPayloadsGiveAReadableError)
{
    struct Case {
        const char* name;
        std::string payload;
        const char* errorPart;
    };
    // A payload is a field count followed by a length and the bytes of each field. "field beyond
    // payload" announces one field of 10 bytes but brings 3. The huge values come close to the
    // 32-bit limit, where adding them to an offset in 32 bits would wrap round and seem to fit.
    const Case cases[] = {
        {"empty", "", "no field count"},
        {"short count", std::string("\0\0", 2), "no field count"},
        {"count beyond payload", U32(3) + U32(0), "does not fit"},
        {"huge count", U32(0xffffffffu), "does not fit"},
        {"field without length", U32(1) + std::string("\0\0", 2), "does not fit"},
        {"field beyond payload", U32(1) + U32(10) + "abc", "claims 10 bytes"},
        {"huge field", U32(1) + U32(0xfffffff0u), "claims"},
        {"trailing bytes", U32(1) + U32(1) + "ab", "after the last field"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> fields;
        std::string error;
        EXPECT_FALSE(DecodeFields(c.payload, &fields, &error)) << c.name;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
    }
}

TEST(WireFrame, RequestsAndRepliesNeedTheirLeadingFields)
{
    CWireRequest request;
    CWireReply reply;
    std::string error;
    EXPECT_FALSE(DecodeRequest(EncodeFields({"verb"}), &request, &error));
    EXPECT_NE(error.find("request id"), std::string::npos);
    // Two fields are present, yet an empty verb is refused too.
    EXPECT_FALSE(DecodeRequest(EncodeFields({"", "id"}), &request, &error));
    EXPECT_FALSE(DecodeReply(EncodeFields({}), &reply, &error));
    EXPECT_FALSE(DecodeReply(EncodeFields({"0"}), &reply, &error));
    EXPECT_NE(error.find("request id"), std::string::npos);
    EXPECT_FALSE(DecodeReply(EncodeFields({"zero", "id"}), &reply, &error));
    EXPECT_NE(error.find("not a number"), std::string::npos);
    EXPECT_FALSE(DecodeReply(EncodeFields({"1x", "id"}), &reply, &error));
    EXPECT_FALSE(DecodeReply(EncodeFields({"", "id"}), &reply, &error));
    // Twenty digits overflow even a 64-bit number; that has to be an error, not a clipped code.
    EXPECT_FALSE(DecodeReply(EncodeFields({"99999999999999999999", "id"}), &reply, &error));
}

TEST(WireFrame, ReaderCutsAStreamHoweverItArrives)
{
    const std::string a = EncodeRequest({"one", "", {"x"}});
    const std::string b = EncodeRequest({"two", "7", {}});
    const std::string stream = EncodeFrame(a) + EncodeFrame(b) + EncodeFrame("");

    // Chunks of 1 and 3 bytes split the four-byte header itself, 5 also cuts through payloads, and
    // the full size delivers all three frames in one Feed.
    for (size_t chunk : {size_t(1), size_t(3), size_t(5), stream.size()}) {
        CFrameReader reader;
        std::vector<std::string> payloads;
        std::string payload, error;
        for (size_t pos = 0; pos < stream.size(); pos += chunk) {
            reader.Feed(stream.data() + pos, std::min(chunk, stream.size() - pos));
            while (reader.Next(&payload, &error) == CFrameReader::Frame) payloads.push_back(payload);
        }
        ASSERT_EQ(payloads.size(), 3u) << chunk;
        EXPECT_EQ(payloads[0], a);
        EXPECT_EQ(payloads[1], b);
        // A frame of length zero is still a frame and must not be taken for missing data.
        EXPECT_EQ(payloads[2], "");
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(WireFrame, ReaderRefusesAnOversizedFrameAndStaysInError)
{
    CFrameReader reader;
    // One byte over the limit, and the header alone: the refusal comes before any of the payload
    // has arrived.
    const std::string header = U32(kMaxFrameBytes + 1);
    reader.Feed(header.data(), header.size());
    std::string payload, error;
    EXPECT_EQ(reader.Next(&payload, &error), CFrameReader::Error);
    EXPECT_NE(error.find("exceeds the limit"), std::string::npos);
    const std::string more = EncodeFrame("ok");
    reader.Feed(more.data(), more.size());
    // After a refused header the reader can't tell where the next frame starts, so even a good
    // frame that follows gives Error.
    EXPECT_EQ(reader.Next(&payload, &error), CFrameReader::Error);
}

TEST(WireFrame, ReaderWaitsForAPartialFrame)
{
    CFrameReader reader;
    const std::string frame = EncodeFrame("hello");
    // All but the last byte; the reader must keep what it has and finish the frame once that byte
    // comes.
    reader.Feed(frame.data(), frame.size() - 1);
    std::string payload, error;
    EXPECT_EQ(reader.Next(&payload, &error), CFrameReader::NeedMore);
    reader.Feed(frame.data() + frame.size() - 1, 1);
    EXPECT_EQ(reader.Next(&payload, &error), CFrameReader::Frame);
    EXPECT_EQ(payload, "hello");
}
