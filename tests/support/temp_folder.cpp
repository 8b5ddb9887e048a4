#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

CTempFolder::CTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // Unix socket paths are short: keep the folder name short too.
    std::string pattern = std::string(tmp && *tmp && std::string(tmp).size() < 60 ? tmp : "/tmp") + "/skedra-XXXXXX";
    if (::mkdtemp(pattern.data())) m_path = pattern;
}

CTempFolder::~CTempFolder()
{
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace testsupport
