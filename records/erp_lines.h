#pragma once
// Lines of ERP result texts: assignment lines and capacity figures.
#include "records/value_list.h"

#include <string>

// One tssoc206 assignment line as the ERP reports it.
struct CAssignmentRecord {
    std::string orno;
    int asln = 0;
    int acln = 0;
    std::string emno;
    // Tokens orno, asln, emno, acln; a blank line changes nothing.
    void FromErpLine(std::string line);
};

// One capacity or overtime figure; the dialogs fill what the ERP line does not.
struct CCapacityRow {
    std::string weeklyCapacity;
    std::string emno;
    std::string engineerName;
    std::string ract;  // availability type code
    double hours = 0.0;  // for the overtime list: the total overtime
    // The overtime list's spent normal time and spent overtime, kept whole.
    double spentNormal = 0.0;
    double spentOvertime = 0.0;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    int value4 = 0;
    // Tokens: availability type code, hours; an empty line changes nothing.
    void FromErpLine(std::string line);
};

class CAssignmentList : public CValueList<CAssignmentRecord> {};

class CCapacityRowList : public CValueList<CCapacityRow> {
public:
    CCapacityRowList() = default;
    CCapacityRowList(const CCapacityRowList& other) = default;
    CCapacityRowList& operator=(const CCapacityRowList& other) = default;
    // Empties this list and copies every row of other, walking it with its cursor.
    void Copy(CCapacityRowList& other);
};
