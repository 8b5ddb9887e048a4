#pragma once
// The ToolTip Fields dialog: one check list per kind of board view, where
// the planner picks the fields the bar tooltips of that view show. OK keeps
// the choice in the current setting code and its database row; Cancel
// changes nothing.
#include "dialogs/tooltip_fields_host.h"

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;

class CToolTipFieldsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CToolTipFieldsDlg(IToolTipFieldsHost& host, QWidget* parent = nullptr);

    // The check list of one kind of view, and its title.
    QListWidget* List(ToolTipList list) const;
    QLabel* Title(ToolTipList list) const;

public slots:
    void accept() override;  // OnOK

private:
    void OnInitDialog();
    void FillOrderFieldLists();
    void FillActivityFieldLists();
    void FillPlannedFieldLists();
    void FillList(ToolTipList list);
    void SetChecks();
    std::string GetCheckedFields1() const;  // 1262, tobe
    std::string GetCheckedFields2() const;  // 1299, tobc
    std::string GetCheckedFields3() const;  // 1263, tabe
    std::string GetCheckedFields4() const;  // 1264, tabo
    std::string GetCheckedFields5() const;  // 1265, tpbc
    std::string GetCheckedFields6() const;  // 1266, tpbo
    // False, after telling the planner, when a list holds more fields
    // than its settings text can keep.
    bool CheckFieldCounts(const CToolTipFieldTexts& texts);
    bool SaveCheckedFields();

    IToolTipFieldsHost& m_host;
    QListWidget* m_list1262 = nullptr;  // Orders By Engineer
    QListWidget* m_list1263 = nullptr;  // Activities By Engineer/Order
    QListWidget* m_list1299 = nullptr;  // Orders By Configuration
    QListWidget* m_list1264 = nullptr;  // Activities By Objects
    QListWidget* m_list1265 = nullptr;  // Planned Activities By Configuration
    QListWidget* m_list1266 = nullptr;  // Planned Activities By Objects
    QLabel* m_title1297 = nullptr;
    QLabel* m_title1293 = nullptr;
    QLabel* m_title1294 = nullptr;
    QLabel* m_title1296 = nullptr;
    QLabel* m_title1295 = nullptr;
    QLabel* m_title1298 = nullptr;
};
