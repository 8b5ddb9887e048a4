#pragma once
// Overtime Info: for one calendar week, the normal time and overtime every
// engineer of the current view has spent, as the ERP computes them; Show
// lists the result in Overtime Spent Information.
//
//   CCapacityDlgHost host(doc);          // app/dlg_host_capacity.h
//   COvertimeInfoDlg dlg(host);
//   dlg.exec();
#include "dialogs/capacity_host.h"
#include "records/erp_lines.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class CReportList;

class COvertimeInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit COvertimeInfoDlg(IOvertimeHost& host, QWidget* parent = nullptr);

    void OnCalculate();
    void OnShow();

    const CCapacityRowList& ResultLines() const { return m_lines; }

private:
    void OnInitDialog();

    CCapacityRowList m_lines;
    IOvertimeHost& m_host;
    QLineEdit* m_days = nullptr;  // 1166
    QLineEdit* m_week = nullptr;  // 1144
    QLineEdit* m_year = nullptr;  // 1143
    QPushButton* m_calculate = nullptr;  // 1247
    QPushButton* m_show = nullptr;       // 1256
    QPushButton* m_close = nullptr;      // 2
};

class COvertimeSpentDlg : public QDialog {
    Q_OBJECT
public:
    COvertimeSpentDlg(IOvertimeHost& host, const CCapacityRowList& lines, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    CCapacityRowList m_lines;
    IOvertimeHost& m_host;
    bool m_bInitialised = false;
    CReportList* m_list = nullptr;   // 1261
    QPushButton* m_close = nullptr;  // 2
};
