#pragma once
// The sessions that read ahead for the document's, kept open from one view
// load to the next: opening one costs about as much as reading a small
// board, and a read-ahead that has to connect first starts late. The first
// ones open in the background at the end of the session start, while the
// main window is made.
// A session serves one reader at a time: it is taken, used on the reader's
// own thread, and given back (observer cleared) once the reader is done.
// On PostgreSQL its answers come from the server in portions, not whole.
#include "data/data_access.h"

#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

class CReadingSessions {
public:
    CReadingSessions() = default;
    // Waits for the sessions still opening.
    ~CReadingSessions();
    CReadingSessions(const CReadingSessions&) = delete;
    CReadingSessions& operator=(const CReadingSessions&) = delete;

    // Opens count more sessions like data's, each on a thread of its own.
    void OpenAhead(const CDataAccess& data, std::size_t count);

    // A session for one reader, to be had on the reader's thread.
    class CLease {
    public:
        // The session, open, with the command timeout of the document's
        // session when the lease was made; null when it will not open (the
        // reason is logged).
        std::unique_ptr<CDataAccess> Open();

    private:
        friend class CReadingSessions;
        std::future<std::unique_ptr<CDataAccess>> m_kept;  // invalid: a new one is opened
        std::unique_ptr<CDataAccess> m_fresh;
        int m_timeout = 0;
    };
    // A kept session (perhaps still opening), else a new one like data's
    // that the lease opens. On data's thread.
    CLease Take(const CDataAccess& data);
    // A session a reader is done with, kept for the next; null is ignored.
    void Give(std::unique_ptr<CDataAccess> session);

private:
    std::mutex m_mutex;
    std::vector<std::future<std::unique_ptr<CDataAccess>>> m_kept;
};
