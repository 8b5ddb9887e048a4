#pragma once
// One fresh database per test, cloned from the harness's template database
// and dropped again when the object goes.
#include <string>

namespace testsupport {

// The sessions of clients on the current database, to be counted after
// "SELECT count(*)": the server's own workers are left out, since the
// autovacuum launcher sends one to every database now and then.
inline constexpr const char* kClientSessions =
    " FROM pg_stat_activity WHERE datname = current_database() AND backend_type = 'client backend'";

class CPgTestDatabase {
public:
    CPgTestDatabase();
    ~CPgTestDatabase();
    CPgTestDatabase(const CPgTestDatabase&) = delete;
    CPgTestDatabase& operator=(const CPgTestDatabase&) = delete;

    bool IsReady() const { return m_ready; }
    const std::string& Error() const { return m_error; }
    const std::string& Name() const { return m_name; }
    // "dsn=...;uid=...;pwd=...;" in the form the system's login builds,
    // with the database of this test appended.
    std::string ConnectionString() const;
    static std::string Dsn();
    // The cluster's own "postgres" database, for what a test does to its
    // database from outside.
    static std::string AdminConnectionString();
    // The server takes new sessions on this database, or refuses them
    // (those open stay); false, with the server's reason, when not done.
    bool AllowConnections(bool allow, std::string& error) const;

private:
    std::string m_name;
    std::string m_error;
    bool m_ready = false;
};

} // namespace testsupport
