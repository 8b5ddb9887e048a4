#pragma once
// Synchronize Planning Data: which planning tables the synchroniser is to
// bring up to date. OK hands a copy of the choices to a synchronisation
// thread and closes at once, so that the planner goes on working while the
// server runs; the dialog may be opened again meanwhile.
#include "outside/sync_planning_thread.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// Where the dialog's OK goes.
class ISyncDataHost {
public:
    virtual ~ISyncDataHost() = default;
    // Starts one synchronisation of the chosen tables on a thread of its
    // own, which owns param from then on; returns at once.
    virtual void StartSyncPlanningData(CSyncDataParam param) = 0;
};

class CSyncDataDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSyncDataDlg(ISyncDataHost& host, QWidget* parent = nullptr);

    // The mouse cursor to (200, 200) on the screen and back, so that the
    // window under it notices that the synchronisation has ended.
    static void NudgeCursor();

    // The choices as OK would hand them over.
    CSyncDataParam Choices() const;

public slots:
    void accept() override;  // OnOK

private:
    void OnInitDialog();

    QCheckBox* m_orders = nullptr;        // 1271
    QCheckBox* m_activities = nullptr;    // 1270
    QCheckBox* m_assignments = nullptr;   // 1269
    QRadioButton* m_fullTable = nullptr;  // 1300
    QRadioButton* m_changedData = nullptr; // 1301
    int m_bAssignments = 0;
    int m_bOrders = 0;
    int m_bActivities = 0;
    int m_bFullTable = 0;
    int m_bChangedData = 1;
    ISyncDataHost& m_host;
    QGroupBox* m_tables = nullptr;
    QGroupBox* m_method = nullptr;
    QPushButton* m_ok = nullptr;      // 1
    QPushButton* m_cancel = nullptr;  // 2
};
