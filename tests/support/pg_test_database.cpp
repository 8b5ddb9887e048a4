#include "support/pg_test_database.h"
#include "support/odbc_test_connection.h"
#include "support/test_time.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {
std::atomic<int> g_counter{0};

// From version 15 the server by default writes every page of a clone to
// its log; copying the files instead took a third of the time, once for
// every test that has a database. Asked once: a run has one cluster.
bool ClonesByFileCopy(COdbcTestConnection& admin)
{
    static const bool fileCopy = std::atoi(admin.Scalar("SHOW server_version_num").c_str()) >= 150000;
    return fileCopy;
}
} // namespace

std::string CPgTestDatabase::AdminConnectionString()
{
    return "dsn=" + Dsn() + ";uid=skedra;pwd=skedra;database=postgres;";
}

bool CPgTestDatabase::AllowConnections(bool allow, std::string& error) const
{
    COdbcTestConnection admin(AdminConnectionString());
    if (admin.IsOpen() &&
        admin.Exec("ALTER DATABASE \"" + m_name + "\" ALLOW_CONNECTIONS " + (allow ? "true" : "false")))
        return true;
    error = admin.LastError();
    return false;
}

std::string CPgTestDatabase::Dsn()
{
    const char* dsn = std::getenv("SKEDRA_TEST_DSN");
    return dsn ? dsn : "skedra_test";
}

CPgTestDatabase::CPgTestDatabase()
{
    m_name = "t_" + std::to_string(::getpid()) + "_" + std::to_string(g_counter++);
    COdbcTestConnection admin(AdminConnectionString());
    if (!admin.IsOpen()) {
        m_error = "cannot reach the test cluster: " + admin.LastError();
        return;
    }
    const std::string create = "CREATE DATABASE " + m_name + " TEMPLATE skedra_template" +
                               (ClonesByFileCopy(admin) ? " STRATEGY = FILE_COPY" : "");
    // Two clones of one template at the same moment can collide; try again briefly.
    const auto until = Deadline(std::chrono::seconds(2));
    do {
        if (admin.Exec(create)) {
            m_ready = true;
            return;
        }
        m_error = admin.LastError();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < until);
}

CPgTestDatabase::~CPgTestDatabase()
{
    if (!m_ready) return;
    COdbcTestConnection admin(AdminConnectionString());
    admin.Exec("DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
}

std::string CPgTestDatabase::ConnectionString() const
{
    return "dsn=" + Dsn() + ";uid=skedra;pwd=skedra;database=" + m_name + ";";
}

} // namespace testsupport
