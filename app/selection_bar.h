#pragma once
// CSelectionBar: the upper bar of the main window. It shows and edits which
// service centres, areas and skills the views load and, in the object
// views, whose configuration's objects the board shows. Ticks go into the
// document's settings at once; they take effect at the next view load.
#include "records/view_type.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class CCheckComboBox;
class CSkedraDoc;
class QComboBox;
class QLabel;

class CSelectionBar : public QWidget {
    Q_OBJECT
public:
    explicit CSelectionBar(QWidget* parent = nullptr);

    void SetupOrdersByEngineer();
    void SetupOrdersByConfiguration();
    void SetupActivitiesByEngineer();
    void SetupActivitiesByObjects();
    void SetupPlannedByConfiguration();
    void SetupPlannedByObjects();
    void SetupActivitiesByOrder();

    void CheckServiceCenters();
    void CheckServiceAreas();
    void CheckSkills();
    void SelectConfiguration();

    void OnCloseupCenters();
    void OnCloseupAreas();
    void OnCloseupSkills();
    void OnCloseupConfiguration();
    void OnKillfocusCenters();
    void OnKillfocusAreas();
    void OnKillfocusConfiguration();

    QComboBox* m_comboConfiguration;
    CCheckComboBox* m_comboSkills;
    CCheckComboBox* m_comboAreas;
    CCheckComboBox* m_comboCenters;
    QString m_strCenterLabel, m_strAreaLabel, m_strThirdLabel;
    CSkedraDoc* m_pDoc = nullptr;
    int m_nViewType = kOrdersByEngineer;
    int m_bFilled = 0;
    // Reloads the board of an object view for the configuration just chosen.
    std::function<void(int viewType)> m_onConfigurationChosen;
    // Reads the document's configurations for the selection as the view
    // type's load reads them.
    std::function<void(int viewType)> m_reloadConfigurations;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Begin(int viewType);
    void FillServiceCenters();
    void FillServiceAreas();
    void FillSkills();
    void FillConfigurations();
    void UpdateLabels();
    std::string TickedCodes(CCheckComboBox* combo, const std::vector<std::string>& codes) const;

    QLabel* m_labelCenters;
    QLabel* m_labelAreas;
    QLabel* m_labelThird;
    std::vector<std::string> m_centerCodes, m_areaCodes, m_skillCodes;
};
