/*
 * Moves integers, doubles and strings to and from a little-endian byte block. Each field method
 * branches on the archive's direction: storing appends through PutLittle, loading claims bytes
 * through Take and decodes them with GetLittle. Take owns the read offset and the error, so once a
 * field has failed the later ones read nothing.
 */
#include "commands/byte_archive.h"

#include <bit>
#include <cstring>

void CByteArchive::PutLittle(uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) m_bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t CByteArchive::GetLittle(const char* p, int bytes) const
{
    uint64_t value = 0;
    // The cast to unsigned char stops a byte of 0x80 or above from sign-extending over the higher
    // bits.
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return value;
}

bool CByteArchive::Take(size_t count, EArchiveError onShort, const char** out)
{
    if (m_error != EArchiveError::kNone) return false;
    // Subtracting cannot wrap because m_offset never passes the block's size, whereas m_offset +
    // count could overflow.
    if (count > m_block.size() - m_offset) {
        m_error = onShort;
        return false;
    }
    *out = m_block.data() + m_offset;
    m_offset += count;
    return true;
}

void CByteArchive::Word(int& value)
{
    if (IsStoring()) return PutLittle(static_cast<uint16_t>(value), 2);
    const char* p = nullptr;
    if (Take(2, EArchiveError::kShort, &p)) value = static_cast<int>(GetLittle(p, 2));
}

void CByteArchive::DWord(int& value)
{
    if (IsStoring()) return PutLittle(static_cast<uint32_t>(value), 4);
    const char* p = nullptr;
    if (Take(4, EArchiveError::kShort, &p)) value = static_cast<int>(static_cast<uint32_t>(GetLittle(p, 4)));
}

void CByteArchive::Double(double& value)
{
    if (IsStoring()) return PutLittle(std::bit_cast<uint64_t>(value), 8);
    const char* p = nullptr;
    if (Take(8, EArchiveError::kShort, &p)) value = std::bit_cast<double>(GetLittle(p, 8));
}

void CByteArchive::String(std::string& value)
{
    if (IsStoring()) {
        const size_t length = value.size();
        // A length of 254 takes one byte, 300 becomes FF 2C 01, and 65534 already takes the 32-bit
        // form.
        if (length < 0xFF) {
            PutLittle(length, 1);
        } else if (length < 0xFFFE) {
            PutLittle(0xFF, 1);
            PutLittle(length, 2);
        } else {
            PutLittle(0xFF, 1);
            PutLittle(0xFFFF, 2);
            PutLittle(static_cast<uint32_t>(length), 4);
        }
        m_bytes += value;
        return;
    }
    const char* p = nullptr;
    if (!Take(1, EArchiveError::kShort, &p)) return;
    uint64_t length = GetLittle(p, 1);
    if (length == 0xFF) {
        if (!Take(2, EArchiveError::kShort, &p)) return;
        length = GetLittle(p, 2);
        if (length == 0xFFFF) {
            if (!Take(4, EArchiveError::kShort, &p)) return;
            length = GetLittle(p, 4);
        }
    }
    // Checked before Take, so an oversized length reports kStringTooLong even when the block is
    // shorter still.
    if (length > kMaxArchiveString) {
        m_error = EArchiveError::kStringTooLong;
        return;
    }
    if (!Take(static_cast<size_t>(length), EArchiveError::kStringPastEnd, &p)) return;
    value.assign(p, static_cast<size_t>(length));
}
