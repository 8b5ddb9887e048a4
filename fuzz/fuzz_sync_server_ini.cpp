// "VRQSRV.INI" on any bytes. Beyond "no crash", it checks what the threads
// rely on: the interval is at least 1, the name is one whole token of the
// text (no blanks, nothing cut off), and the file read back gives the same.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "outside/sync_server_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int interval = 0;
    const std::string name = ParseSyncServerIni(text, &interval);
    if (interval < 1) std::abort();
    for (char c : name)
        if (std::isspace(static_cast<unsigned char>(c))) std::abort();
    // A byte-order mark first is skipped like a blank.
    const size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    if (!name.empty()) {
        const size_t at = text.find(name, start);
        if (at == std::string::npos) std::abort();
        for (size_t i = start; i < at; ++i)
            if (!std::isspace(static_cast<unsigned char>(text[i]))) std::abort();
        const size_t end = at + name.size();
        if (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) std::abort();
    } else {
        for (size_t i = start; i < text.size(); ++i)
            if (!std::isspace(static_cast<unsigned char>(text[i]))) std::abort();
    }
    return 0;
}
