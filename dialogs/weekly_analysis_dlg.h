#pragma once
// "Weekly Analysis": the available hours per engineer and availability type
// week by week, the required work and travel of orders and planned
// activities per week, their totals and the gap between capacity and
// requirement. Copy (and Ctrl+C) puts the list, or its totals block, on the
// clipboard as tab-separated text.
#include "records/erp_lines.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QPushButton;
class CReportList;

class CWeeklyAnalysisDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWeeklyAnalysisDlg(QWidget* parent = nullptr);

    // weeks: the week numbers separated by chr(1) or chr(2); the four
    // per-week texts: numbers each followed by chr(1).
    void SetWeeks(const std::string& weeks) { m_strWeeks = weeks; }
    void SetPerWeek(const std::string& orderWork, const std::string& plannedWork, const std::string& orderTravel,
                    const std::string& plannedTravel);
    void SetRows(const CCapacityRowList& rows) { m_rows = rows; }
    void SetTotalsOnly(int totalsOnly) { m_bTotalsOnly = totalsOnly; }
    void OnCopy();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void FillList();

    int m_bWeekColumns = 0;
    int m_bTotalsOnly = 0;
    std::string m_strPlannedTravelPerWeek;
    std::string m_strOrderTravelPerWeek;
    std::string m_strPlannedWorkPerWeek;
    std::string m_strOrderWorkPerWeek;
    std::string m_strWeeks;
    CCapacityRowList m_rows;
    bool m_bInitialised = false;
    QCheckBox* m_totalsOnly = nullptr;  // 1305
    QPushButton* m_copy = nullptr;      // 1306
    CReportList* m_list = nullptr;      // 1261
    QPushButton* m_close = nullptr;     // 1307
};
