#pragma once
// The saved filters of the queue over the session document: the queue's
// filter commands (IQueueFilterHost) and the filter editor and chooser
// (IFilterDlgHost) read and write the document's filter list, its current
// filter and the Filters tables through the document's data access, for the
// setting code and the queue's view kind.
#include "dialogs/filter_host.h"
#include "queue/queue_filter_host.h"

#include <functional>

class QDialog;

class CListCtrlView;
class CSkedraDoc;
class QWidget;

class CDocQueueFilters : public IQueueFilterHost, public IFilterDlgHost {
public:
    // The dialogs open over dialogParent; the queue gives the view kind and the column table.
    CDocQueueFilters(CSkedraDoc& doc, CListCtrlView& queue, QWidget* dialogParent = nullptr)
        : m_doc(doc), m_queue(queue), m_parent(dialogParent)
    {
    }

    // ---- both ---------------------------------------------------------------------
    bool ReloadFilters() override;
    bool LoadFilterConditions(const CFilterItem& filter, CFilterConditionList& conditions) override;
    void SetCurrentFilter(int index) override;

    // ---- IQueueFilterHost -----------------------------------------------------------
    bool GetFilter(int index, CFilterItem& filter) const override;
    int FilterCount() const override;
    // Applied only when the editor closed by Apply, so that a cancelled
    // editor never applies another filter.
    bool RunFilterEditor(int mode, const CFilterItem& filter) override;
    int RunFilterChooser(int mode) override;

    // ---- IFilterDlgHost ---------------------------------------------------------------
    int ViewKind() const override;
    std::vector<CFilterAttribute> Attributes() const override;
    bool FilterNameTaken(const CFilterItem& filter) override;
    int InsertUpdateFilter(CFilterItem& filter, bool isNew) override;
    bool UpdateFilterConditions(const CFilterItem& filter, const CFilterConditionList& conditions) override;
    bool DeleteFilterAndConditions(const CFilterItem& filter) override;
    std::vector<CFilterItem> Filters() const override;
    int CurrentFilter() const override;

    // Tests drive the dialogs themselves: called with each dialog before it
    // runs; when set, the dialog is not run modally and its state is read as
    // the callback leaves it.
    std::function<void(QDialog&)> m_onDialog;

private:
    CSkedraDoc& m_doc;
    CListCtrlView& m_queue;
    QWidget* m_parent;
};
