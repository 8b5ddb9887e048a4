#pragma once
// The filter editor: names a saved filter of the queue and edits its
// conditions in a grid, one row per condition (attribute, operator, value),
// with a list, an edit or date and time pickers moved over the cell being
// edited. OK stores the filter; Apply stores it and asks the caller to apply it.
#include "dialogs/filter_host.h"

#include <QDialog>

#include <string>

class CMSFlexGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class CFilterEditDlg : public QDialog {
    Q_OBJECT
public:
    enum { kModeNew = 1, kModeEdit = 2 };
    static constexpr int kGridRows = 16;
    static constexpr int kMaxText = 30;

    explicit CFilterEditDlg(IFilterDlgHost& host, QWidget* parent = nullptr);

    // Set by the caller before the dialog runs.
    int m_nMode = kModeNew;
    CFilterItem m_filter;
    // 1 once Apply was pressed, even when the dialog then stayed open.
    int m_bApplied = 0;

    const CFilterConditionList& Conditions() const { return m_conditions; }
    CMSFlexGrid* Grid() const { return m_grid; }

    // The name of an operator for a value type; "" when the type has no such operator.
    static std::string GetOperatorName(int type, int oper);
    static std::string GetNumberOperatorName(int oper);
    static std::string GetDateOperatorName(int oper);
    static std::string GetStringOperatorName(int oper);

    // The title and value type of an attribute; GetConditionText gives the
    // title as the attribute list shows it (activities with their prefix).
    bool GetColumnInfo(int attribute, std::string& title, int& type) const;
    bool GetConditionText(int attribute, std::string& title, int& type) const;

    // -1 when the grid is valid, else the row in error after its message.
    int ValidateConditions();

    // Runs OnInitDialog, then the dialog modally.
    int DoModal();
    void OnInitDialog();

public slots:
    void accept() override;  // OnOK
    void reject() override;  // OnCancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnGridEnterCell();
    void OnGridLeaveCell();
    void OnGridScroll();
    void OnRemove();
    void OnApply();
    void OnAttributeChosen();
    void OnOperatorFocus();
    void OnOperatorChosen();
    void OnValueEdited();
    void OnPickerChanged();
    void FillOperators(int type);
    // The attribute whose list text begins with the text (no regard to case); -1 none.
    int FindAttribute(const std::string& text) const;
    int FindOperator(const std::string& text) const;
    QRect CellRect(int row, int col) const;
    void HideEditors();
    void Message(int id);

    IFilterDlgHost& m_host;
    int m_nViewKind = 0;
    CFilterConditionList m_conditions;
    std::vector<CFilterAttribute> m_attributeInfo;
    int m_nCurrentType = 0;
    bool m_bInitialised = false;

    QTimeEdit* m_time = nullptr;          // 1293
    QDateEdit* m_date = nullptr;          // 1292
    QLabel* m_nameLabel = nullptr;        // 1289
    QPushButton* m_remove = nullptr;      // 3
    QLineEdit* m_name = nullptr;          // 1288
    QLineEdit* m_value = nullptr;         // 1287
    QComboBox* m_operators = nullptr;     // 1286
    QComboBox* m_attributes = nullptr;    // 1285
    CMSFlexGrid* m_grid = nullptr;        // 1283
    QPushButton* m_ok = nullptr;          // 1
    QPushButton* m_cancel = nullptr;      // 2
    QPushButton* m_apply = nullptr;       // 4
};
