#pragma once
// The "Planned Activity/Assignment Times" tab: which planned-activity states
// are shown and their bar colours, and the colours of five assignment times.
#include "dialogs/settings_page.h"

#include <array>

class CSettingsGrid;
class QCheckBox;
class QPushButton;

class CPagePlan : public CSettingsPage {
    Q_OBJECT
public:
    // The order of the values.
    enum Value {
        kVcmp, kVrlp, kVtrp, kVfip, kVfrp,
        kCcmp, kCrlp, kCtrp, kCflp, kCfrp,
        kCrtm, kCjtm, kCctm, kCdtm, kCatm,
        kValues
    };

    explicit CPagePlan(QWidget* parent);

    void SetData(int vcmp, int vrlp, int vtrp, int vfip, int vfrp, int ccmp, int crlp, int ctrp, int cflp, int cfrp,
                 int crtm, int cjtm, int cctm, int cdtm, int catm);
    void GetData(int& vcmp, int& vrlp, int& vtrp, int& vfip, int& vfrp, int& ccmp, int& crlp, int& ctrp, int& cflp,
                 int& cfrp, int& crtm, int& cjtm, int& cctm, int& cdtm, int& catm) const;

    void DoDataExchange(bool saveAndValidate) override;

    void OnStatusColourButton();  // 1139
    void OnTimesColourButton();   // 1140

protected:
    void OnInitDialog() override;

private:
    void OnCheck(int statusRow);

    std::array<int, kValues> m_values{};
    CSettingsGrid* m_statusGrid = nullptr;          // 1104
    CSettingsGrid* m_timesGrid = nullptr;           // 1107
    std::array<QCheckBox*, 6> m_checks{};           // rows 1 to 5: 1134 to 1138
    QPushButton* m_statusButton = nullptr;          // 1139
    QPushButton* m_timesButton = nullptr;           // 1140
};
