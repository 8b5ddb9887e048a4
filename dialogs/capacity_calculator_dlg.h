#pragma once
// The Capacity Calculator: for a period, the capacity the ERP gives the
// engineers of the current view against the work waiting for them (orders
// and planned activities of the settings' centres, areas and skills), in
// total or week by week, with the details in two result dialogs.
//
// The ERP computes every figure. When one of its answers fails, the
// calculation stops, nothing of it is shown and the planner is told.
//
//   CCapacityDlgHost host(doc);          // app/dlg_host_capacity.h
//   CCapacityCalculatorDlg dlg(host);
//   dlg.exec();
#include "dialogs/capacity_host.h"
#include "records/datetime.h"
#include "records/erp_lines.h"

#include <QDialog>

#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class CCheckComboBox;
struct CCapacityConditions;

class CCapacityCalculatorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCapacityCalculatorDlg(ICapacityHost& host, QWidget* parent = nullptr);

    void OnCalculate();
    void CalculateWeekly();
    void OnWeeklyView();
    void OnDetails();

    // What the result dialogs are given.
    const CCapacityRowList& CapacityRows() const { return m_capacityRows; }
    const CCapacityRowList& WeeklyRows() const { return m_weeklyRows; }
    const std::string& Weeks() const { return m_strWeeks; }

private:
    void OnInitDialog();
    void OnStartChanged();
    void OnEndChanged();
    void OnSelChangeTypes();
    // False, with the planner told, when the period or a condition cannot go to the ERP.
    bool BuildConditions(CCapacityConditions& conditions);
    bool IsTypeChecked(const CCapacityRow& row) const;
    void FillTypes();
    void ClearFigures();
    void ClearWeekly();

    std::string m_strPlannedTravelPerWeek;
    std::string m_strOrderTravelPerWeek;
    // Set when the skill condition can match nothing: the required figures are 0.
    int m_nWeekGuard = 0;
    std::string m_strSkillCondition;
    std::string m_strWeeks;
    std::string m_strPlannedWorkPerWeek;
    std::string m_strOrderWorkPerWeek;
    CCapacityRowList m_weeklyRows;
    CDateTime m_end;
    CDateTime m_start;
    ICapacityHost& m_host;
    CCapacityRowList m_capacityRows;

    QLineEdit* m_totalRequired = nullptr;  // 1266
    QLineEdit* m_plannedTotal = nullptr;   // 1265
    QLineEdit* m_orderTotal = nullptr;     // 1264
    CCheckComboBox* m_types = nullptr;    // 1263
    QLineEdit* m_plannedTravel = nullptr;  // 1168
    QLineEdit* m_orderTravel = nullptr;    // 1167
    QComboBox* m_skillCondition = nullptr; // 1262
    QLabel* m_orderLabel = nullptr;        // 1235
    QLabel* m_plannedLabel = nullptr;      // 1236
    QLabel* m_availableLabel = nullptr;    // 1234
    QLineEdit* m_plannedWork = nullptr;    // 1166
    QLineEdit* m_orderWork = nullptr;      // 1144
    QLineEdit* m_available = nullptr;      // 1143
    QDateEdit* m_endDate = nullptr;        // 1229
    QDateEdit* m_startDate = nullptr;      // 1228
    QPushButton* m_calculate = nullptr;        // 1231
    QPushButton* m_calculateWeekly = nullptr;  // 1140
    QPushButton* m_weeklyView = nullptr;       // 1139
    QPushButton* m_details = nullptr;          // 1230
    QPushButton* m_close = nullptr;            // 1
};
