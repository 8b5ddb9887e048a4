// Keys shown as the database stores them (actions/show_as_stored.h, Get
// Latest Data, a read-back): the board's one step takes the keys' bars off
// and lays the stored records in; the view keeps the selection it answers.
#include "view/skedra_view.h"

void CSkedraView::KeepSelectionOn(int bar, bool highlighted)
{
    // The bars that went were told one by one (ForgetRemovedBar): a
    // selection off the keys is renumbered already, one on them dropped.
    if (bar == m_nSelectedBar) return;
    if (bar < 0) return;
    m_nSelectedBar = bar;
    m_nSelectedRow = m_board.GetBarRow(bar);
    if (highlighted) {
        const int style = m_board.GetBarStyle(bar);
        m_board.SelectBar(m_nSelectedStyle, style);
        m_board.m_nSelectedBar = bar;
        m_nSelectedStyle = style;
    }
    UpdateActionStates();
}

void CSkedraView::ShowOrderKeysAsStored(const CAuditList& keys, const COrderList& stored)
{
    const bool highlighted = m_nSelectedBar >= 0 && m_board.m_nSelectedBar == m_nSelectedBar;
    KeepSelectionOn(m_board.ShowOrderKeysAsStored(keys, stored, m_doc.ViewType(), m_nSelectedBar), highlighted);
}

void CSkedraView::ShowActivityKeysAsStored(const CAuditList& keys, const CActivityList& stored)
{
    const bool highlighted = m_nSelectedBar >= 0 && m_board.m_nSelectedBar == m_nSelectedBar;
    KeepSelectionOn(m_board.ShowActivityKeysAsStored(keys, stored, m_doc.ViewType(), m_nSelectedBar), highlighted);
}
