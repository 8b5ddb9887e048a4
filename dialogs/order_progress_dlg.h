#pragma once
// Order Progress: the planned and the actual duration of a service order, or
// of one of its activities, as the ERP reports them, in numbers and as two
// bars scaled against each other.
#include "records/activity_record.h"
#include "records/order_record.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the dialog asks of the session.
class IOrderProgressHost {
public:
    virtual ~IOrderProgressHost() = default;
    // The ERP's parameter data, fields separated by chr(1), the time unit
    // first; empty when the call failed.
    virtual std::string ParameterData() = 0;
    // The order's activity lines, each followed by chr(1).
    virtual std::string ActivitiesForOrder(const COrderRecord& order) = 0;
    // The planned and actual duration of the activity (line 0: the whole
    // order); false when the ERP gave no figures.
    virtual bool GetActivityProgress(const CActivityRecord& activity, double& planned, double& actual) = 0;
};

class COrderProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit COrderProgressDlg(IOrderProgressHost& host, QWidget* parent = nullptr);

    void SetOrder(COrderRecord order) { m_order = std::move(order); }

    // The bar positions in per cent of a planned and an actual duration.
    static std::pair<int, int> BarPercents(double planned, double actual);

    void setVisible(bool visible) override;

private:
    void OnInitDialog();
    void OnShowProgress();
    void ClearFigures();
    // Values into the controls (false) or out of them (true).
    void DoDataExchange(bool saveAndValidate);
    static void SetBar(QProgressBar* bar, int percent);

    COrderRecord m_order;
    IOrderProgressHost& m_host;
    bool m_bInitialised = false;
    QProgressBar* m_plannedBar = nullptr;  // 1241
    QProgressBar* m_actualBar = nullptr;   // 1242
    QComboBox* m_activity = nullptr;       // 1244
    QString m_strActual;                   // 1246
    QString m_strActualLabel;              // 1240
    QString m_strActivityLabel;            // 1238
    QString m_strOrderLabel;               // 1237
    QString m_strPlannedLabel;             // 1239
    QString m_strOrder;                    // 1243
    QString m_strPlanned;                  // 1245
    QLabel* m_orderLabel = nullptr;
    QLineEdit* m_orderEdit = nullptr;
    QLabel* m_activityLabel = nullptr;
    QLabel* m_plannedLabel = nullptr;
    QLineEdit* m_plannedEdit = nullptr;
    QLabel* m_actualLabel = nullptr;
    QLineEdit* m_actualEdit = nullptr;
    QPushButton* m_show = nullptr;  // 1247
    QPushButton* m_ok = nullptr;    // 1
    QPushButton* m_cancel = nullptr; // 2
};
