#pragma once
// The "Selection" tab: which service centres, service areas, skills and
// availability types a setting code selects, and whether engineers need all
// the selected skills or any of them. A selection is kept as its selection
// text: "^" before each chosen code, in list order.
#include "dialogs/settings_page.h"

#include <string>
#include <vector>

class ISettingsEditorHost;
class QLabel;
class QListWidget;
class QRadioButton;
struct CReferenceEntry;

class CPageSelection : public CSettingsPage {
    Q_OBJECT
public:
    explicit CPageSelection(QWidget* parent);

    void SetDocument(ISettingsEditorHost* host) { m_pHost = host; }

    void GetServiceCenterSelection(std::string& text) const;
    void GetServiceAreaSelection(std::string& text) const;
    void GetSkillSelection(std::string& text) const;
    void GetAvailabilitySelection(std::string& text) const;

    void DoDataExchange(bool saveAndValidate) override;
    void OnOK() override { DoDataExchange(true); }

    // The codes a selection text names, trailing blanks cut.
    static std::vector<std::string> Tokens(const std::string& selection);
    // The code of a list entry "[code] - description".
    static std::string EntryCode(const QString& entry);

    // Read and written by the settings editor.
    unsigned char m_bAllSkills = 1;
    int m_bWindowCreated = 0;
    std::string m_strSkills;          // skse
    std::string m_strServiceAreas;    // sase
    std::string m_strServiceCenters;  // scse
    std::string m_strAvailabilities;  // avse

protected:
    void OnInitDialog() override;

private:
    enum List { kCenters, kAreas, kSkills, kAvailability };
    void Fill(List list, const std::vector<CReferenceEntry>& entries, int labelId, bool emptyFirst);
    void CheckFrom(List list, const std::string& selection);
    std::string Build(List list) const;
    std::string& Selection(List list);

    ISettingsEditorHost* m_pHost = nullptr;
    QLabel* m_labels[4] = {};        // 1101, 1102, 1103, 1275
    QListWidget* m_lists[4] = {};    // 1098, 1099, 1100, 1104
    QRadioButton* m_allSkills = nullptr;  // 1323
    QRadioButton* m_anySkill = nullptr;   // 1324
};
