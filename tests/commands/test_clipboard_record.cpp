// The clipboard record's bytes: the layout other instances read, and the
// checks on blocks that any program on the display may offer.
#include "commands/byte_archive.h"
#include "commands/clipboard_formats.h"
#include "commands/clipboard_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Bytes from hex text; blanks only separate.
std::string Hex(std::string_view text)
{
    // Digits are joined in pairs, high half first, and a blank does not break a pair, so "0f00"
    // and "0f 00" give the same two bytes. The result carries its own length, so zero bytes inside
    // it are kept.
    std::string out;
    // -1 means that no high half is waiting. A byte is added only when its second digit arrives,
    // so the text must hold an even number of digits.
    int half = -1;
    for (const char c : text) {
        if (c == ' ') continue;
        // Both letter cases are taken: 'c' and 'C' give 2 + 10 = 12, so "0c" becomes 0 * 16 + 12 =
        // 12.
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (half < 0) {
            half = v;
        } else {
            out += static_cast<char>(half * 16 + v);
            half = -1;
        }
    }
    return out;
}

// Neighbouring fields hold different values, so two fields written in the wrong order show up in
// the bytes. The text lengths matter as well: tests below patch this record at fixed offsets, and
// a longer order number would move every field behind it.
CClipboardRecord FullRecord()
{
    CClipboardRecord r;
    r.m_nViewType = 2;
    r.m_nSourcePane = CClipboardRecord::kFromBoard;
    r.m_strOrder = "SO1000123";
    r.m_nActivityLine = 20;
    r.m_nOrderStatus = 10;
    r.m_nActivityStatus = 15;
    r.m_strEngineer = "E001";
    r.m_strOrderEngineer = "E002";
    r.m_dtStart = 45000.375;  // 15 March 2023 09:00
    r.m_dtFinish = 45000.5;
    r.m_nCut = 1;
    r.m_strConfiguration = "CFG1";
    r.m_strObject = "OBJ";
    r.m_strObjectSequence = "0010";
    r.m_strActivityCode = "INSPECT";
    r.m_nPlanSequence = 3;
    r.m_nPlanStatus = -1;
    r.m_nAssignmentLine = 2;
    return r;
}

// Each length byte is a literal of its own because a hex escape takes in every hex digit that
// follows: "\x04E001" would be read as one oversized character. The parts with zero bytes go
// through Hex, since appending a plain literal stops at its first zero. Numbers lie low byte
// first, so 20 is 14000000. Both dates are exact in binary, which lets their eight bytes be
// compared.
const std::string kFullRecordBytes = Hex("0200 0000") + "\x09" "SO1000123" +  // view, pane, order
                                     Hex("14000000 0a000000 0f000000") +        // line, order and activity status
                                     "\x04" "E001" "\x04" "E002" +              // engineers
                                     Hex("000000000cf9e540 0000000010f9e540") + // start, finish
                                     Hex("0100") +                              // cut
                                     "\x04" "CFG1" "\x03" "OBJ" "\x04" "0010" "\x07" "INSPECT" +
                                     Hex("03000000 ffffffff 02000000");         // sequence, plan status, assignment

} // namespace

TEST(ClipboardRecord, GoldenBytes)
{
    // Copy with nothing selected: only view type, source pane and cut flag.
    CClipboardRecord empty;
    empty.m_nViewType = 6;
    empty.m_nSourcePane = CClipboardRecord::kFromQueue;
    empty.m_nCut = 1;
    const std::string emptyBytes = Hex("0600 0100 00 00000000 00000000 00000000 00 00"
                                       "0000000000000000 0000000000000000 0100 00 00 00 00"
                                       "00000000 00000000 00000000");
    // 2 + 2 for view and pane, 12 for three numbers, 16 for two dates, 2 for the cut flag, 12 for
    // the last three numbers, and one zero length byte for each of the seven texts: 46 + 7 = 53.
    ASSERT_EQ(emptyBytes.size(), 53u);
    EXPECT_EQ(WriteClipboardRecord(empty), emptyBytes);
    EXPECT_EQ(WriteClipboardRecord(FullRecord()), kFullRecordBytes);

    // Read back whole; the WORD and DWORD fields come back as written
    // (view type 6 zero-extended, plan status -1 through its 32 bits).
    CClipboardRecord back;
    const auto result = ReadClipboardRecord(kFullRecordBytes, back);
    ASSERT_TRUE(result.Ok()) << ClipboardReadErrorText(result.error);
    EXPECT_EQ(result.used, kFullRecordBytes.size());
    EXPECT_EQ(back, FullRecord());
    // back still holds the full record here, so the comparison below also shows that a read
    // replaces the old texts and numbers with the empty ones.
    ASSERT_TRUE(ReadClipboardRecord(emptyBytes, back).Ok());
    EXPECT_EQ(back, empty);

    // Whatever lies behind the record (a block rounded up by its owner) is
    // not read.
    const auto padded = ReadClipboardRecord(emptyBytes + std::string(100, '\x7f'), back);
    ASSERT_TRUE(padded.Ok());
    EXPECT_EQ(padded.used, 53u);
}

TEST(ClipboardRecord, StringLengthForms)
{
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Lengths on both sides of each change of form. Up to 254 one byte is enough; 255 needs ff and
    // a 16-bit length; from 0xFFFE on, ffff stands in the 16-bit place and a 32-bit length
    // follows. 70000 is 0x11170, hence 70110100.
    const Case cases[] = {
        {254, Hex("fe")},
        {255, Hex("ff ff00")},
        {0xFFFD, Hex("ff fdff")},
        {0xFFFE, Hex("ff ffff feff0000")},
        {70000, Hex("ff ffff 70110100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CClipboardRecord r;
        r.m_strOrder.assign(c.length, 'x');
        // A different last character shows a text that was cut short or shifted by one.
        r.m_strOrder.back() = 'y';
        const std::string bytes = WriteClipboardRecord(r);
        EXPECT_EQ(bytes.substr(4, c.prefix.size()), c.prefix);
        // An empty record already counts one length byte for the order, hence the - 1: for 255
        // characters, 53 + 3 - 1 + 255 = 310.
        EXPECT_EQ(bytes.size(), 53 + c.prefix.size() - 1 + c.length);
        CClipboardRecord back;
        ASSERT_TRUE(ReadClipboardRecord(bytes, back).Ok());
        EXPECT_EQ(back.m_strOrder, r.m_strOrder);
    }
    // A short text written in a longer form than needed reads all the same.
    CClipboardRecord back;
    std::string bytes = WriteClipboardRecord(FullRecord());
    // Offset 4 is the order's length byte, behind the two 16-bit fields. The one byte 09 gives way
    // to seven bytes that also say 9.
    bytes.replace(4, 1, Hex("ff ffff 09000000"));
    ASSERT_TRUE(ReadClipboardRecord(bytes, back).Ok());
    EXPECT_EQ(back, FullRecord());
}

TEST(ClipboardRecord, EveryCutOfAGoodBlockIsRefused)
{
    // The full size, 88, is left out because that block is valid. Size 0 covers an empty block.
    for (size_t size = 0; size < kFullRecordBytes.size(); ++size) {
        SCOPED_TRACE(size);
        CClipboardRecord out = FullRecord();
        out.m_strOrder = "UNTOUCHED";
        const auto result = ReadClipboardRecord(std::string_view(kFullRecordBytes).substr(0, size), out);
        EXPECT_TRUE(result.error == EClipboardReadError::kShort ||
                    result.error == EClipboardReadError::kStringPastEnd)
            << ClipboardReadErrorText(result.error);
        // A failed read must leave the caller's record as it was, even when the cut lies far
        // behind the order and the order itself could be read.
        EXPECT_EQ(out.m_strOrder, "UNTOUCHED");
    }
}

TEST(ClipboardRecord, ForeignBlocksAreRefused)
{
    const std::string good = WriteClipboardRecord(FullRecord());
    // Overwrites without changing the block's size. At offset 4, ff ff00 covers the length byte
    // and the first two letters of the order, and claims 255 characters where only 81 bytes
    // remain.
    auto patched = [&](size_t at, const std::string& bytes) {
        std::string b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    auto withDates = [](double start, double finish) {
        CClipboardRecord r = FullRecord();
        r.m_dtStart = start;
        r.m_dtFinish = finish;
        return WriteClipboardRecord(r);
    };
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::string block;
        EClipboardReadError error;
    };
    // Some blocks break two rules, which fixes the order of the checks. Length 0x100001 also runs
    // past the block, yet the cap is reported; a start of 1e12 also lies after its finish, yet the
    // range is reported. 2958465.9999999 is about 9 milliseconds before year 10000 and must be
    // refused as if it were already there.
    const Case cases[] = {
        {"order text longer than the block", patched(4, Hex("ff ff00")), EClipboardReadError::kStringPastEnd},
        {"32-bit length past the block", patched(4, Hex("ff ffff 00100000")), EClipboardReadError::kStringPastEnd},
        {"32-bit length above the cap", patched(4, Hex("ff ffff 01001000")), EClipboardReadError::kStringTooLong},
        {"largest 32-bit length", patched(4, Hex("ff ffff ffffffff")), EClipboardReadError::kStringTooLong},
        {"view type 7", patched(0, Hex("0700")), EClipboardReadError::kViewTypeOutOfRange},
        {"view type 0xffff", patched(0, Hex("ffff")), EClipboardReadError::kViewTypeOutOfRange},
        {"source pane 2", patched(2, Hex("0200")), EClipboardReadError::kSourcePaneOutOfRange},
        {"source pane 0xffff", patched(2, Hex("ffff")), EClipboardReadError::kSourcePaneOutOfRange},
        {"cut flag 2", patched(52, Hex("0200")), EClipboardReadError::kCutFlagOutOfRange},
        {"start not a number", withDates(std::nan(""), 45000), EClipboardReadError::kDateNotFinite},
        {"finish infinite", withDates(45000, inf), EClipboardReadError::kDateNotFinite},
        {"finish minus infinite", withDates(45000, -inf), EClipboardReadError::kDateNotFinite},
        {"start past year 9999", withDates(1e12, 45000), EClipboardReadError::kDateOutOfRange},
        {"finish before year 100", withDates(0, -1e7), EClipboardReadError::kDateOutOfRange},
        {"finish at the first moment of year 10000", withDates(45000, 2958466.0), EClipboardReadError::kDateOutOfRange},
        {"start rounding up into year 10000", withDates(2958465.9999999, 45000), EClipboardReadError::kDateOutOfRange},
        {"finish before start", withDates(45000.5, 45000.25), EClipboardReadError::kFinishBeforeStart},
    };
    // 4 bytes for view and pane, 10 for the order, 12 for three numbers, 10 for two engineers and
    // 16 for two dates make 52. If the layout moves, this stops the test before the cut flag cases
    // patch some other field.
    ASSERT_EQ(good.substr(52, 2), Hex("0100"));  // where the cut flag lies in the full record
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClipboardRecord out;
        out.m_strOrder = "UNTOUCHED";
        const auto result = ReadClipboardRecord(c.block, out);
        EXPECT_EQ(result.error, c.error) << ClipboardReadErrorText(result.error);
        EXPECT_EQ(out.m_strOrder, "UNTOUCHED");
        EXPECT_STRNE(ClipboardReadErrorText(result.error), "no error");
    }
}

TEST(ClipboardFormats, OnePerViewTypeAndWhatEachViewAccepts)
{
    struct Case {
        int viewType;
        std::string_view written;
        std::vector<std::string_view> accepted;
    };
    // Views 2 and 6 write different formats but accept both, in the same order. A number outside 0
    // to 6 has no format and accepts none.
    const Case cases[] = {
        {0, "VRQ 2.1 OBE", {"VRQ 2.1 OBE"}},
        {1, "VRQ 2.1 OBC", {"VRQ 2.1 OBC"}},
        {2, "VRQ 2.1 ABE", {"VRQ 2.1 ABE", "VRQ 2.1 ABOR"}},
        {3, "VRQ 2.1 ABO", {"VRQ 2.1 ABO"}},
        {4, "VRQ 2.1 PABC", {"VRQ 2.1 PABC"}},
        {5, "VRQ 2.1 PABO", {"VRQ 2.1 PABO"}},
        {6, "VRQ 2.1 ABOR", {"VRQ 2.1 ABE", "VRQ 2.1 ABOR"}},
        {-1, "", {}},
        {7, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewType);
        EXPECT_EQ(ClipboardFormatOfView(c.viewType), c.written);
        EXPECT_EQ(ClipboardFormatsAcceptedBy(c.viewType), c.accepted);
    }
    // The name is put in lower case with its blanks turned into hyphens, behind a fixed prefix.
    EXPECT_EQ(ClipboardMimeType("VRQ 2.1 OBE"), "application/x-skedra-vrq-2.1-obe");
    EXPECT_EQ(ClipboardMimeType("VRQ 2.1 PABC"), "application/x-skedra-vrq-2.1-pabc");
}
