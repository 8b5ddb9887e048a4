#pragma once
// The "Refresh" tab: automatic refresh, flashing and its minute thresholds,
// and five background colours of the board, in one two-column grid.
#include "dialogs/settings_page.h"

#include <array>

class CNumericEdit;
class CSettingsGrid;
class QCheckBox;
class QPushButton;

class CPageFlashingBackGround : public CSettingsPage {
    Q_OBJECT
public:
    // Grid rows, which are also the order of the values.
    enum Row { kAurf, kRein, kFlyn, kFlin, kFtna, kFonr, kFonc, kFint, kBcna, kBcrs, kBcrv, kBctv, kBcsa, kRows };

    explicit CPageFlashingBackGround(QWidget* parent);

    void SetData(int aurf, int rein, int flyn, int flin, int ftna, int fonr, int fonc, int fint, int bcna, int bcrs,
                 int bcrv, int bctv, int bcsa);
    void GetData(int& aurf, int& rein, int& flyn, int& flin, int& ftna, int& fonr, int& fonc, int& fint, int& bcna,
                 int& bcrs, int& bcrv, int& bctv, int& bcsa) const;

    void DoDataExchange(bool saveAndValidate) override;
    void OnOK() override { DoDataExchange(true); }

    void OnColourButton();  // 1139

protected:
    void OnInitDialog() override;

private:
    void OnCheck(int row);
    void OnKillFocusEdit(int row);

    std::array<int, kRows> m_values{};
    CSettingsGrid* m_grid = nullptr;            // 1104
    QCheckBox* m_refresh = nullptr;             // 1134
    QCheckBox* m_flash = nullptr;               // 1135
    std::array<CNumericEdit*, kRows> m_edits{}; // 1143, 1144, 1166, 1167, 1168, 1264 in their rows
    QPushButton* m_colourButton = nullptr;      // 1139
};
