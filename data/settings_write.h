#pragma once
// The setting codes' writes (tsvrq001, tsvrq002 and tsvrq003): a code added,
// its settings or only its tooltip fields written, a code deleted. Only the
// settings editors and the start-up's new code ask for these; the reads of a
// code are CDataAccess's (LoadSettingCodeList, LoadSettingCodeDetails). Each
// runs on the data access it is given, logs its own error there and returns
// false when nothing was stored.
#include "records/user_settings.h"

#include <string>
#include <vector>

class CDataAccess;

class CSettingCodeWrites {
public:
    explicit CSettingCodeWrites(CDataAccess& data) : m_data(data) {}

    // The code's three rows, or none.
    bool Insert(CUserSettings settings);
    // Every column of the code's three rows; false when the code is gone.
    bool Update(CUserSettings settings);
    bool UpdateToolTipFields(CUserSettings settings);
    bool Delete(std::string seco);
    bool DeleteSettingCode(CUserSettings settings);

    // The three INSERT texts of Insert and the three UPDATE texts of Update, as they are run.
    std::vector<std::string> InsertStatements(const CUserSettings& settings) const;
    std::vector<std::string> UpdateStatements(const CUserSettings& settings) const;

private:
    CDataAccess& m_data;
};
