#pragma once
// "Capacity Details by Engineer and Availability Type": the available hours
// the capacity calculator found, one line per engineer and one column per
// availability type, with the totals line at the top. Copy (and Ctrl+C)
// puts the list on the clipboard as tab-separated text.
#include "records/erp_lines.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class CReportList;

class CCapacityDetailsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCapacityDetailsDlg(QWidget* parent = nullptr);

    // Replaces the rows shown by a copy of rows.
    void SetRows(const CCapacityRowList& rows);
    void OnCopy();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void FillList();

    int m_bTotalsOnly = 0;
    CCapacityRowList m_rows;
    bool m_bInitialised = false;
    QCheckBox* m_totalsOnly = nullptr;  // 1305
    QPushButton* m_copy = nullptr;      // 1304
    CReportList* m_list = nullptr;      // 1233
    QPushButton* m_close = nullptr;     // 1
};
