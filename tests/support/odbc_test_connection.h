#pragma once
// A bare ODBC connection for test set-up and checks, independent of the
// system's own database layer so that a test can verify what it wrote.
#include <string>
#include <vector>

namespace testsupport {

class COdbcTestConnection {
public:
    explicit COdbcTestConnection(const std::string& connectionString);
    ~COdbcTestConnection();
    COdbcTestConnection(const COdbcTestConnection&) = delete;
    COdbcTestConnection& operator=(const COdbcTestConnection&) = delete;

    bool IsOpen() const { return m_dbc != nullptr; }
    // The error of the last call; empty when it succeeded.
    const std::string& LastError() const { return m_lastError; }

    // Runs a statement; false with LastError() on failure.
    bool Exec(const std::string& sql);
    // Runs a query and returns every row as texts; a NULL column reads "<NULL>".
    std::vector<std::vector<std::string>> Query(const std::string& sql);
    // First column of the first row, or "" when there is none.
    std::string Scalar(const std::string& sql);

private:
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    std::string m_lastError;
};

} // namespace testsupport
