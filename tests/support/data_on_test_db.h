#pragma once
// A data access opened on a test database of the private cluster in the SQL
// Server dialect. The data layer writes "errlog.txt" to the working folder:
// from Open on that is a fresh folder of this object's own, and the old
// working folder comes back when the object goes, before the data access
// closes and the folder is removed.
#include "data/data_access.h"
#include "support/pg_test_database.h"
#include "support/temp_folder.h"

#include <string>

namespace testsupport {

class CDataOnTestDatabase {
public:
    CDataOnTestDatabase() = default;
    ~CDataOnTestDatabase();
    CDataOnTestDatabase(const CDataOnTestDatabase&) = delete;
    CDataOnTestDatabase& operator=(const CDataOnTestDatabase&) = delete;

    // Moves into the folder and opens the data access on db; false with
    // Error(): what failed, then the error log.
    bool Open(const CPgTestDatabase& db);
    const std::string& Error() const { return m_error; }

    CDataAccess& Data() { return m_data; }
    const CTempFolder& Folder() const { return m_folder; }
    // What the data layer has logged so far; "" before anything.
    std::string ErrLog() const;

private:
    bool Fail(const std::string& what);

    CTempFolder m_folder;
    std::string m_oldDir;
    CDataAccess m_data;
    std::string m_error;
};

} // namespace testsupport
