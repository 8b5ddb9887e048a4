// Keys shown as the database stores them (actions/show_as_stored.h, Get
// Latest Data, a read-back): the board's one step takes the keys' bars off
// and lays the stored records in; the view keeps the selection it answers.
#include "view/skedra_view.h"

template <class Step>
void CSkedraView::ShowKeysKeepingSelection(Step step)
{
    const int selected = m_nSelectedBar;
    const bool highlighted = selected >= 0 && m_board.m_nSelectedBar == selected;
    m_inKeysStep = true;
    m_keysStepHighlight = highlighted;
    const int bar = step(selected);
    m_inKeysStep = false;
    m_keysStepHighlight = false;
    if (selected < 0) return;
    m_nSelectedBar = bar;
    if (highlighted) m_board.m_nSelectedBar = bar;
    if (bar < 0) {
        m_flags = SAllowedActions{};
        m_host.SelectionChanged();
        return;
    }
    m_nSelectedRow = m_board.GetBarRow(bar);
    if (highlighted) {
        const int style = m_board.GetBarStyle(bar);
        m_board.SelectBar(m_nSelectedStyle, style);
        m_nSelectedStyle = style;
    }
    UpdateActionStates();
}

void CSkedraView::ShowOrderKeysAsStored(const CAuditList& keys, const COrderList& stored)
{
    ShowKeysKeepingSelection(
        [&](int selected) { return m_board.ShowOrderKeysAsStored(keys, stored, m_doc.ViewType(), selected); });
}

void CSkedraView::ShowActivityKeysAsStored(const CAuditList& keys, const CActivityList& stored)
{
    ShowKeysKeepingSelection(
        [&](int selected) { return m_board.ShowActivityKeysAsStored(keys, stored, m_doc.ViewType(), selected); });
}
