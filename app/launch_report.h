#pragma once
// What the launch benchmark (bench/launch_bench.cpp) reads from a child
// instance it starts: with SKEDRA_LAUNCH_REPORT naming a file, the program
// writes there every statement it sends until its first view is filled and
// shown, then the moment of that (steady clock) and its resident memory,
// then scrolls its board page by page, writes the slowest and the median
// step and ends. Without the variable nothing of this exists.
#include <cstdio>
#include <memory>
#include <string>

class CDataAccess;
class QWidget;

class CLaunchReport {
public:
    // The report the environment asks for, or none.
    static std::unique_ptr<CLaunchReport> FromEnvironment();
    ~CLaunchReport();
    CLaunchReport(const CLaunchReport&) = delete;
    CLaunchReport& operator=(const CLaunchReport&) = delete;

    // Records every statement the data access sends until Filled.
    void Watch(CDataAccess& data);
    // The first view is filled: the moment and memory, then the scroll steps
    // over the frame's board; the application is asked to end.
    void Filled(QWidget& frame);

private:
    explicit CLaunchReport(std::FILE* file) : m_file(file) {}
    void ScrollSteps(QWidget& frame);

    std::FILE* m_file;
    CDataAccess* m_data = nullptr;
};
