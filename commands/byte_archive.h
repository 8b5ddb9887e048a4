#pragma once
// A bounded archive over a byte block, in the layout the clipboard record
// travels in: little-endian integers, no padding, strings with the
// single-byte-text length prefix. One object either stores (appending to its
// bytes) or loads (reading from a block it does not own); a record's
// Serialize runs the same field list both ways.
//
// Loading never reads past the block: the first field that does not fit
// stops the archive, and every later field reads as nothing and leaves its
// member alone. The block comes from whatever program offered the format,
// so a string's length is also held to a cap far above any real field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class EArchiveError {
    kNone,
    kShort,           // a fixed-size field ends past the block
    kStringPastEnd,   // a string's length runs past the block
    kStringTooLong,   // a string's length is above kMaxArchiveString
};

class CByteArchive {
public:
    // Longest string a loading archive accepts. The real fields are codes of
    // a few dozen characters at most.
    static constexpr size_t kMaxArchiveString = 1024 * 1024;

    // A storing archive, empty.
    CByteArchive() = default;
    // A loading archive over block; the block must outlive the archive.
    explicit CByteArchive(std::string_view block) : m_block(block), m_bLoading(true) {}

    bool IsStoring() const { return !m_bLoading; }
    bool IsLoading() const { return m_bLoading; }

    // A WORD field: stores the low 16 bits, loads zero-extended.
    void Word(int& value);
    // A DWORD field: stores the 32 bits, loads them back into the int.
    void DWord(int& value);
    // 8 bytes: the IEEE double as it lies in memory (little-endian).
    void Double(double& value);
    // A length prefix (one byte below 255; 0xFF and 16 bits below 0xFFFE;
    // else 0xFF, 0xFFFF and 32 bits), then the characters, no terminator.
    void String(std::string& value);

    // The stored bytes.
    const std::string& Bytes() const { return m_bytes; }
    // Loading: how far the fields read reached.
    size_t Offset() const { return m_offset; }
    EArchiveError Error() const { return m_error; }

private:
    bool Take(size_t count, EArchiveError onShort, const char** out);
    void PutLittle(uint64_t value, int bytes);
    uint64_t GetLittle(const char* p, int bytes) const;

    std::string m_bytes;
    std::string_view m_block;
    size_t m_offset = 0;
    bool m_bLoading = false;
    EArchiveError m_error = EArchiveError::kNone;
};
