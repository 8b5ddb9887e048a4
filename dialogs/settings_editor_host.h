#pragma once
// What the settings sheet and its pages need of the session document: the
// settings in use and the list they are kept in, the stored records of the
// setting codes, the reference lists the selection and colour pages offer,
// and the ERP client configuration editor. The application implements it
// over CSkedraDoc; tests give their own.
#include "records/user_settings.h"

#include <string>
#include <vector>

// One entry of a reference list: its code as loaded (blanks kept) and its
// description.
struct CReferenceEntry {
    std::string code;
    std::string description;
};

class ISettingsEditorHost {
public:
    virtual ~ISettingsEditorHost() = default;

    // The document's current settings, changed in place by OK and Apply.
    virtual CUserSettings& CurrentSettings() = 0;
    // The document's list of settings records.
    virtual CUserSettingsList& SettingsList() = 0;

    // Reloads the setting codes from the database (and empties the list of
    // settings records); SettingIds gives them in the order read.
    virtual void LoadSettingIds() = 0;
    virtual std::vector<std::string> SettingIds() const = 0;
    // The stored record of code into settings; without a stored row the
    // record is left as it was. False after a database error.
    virtual bool LoadSettingCodeDetails(const std::string& code, CUserSettings& settings) = 0;
    // Writes the record to the three settings tables; false when the
    // database refused it or no stored row has its code.
    virtual bool UpdateSettings(const CUserSettings& settings) = 0;

    // The ERP back-end version read at start-up (5 or 6).
    virtual int ErpVersion() const = 0;

    virtual std::vector<CReferenceEntry> ServiceCenters() const = 0;
    virtual std::vector<CReferenceEntry> ServiceAreas() const = 0;
    virtual std::vector<CReferenceEntry> Skills() const = 0;
    virtual std::vector<CReferenceEntry> AvailabilityTypes() const = 0;
    virtual std::vector<CReferenceEntry> ServiceTypes() const = 0;
    // The thresholds of the priority time scale, in list order.
    virtual std::vector<double> TimeScaleThresholds() const = 0;

    // Loads the ERP client configuration file, lets the planner edit it and
    // saves it back to the same path; false when any step failed or the
    // planner cancelled.
    virtual bool EditErpConfiguration(const std::string& path) = 0;
};
