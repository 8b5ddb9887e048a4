#pragma once
// A load or a refresh that could not read what it asked for says so: the
// board and the queue would otherwise show less than there is (an empty
// board after a lost database) as if it were all there is. Nested watches
// (Reload All Data runs a view load) tell once, for the outermost.
#include <cstdint>
#include <functional>

class CDataAccess;

class CReadFailureWatch {
public:
    // tell runs at the end of the outermost watch when an error was logged
    // meanwhile.
    CReadFailureWatch(const CDataAccess& data, std::function<void()> tell);
    ~CReadFailureWatch();
    CReadFailureWatch(const CReadFailureWatch&) = delete;
    CReadFailureWatch& operator=(const CReadFailureWatch&) = delete;

    // Whether an error was logged since this watch began.
    bool Failed() const;

private:
    const CDataAccess& m_data;
    std::function<void()> m_tell;
    std::uint64_t m_start;
    bool m_outermost;
};
