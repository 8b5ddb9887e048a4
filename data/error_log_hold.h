#pragma once
// Work that tries again and again while the database refuses (the catch-up
// with the ERP, every few seconds) would fill the error log with the same
// entries. While a CErrorLogHold lives, the data access's entries of this
// thread are kept in it instead of written; the caller writes them once for
// a run of failures of one cause. Another thread's entries (a job on a
// worker) are written as ever.
#include <string>
#include <vector>

class CDataAccess;

class CErrorLogHold {
public:
    explicit CErrorLogHold(CDataAccess& data);
    ~CErrorLogHold();
    CErrorLogHold(const CErrorLogHold&) = delete;
    CErrorLogHold& operator=(const CErrorLogHold&) = delete;

    // The entries kept, each as the method's name and the error's text,
    // without the time: two tries that failed alike keep the same texts.
    const std::vector<std::string>& Entries() const { return m_entries; }
    // Writes the entries kept to the log, with the time now.
    void Write();

private:
    friend class CDataAccess;
    CDataAccess& m_data;
    CErrorLogHold* m_outer = nullptr;
    std::vector<std::string> m_entries;
};
