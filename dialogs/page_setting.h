#pragma once
// The "General" tab: which setting code is edited, its description, the ERP
// version entry and client configuration file, the planning period (fixed
// or relative to today), the Today timescale's times, the start view and
// timescale, the queue's sort order, the bar colour procedure, the grid
// interval and the scheduling-assistant paths. Picking another code gives
// every page of the sheet that code's stored values.
#include "dialogs/settings_page.h"
#include "records/datetime.h"

#include <string>

class CSheetMain;
class ISettingsEditorHost;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

struct CGeneralValues {
    std::string code;
    std::string description;
    int version = 0;
    CDateTime startDate;
    CDateTime endDate;
    CDateTime todayStart;
    CDateTime todayEnd;
    int useTodayTimes = 0;
    std::string configurationPath;
    int view = 0;
    int timescale = 0;
    int sortOrder = 0;
    int colourProcedure = 0;
    int gridInterval = 0;
    int planningHorizon = 0;
    std::string wizardPath;
    std::string engineMachine;
};

class CPageSetting : public CSettingsPage {
    Q_OBJECT
public:
    explicit CPageSetting(CSheetMain& sheet);

    void SetDocument(ISettingsEditorHost* host) { m_pHost = host; }
    // The code becomes both the initial and the current code.
    void SetData(const CGeneralValues& values);
    void GetData(CGeneralValues& values) const;
    void GetSettingId(std::string& code) const { code = m_strCode; }

    void DoDataExchange(bool saveAndValidate) override;
    // Takes the pending edits and works out the days back and forward.
    void OnOK() override;
    // Days back (rlst) and forward (rlen) of the period from now, truncated
    // toward zero.
    void ComputeDays(const CDateTime& now);

    void OnSelchangeSettingId();   // 1095
    void OnKillfocusSettingId();   // 1095
    void OnCloseupEndDate();       // 1118
    void OnConfigurationFile();    // 1250

    int m_nDaysForward = 0;  // rlen
    int m_nDaysBack = 0;     // rlst

    static CDateTime LocalNow();

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSettingIds();
    // Selects the first id that begins with code, case aside.
    void SelectCode(const std::string& code);
    void OnEditChanged(QLineEdit* edit, std::string& value);

    CSheetMain& m_sheet;
    ISettingsEditorHost* m_pHost = nullptr;
    std::string m_strInitialCode;
    std::string m_strCode;
    CGeneralValues m_values;

    QLabel* m_idLabel = nullptr;            // 1093
    QComboBox* m_settingId = nullptr;       // 1095
    QLineEdit* m_description = nullptr;     // 1319
    QLineEdit* m_configuration = nullptr;   // 1121
    QPushButton* m_browse = nullptr;        // 1250
    QComboBox* m_version = nullptr;         // 1110
    QDateTimeEdit* m_startDate = nullptr;   // 1112
    QDateTimeEdit* m_endDate = nullptr;     // 1118
    QDateTimeEdit* m_todayStart = nullptr;  // 1120
    QDateTimeEdit* m_todayEnd = nullptr;    // 1119
    QComboBox* m_horizon = nullptr;         // 1303
    QCheckBox* m_useTimes = nullptr;        // 1320
    QComboBox* m_view = nullptr;            // 1116
    QComboBox* m_timescale = nullptr;       // 1117
    QComboBox* m_sortOrder = nullptr;       // 1114
    QComboBox* m_colourProcedure = nullptr; // 1255
    QComboBox* m_grid = nullptr;            // 1302
    QLineEdit* m_wizardPath = nullptr;      // 1122
    QLineEdit* m_engineMachine = nullptr;   // 1124
};
