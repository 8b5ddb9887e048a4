// The INI reader of ".kwc", the class registry and other settings files on
// any bytes. Beyond "no crash": whatever it accepts, it writes as a text
// that it accepts again, and after one round the text no longer changes
// (no key moves to another section, no value is cut or grows).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/wire/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    wire::CIniFile ini;
    std::string error;
    if (!ini.Parse(text, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& section : ini.Sections())
        for (const auto& [key, value] : section.values)
            if (!ini.Get(section.name, key)) std::abort();
    wire::CIniFile once;
    if (!once.Parse(ini.Text(), &error)) std::abort();
    wire::CIniFile twice;
    if (!twice.Parse(once.Text(), &error)) std::abort();
    if (twice.Text() != once.Text()) std::abort();
    return 0;
}
