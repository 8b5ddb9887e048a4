#pragma once
// The Sort Unassigned Queue dialog: the field and the direction by which the
// queue of the current view is sorted. It changes the settings in use in
// memory (and their copy in the session's settings list); they reach the
// database when the planner saves the settings.
#include "records/user_settings.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;

// What the dialog needs of the session and the main window.
class ISortUnassignedHost {
public:
    virtual ~ISortUnassignedHost() = default;
    virtual int ViewType() const = 0;
    // The ERP back-end version (5 or 6).
    virtual int ErpVersion() const = 0;
    virtual CUserSettings& Settings() = 0;
    // The session's list of settings records, one per setting code.
    virtual CUserSettingsList& SettingsList() = 0;
};

class CSortUnassignedDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSortUnassignedDlg(ISortUnassignedHost& host, QWidget* parent = nullptr);

public slots:
    void accept() override;  // OnOK

private:
    void OnInitDialog();
    void DoDataExchange();

    ISortUnassignedHost& m_host;
    std::string m_strFieldLabel;  // 1224
    std::string m_strOrderLabel;  // 1225
    QLabel* m_fieldLabel = nullptr;  // 1224
    QLabel* m_orderLabel = nullptr;  // 1225
    QComboBox* m_field = nullptr;  // 1226
    QComboBox* m_sortOrder = nullptr;  // 1227
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
