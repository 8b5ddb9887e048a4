#pragma once
// A CDataAccess opened on a fresh test database in the SQL Server dialect,
// with the current directory moved to a private folder so that "errlog.txt"
// is the test's own.
#include "data/data_access.h"
#include "support/data_on_test_db.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

class DataFixture : public ::testing::Test {
protected:
    testsupport::CPgTestDatabase db;
    testsupport::CDataOnTestDatabase m_dataOnDb;
    CDataAccess& da = m_dataOnDb.Data();
    const std::string& m_dir = m_dataOnDb.Folder().Path();

    void SetUp() override { ASSERT_TRUE(m_dataOnDb.Open(db)) << m_dataOnDb.Error(); }

    std::string ErrLog() const { return m_dataOnDb.ErrLog(); }

    testsupport::COdbcTestConnection Check() { return testsupport::COdbcTestConnection(db.ConnectionString()); }
};
