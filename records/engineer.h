#pragma once
// A service engineer (a tsmdm140 row plus the calendar of the engineer's
// service centre): one board row in the engineer views.
#include "records/binding.h"
#include "records/value_list.h"

#include <string>
#include <string_view>

// The engineer number that stands for no engineer: six blanks, the width of
// the field. The ERP takes it as the old engineer of work that had none.
inline constexpr std::string_view kNoEngineer = "      ";

class CEngineerBinding;

struct CEngineerRecord {
    std::string emno;  // the key
    std::string dsca;  // name
    std::string column3;
    std::string csar;
    std::string cwoc;
    double column7 = 0.0;
    std::string ccal;            // the engineer's own calendar
    std::string centreCalendar;  // the calendar of the engineer's service centre

    bool operator==(const CEngineerRecord& other) const { return emno == other.emno; }
    void FromBinding(const CEngineerBinding& row);
};

// tsmdm140.* followed by tsmdm100.ccal.
class CEngineerBinding : public CRecordBinding {
public:
    CEngineerBinding();
};

struct EngineerKey {
    const std::string& operator()(const CEngineerRecord& e) const { return e.emno; }
};

class CEngineerList : public CKeyedList<CEngineerRecord, EngineerKey> {
public:
    // The first engineer with the argument's emno (exact), copied into it.
    bool Find(CEngineerRecord& engineer);
    // Appends to out (not emptied first) every engineer whose own calendar,
    // trailing blanks cut, is the code (trailing blanks cut); an empty code
    // takes the engineers without an own calendar. Walks with the cursor.
    // Always false.
    bool CopyByCalendar(std::string calendar, CEngineerList& out);
};
