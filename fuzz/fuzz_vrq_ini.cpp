// "vrq.ini" on any bytes. Beyond "no crash": the values read are written
// and read back unchanged (a value is never cut, and a written value never
// turns into another key), and the written text has its thirteen lines.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CIniValues values;
    ParseIniText(text, values);
    for (const std::string* v : {&values.login, &values.dsn, &values.database, &values.setting, &values.platform,
                                 &values.dbservername})
        if (v->find('\n') != std::string::npos) std::abort();
    const std::string written = FormatIniText(values);
    size_t lines = 0;
    for (char c : written) lines += c == '\n';
    if (lines != 13) std::abort();
    CIniValues back;
    ParseIniText(written, back);
    if (!(back == values)) std::abort();
    return 0;
}
