#pragma once
// The one planning item that Cut, Copy and Paste carry between the board,
// the queue and other running instances: its keys, planned start and finish,
// the engineer it was taken from, and where and how it was taken. It crosses
// processes as a fixed byte layout (ReadClipboardRecord /
// WriteClipboardRecord); any program on the display can offer bytes under
// the record's formats, so the reader checks everything it takes.
#include <cstddef>
#include <string>
#include <string_view>

class CByteArchive;

class CClipboardRecord {
public:
    // Runs the 18 fields in their wire order: a storing archive writes them,
    // a loading one reads them into the members (see CByteArchive for what
    // a short block does).
    void Serialize(CByteArchive& ar);

    int m_nPlanStatus = 0;          // stat of a planned activity
    int m_nPlanSequence = 0;        // aseq of a planned activity
    std::string m_strActivityCode;  // crac of a planned activity
    std::string m_strObjectSequence;
    std::string m_strObject;
    std::string m_strConfiguration;
    int m_nActivityLine = 0;
    std::string m_strOrder;
    double m_dtStart = 0;   // days since 1899-12-30, time of day as the fraction
    double m_dtFinish = 0;
    std::string m_strEngineer;       // engineer of the board row the item came from
    std::string m_strOrderEngineer;  // engineer of the order header
    int m_nViewType = 0;    // the view type the record was made in
    int m_nSourcePane = 0;  // kFromBoard or kFromQueue
    int m_nCut = 0;         // 1 made by Cut, 0 by Copy
    int m_nOrderStatus = 0;
    int m_nActivityStatus = 0;
    int m_nAssignmentLine = 0;

    static constexpr int kFromBoard = 0;
    static constexpr int kFromQueue = 1;

    bool operator==(const CClipboardRecord&) const = default;
};

// Why a block was not taken as a record.
enum class EClipboardReadError {
    kNone,
    kShort,                 // the block ends inside a fixed-size field
    kStringPastEnd,         // a string runs past the end of the block
    kStringTooLong,         // a string's length is above the reader's cap
    kViewTypeOutOfRange,    // not one of the seven view types
    kSourcePaneOutOfRange,  // neither board nor queue
    kCutFlagOutOfRange,     // neither 0 nor 1
    kDateNotFinite,         // start or finish is NaN or infinite
    kDateOutOfRange,        // start or finish outside years 100 to 9999
    kFinishBeforeStart,     // both set, and the finish earlier than the start
};

struct CClipboardReadResult {
    EClipboardReadError error = EClipboardReadError::kNone;
    size_t used = 0;  // bytes the record took; bytes behind them are ignored
    bool Ok() const { return error == EClipboardReadError::kNone; }
};

// The record's bytes.
std::string WriteClipboardRecord(const CClipboardRecord& record);
// Reads a record from the front of block. On failure out is left as it was.
CClipboardReadResult ReadClipboardRecord(std::string_view block, CClipboardRecord& out);
// A short English text of a read error, for logs.
const char* ClipboardReadErrorText(EClipboardReadError error);
// The errors of a block that is a whole record whose times cannot be: the
// planner is told of these, where another program's bytes are left alone.
bool IsImpossibleTimes(EClipboardReadError error);
