// The clipboard record reader on any block, as another program on the
// display could offer it. A block that reads must write back to bytes that
// read as the same record, taking all of them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/clipboard_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view block(reinterpret_cast<const char*>(data), size);
    CClipboardRecord record;
    const CClipboardReadResult result = ReadClipboardRecord(block, record);
    if (!result.Ok()) {
        if (result.used != 0 || record != CClipboardRecord()) std::abort();
        return 0;
    }
    if (result.used > size) std::abort();
    const std::string bytes = WriteClipboardRecord(record);
    CClipboardRecord again;
    const CClipboardReadResult second = ReadClipboardRecord(bytes, again);
    if (!second.Ok() || second.used != bytes.size() || again != record) std::abort();
    return 0;
}
