#pragma once
// The filter chooser: lists the saved filters of the setting code and view
// kind to pick one for editing, applying or removing. In Remove mode every
// OK deletes the chosen filter and the chooser stays open.
#include "dialogs/filter_host.h"

#include <QDialog>

#include <vector>

class CMSFlexGrid;
class QPushButton;

class CFilterSelectDlg : public QDialog {
    Q_OBJECT
public:
    enum { kModeEdit = 2, kModeRemove = 3, kModeApply = 4 };

    explicit CFilterSelectDlg(IFilterDlgHost& host, QWidget* parent = nullptr);

    // Set by the caller before the dialog runs.
    int m_nMode = kModeApply;
    // The chosen index into the document's list; -1 for none.
    int m_nChosen = -1;

    CMSFlexGrid* Grid() const { return m_grid; }

    int DoModal();
    void OnInitDialog();

public slots:
    void accept() override;  // OnOK
    void reject() override;  // OnCancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnSelect();

    IFilterDlgHost& m_host;
    // The filters as the grid shows them: deleting here keeps grid rows and
    // filters in step until the caller reloads the document's list.
    std::vector<CFilterItem> m_filters;
    bool m_bInitialised = false;
    QPushButton* m_ok = nullptr;      // 1
    QPushButton* m_cancel = nullptr;  // 2
    CMSFlexGrid* m_grid = nullptr;    // 1291
};
