#pragma once
// The "Order/Order Activity" tab: which order and activity statuses are
// shown and their bar colours, the four bar symbols, the queue's sort field
// for orders and activities, and the text of order and activity bars.
#include "dialogs/settings_page.h"

#include <array>
#include <string>
#include <vector>

class CIconComboBox;
class CSettingsGrid;
class ISettingsEditorHost;
class QCheckBox;
class QComboBox;
class QPushButton;

class CPageOrder : public CSettingsPage {
    Q_OBJECT
public:
    // The order of the values.
    enum Value {
        kVfro, kVplo, kVrlo, kVcao, kVcmo, kVcoo, kVclo,
        kCfro, kCplo, kCrlo, kCcao, kCcmo, kCcoo, kCclo,
        kSybl, kSyem, kSyap, kSyaa,
        kDsuo, kDsua, kObdc, kAbdc,
        kValues
    };
    static constexpr int kFirstSymbolIcon = 184;

    explicit CPageOrder(QWidget* parent);

    void SetController(ISettingsEditorHost* host) { m_pHost = host; }
    // The twenty-two values; the last four are the decimal values of the
    // stored texts.
    void SetData(const std::array<int, kValues>& values);
    void GetData(std::array<int, 18>& values, std::string& dsuo, std::string& dsua, std::string& obdc,
                 std::string& abdc) const;

    void DoDataExchange(bool saveAndValidate) override;

    void OnColourButton();  // 1128

    // The texts of the queue's sort fields as the lists offer them.
    static std::vector<int> OrderFieldIds(int erpVersion);
    static std::vector<int> ActivityFieldIds();

protected:
    void OnInitDialog() override;

private:
    void OnCheck(int row);
    void OnSelect(int value, int index);
    void FillSorted(QComboBox* box, const std::vector<int>& ids);

    std::array<int, kValues> m_values{};
    ISettingsEditorHost* m_pHost = nullptr;
    CSettingsGrid* m_statusGrid = nullptr;                 // 1104
    CSettingsGrid* m_symbolGrid = nullptr;                 // 1107
    std::array<QCheckBox*, 8> m_checks{};                  // rows 1 to 7: 1122 to 1127, 1133
    std::array<CIconComboBox*, 4> m_symbols{};             // 1151, 1142, 1152, 1254
    QComboBox* m_orderSort = nullptr;                      // 1251
    QComboBox* m_activitySort = nullptr;                   // 1252
    QComboBox* m_orderBarText = nullptr;                   // 1253
    QComboBox* m_activityBarText = nullptr;                // 1263
    QPushButton* m_colourButton = nullptr;                 // 1128
};
