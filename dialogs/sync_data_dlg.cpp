/*
 * Lets the planner tick the tables to synchronise and hands the choices to the host on OK. Signal
 * handlers copy each change of a button into an int flag, and Choices builds the parameter from
 * those flags, not from the widgets. OnInitDialog sets the starting state once the widgets exist
 * and the signals are connected.
 */
#include "dialogs/sync_data_dlg.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

CSyncDataDlg::CSyncDataDlg(ISyncDataHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setWindowTitle("Synchronize Planning Data");
    setFixedSize(330, 200);
    m_tables = new QGroupBox("Tables", this);
    m_tables->setGeometry(12, 8, 306, 124);
    // The check boxes are children of the dialog, not of the group box, so their positions count
    // from the dialog's corner.
    m_orders = new QCheckBox("Service Orders", this);
    m_orders->setObjectName("orders");
    m_orders->setGeometry(28, 34, 270, 24);
    m_activities = new QCheckBox("Service Order Activities", this);
    m_activities->setObjectName("activities");
    m_activities->setGeometry(28, 64, 270, 24);
    m_assignments = new QCheckBox("Service Execution Assignments", this);
    m_assignments->setObjectName("assignments");
    m_assignments->setGeometry(28, 94, 270, 24);

    // The method is always the changed data: its choice stays hidden.
    m_method = new QGroupBox("Synchronization method", this);
    // Same place as the Tables group: if it were shown, it would cover the check boxes. Hiding it
    // hides the radio buttons too, as they are its children.
    m_method->setGeometry(12, 8, 306, 124);
    m_method->hide();
    m_fullTable = new QRadioButton("Full Table", m_method);
    m_fullTable->setObjectName("fullTable");
    m_fullTable->setGeometry(16, 30, 200, 24);
    m_changedData = new QRadioButton("Changed data", m_method);
    m_changedData->setObjectName("changedData");
    m_changedData->setGeometry(16, 60, 200, 24);

    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_ok->setGeometry(78, 152, 80, 28);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");
    m_cancel->setGeometry(172, 152, 80, 28);

    connect(m_ok, &QPushButton::clicked, this, &CSyncDataDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CSyncDataDlg::reject);
    // Listens to toggled, so a change made by code reaches the flag just as a click does.
    connect(m_orders, &QCheckBox::toggled, this, [this](bool on) { m_bOrders = on; });
    connect(m_activities, &QCheckBox::toggled, this, [this](bool on) { m_bActivities = on; });
    connect(m_assignments, &QCheckBox::toggled, this, [this](bool on) { m_bAssignments = on; });
    // Reads both buttons together, since choosing one clears the other.
    auto method = [this] {
        m_bFullTable = m_fullTable->isChecked();
        m_bChangedData = m_changedData->isChecked();
    };
    // Listens to clicked, which setChecked does not emit, so setting the buttons in code leaves
    // both method flags alone.
    connect(m_fullTable, &QRadioButton::clicked, this, method);
    connect(m_changedData, &QRadioButton::clicked, this, method);
    OnInitDialog();
}

void CSyncDataDlg::OnInitDialog()
{
    m_orders->setChecked(true);
    m_activities->setChecked(true);
    m_assignments->setChecked(true);
    m_fullTable->setChecked(true);
    m_changedData->setChecked(false);
    m_bOrders = m_bActivities = m_bAssignments = 1;
    // These two flags, not the radio buttons set above, decide the method handed over: changed
    // data is 1 and full table is 0.
    m_bChangedData = 1;
    m_bFullTable = 0;
}

// Returns a new object filled from the flags, so later clicks in the dialog do not alter a
// parameter already handed out.
CSyncDataParam CSyncDataDlg::Choices() const
{
    CSyncDataParam param;
    param.m_bAssignments = m_bAssignments;
    param.m_bOrders = m_bOrders;
    param.m_bActivities = m_bActivities;
    param.m_bFullTable = m_bFullTable;
    param.m_bChangedData = m_bChangedData;
    return param;
}

void CSyncDataDlg::accept()
{
    // The thread gets a copy of its own: nothing of the dialog is shared
    // with it once it runs.
    m_host.StartSyncPlanningData(Choices());
    QDialog::accept();
}

// Static, so it can be called when no dialog is open. The position is read first, because the
// first move would otherwise lose the place to return to.
void CSyncDataDlg::NudgeCursor()
{
    const QPoint back = QCursor::pos();
    QCursor::setPos(200, 200);
    QCursor::setPos(back);
}
