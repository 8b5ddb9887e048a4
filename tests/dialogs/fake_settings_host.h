#pragma once
// A settings host over an in-memory table of stored settings records, with
// switches for a failing read or write.
#include "dialogs/settings_editor_host.h"

#include <map>
#include <string>
#include <vector>

class CFakeSettingsHost : public ISettingsEditorHost {
public:
    CUserSettings& CurrentSettings() override { return current; }
    CUserSettingsList& SettingsList() override { return list; }
    void LoadSettingIds() override;
    std::vector<std::string> SettingIds() const override { return ids; }
    bool LoadSettingCodeDetails(const std::string& code, CUserSettings& settings) override;
    bool UpdateSettings(const CUserSettings& settings) override;
    int ErpVersion() const override { return erpVersion; }
    std::vector<CReferenceEntry> ServiceCenters() const override { return centers; }
    std::vector<CReferenceEntry> ServiceAreas() const override { return areas; }
    std::vector<CReferenceEntry> Skills() const override { return skills; }
    std::vector<CReferenceEntry> AvailabilityTypes() const override { return availability; }
    std::vector<CReferenceEntry> ServiceTypes() const override { return serviceTypes; }
    std::vector<double> TimeScaleThresholds() const override { return thresholds; }
    bool EditErpConfiguration(const std::string& path) override;

    // Stores the record under its code and lists the code; the first one
    // stored is also the document's current settings.
    void Store(const CUserSettings& settings);

    std::map<std::string, CUserSettings> stored;
    std::vector<std::string> ids;
    CUserSettings current;
    CUserSettingsList list;
    int erpVersion = 5;
    bool failRead = false;
    bool failWrite = false;
    int writes = 0;
    int idLoads = 0;
    std::vector<std::string> edited;  // paths given to the configuration editor
    std::vector<CReferenceEntry> centers, areas, skills, availability, serviceTypes;
    std::vector<double> thresholds;
};
