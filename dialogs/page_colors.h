#pragma once
// The "Colors" tab: a colour per priority time-scale bucket, per service
// type and per availability type, kept as three keyed colour lists
// (chr(1) key chr(2) colour ... chr(1)).
#include "dialogs/settings_page.h"

#include <string>

class ISettingsEditorHost;
class QComboBox;
class QPushButton;
class CColourSwatch;

class CPagePriorityServiceType : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kWhite = 0xFFFFFF;

    explicit CPagePriorityServiceType(QWidget* parent);

    void SetDocument(ISettingsEditorHost* host) { m_pHost = host; }
    void DoDataExchange(bool saveAndValidate) override;

    // The colour of key in a keyed colour list; white when it has none.
    static int ColourOfKey(const std::string& list, const std::string& key);
    // Sets key's colour in the list, adding the entry when it is missing.
    static void StoreColour(std::string& list, const std::string& key, int colour);
    // Key of a priority threshold: two decimals of the single-precision value.
    static std::string PriorityKey(double threshold);

    void OnChangePriorityColour();     // 1139
    void OnChangeServiceTypeColour();  // 1140
    void OnChangeAvailabilityColour(); // 1170

    int PriorityColour() const { return m_nPriorityColour; }
    int ServiceTypeColour() const { return m_nServiceTypeColour; }
    int AvailabilityColour() const { return m_nAvailabilityColour; }

    // Set and read by the settings editor.
    std::string m_strServiceTypes;   // csrp
    std::string m_strPriorities;     // cpts
    std::string m_strAvailabilities; // cavb

protected:
    void OnInitDialog() override;

private:
    enum List { kPriority, kServiceType, kAvailability };
    std::string KeyOf(List list) const;
    void ShowColour(List list);
    void ChangeColour(List list);
    std::string& ListString(List list);
    int& SwatchColour(List list);

    ISettingsEditorHost* m_pHost = nullptr;
    int m_nAvailabilityColour = kWhite;
    int m_nServiceTypeColour = kWhite;
    int m_nPriorityColour = kWhite;
    QComboBox* m_combos[3] = {};        // 1312, 1313, 1314
    CColourSwatch* m_swatches[3] = {};  // 1315, 1316, 1317
    QPushButton* m_buttons[3] = {};     // 1139, 1140, 1170
};
