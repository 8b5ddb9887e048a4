/*
 * Moves the process into this object's temporary folder first and only then opens the data access.
 * The working folder belongs to the whole process, so relative paths elsewhere in the test change
 * too until the destructor restores it.
 */
#include "support/data_on_test_db.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

// The platform code the test cluster is opened with: SQL Server's dialect.
constexpr char kSqlServerPlatform[] = "1";

CDataOnTestDatabase::~CDataOnTestDatabase()
{
    if (m_oldDir.empty()) return;
    // The error code overload keeps a failed return from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::current_path(m_oldDir, ignored);
}

bool CDataOnTestDatabase::Open(const CPgTestDatabase& db)
{
    if (!db.IsReady()) return Fail("the test database is not ready: " + db.Error());
    if (m_folder.Path().empty()) return Fail("no temporary folder");
    std::error_code failed;
    // Only the first call stores the folder, so a second Open does not record the temporary one as
    // old.
    if (m_oldDir.empty()) {
        const std::filesystem::path old = std::filesystem::current_path(failed);
        m_oldDir = failed ? "." : old.string();
    }
    std::filesystem::current_path(m_folder.Path(), failed);
    if (failed) return Fail("cannot work in " + m_folder.Path() + ": " + failed.message());
    if (!m_data.OpenCommunication(CUserSettings(), "skedra", "skedra", CPgTestDatabase::Dsn(), db.Name(),
                                  kSqlServerPlatform))
        return Fail("OpenCommunication failed");
    m_data.m_nDatabaseType = CDataAccess::DatabaseTypeFromPlatform(kSqlServerPlatform);
    if (!m_data.ChangeSettingsForDatabase(db.Name())) return Fail("ChangeSettingsForDatabase failed");
    return true;
}

std::string CDataOnTestDatabase::ErrLog() const
{
    std::ifstream file(m_folder.File("errlog.txt"));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool CDataOnTestDatabase::Fail(const std::string& what)
{
    // The log is read now, at the failure; without a log file the text ends after the line break.
    m_error = what + "\n" + ErrLog();
    return false;
}

} // namespace testsupport
