/*
 * Delays a page's setup until its first activation and refreshes its controls when marked.
 */
#include "dialogs/settings_page.h"

#include "records/string_table.h"

CSettingsPage::CSettingsPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

void CSettingsPage::SetModified(bool modified)
{
    m_bModified = modified;
    emit modifiedChanged();
}

void CSettingsPage::Activate()
{
    if (!m_bCreated) {
        // Set before OnInitDialog, so IsCreated is already true during the setup.
        m_bCreated = true;
        OnInitDialog();
    }
    OnSetActive();
}

bool CSettingsPage::OnSetActive()
{
    if (m_bShowAgain) {
        DoDataExchange(false);
        // Cleared so that one mark causes one refresh.
        m_bShowAgain = 0;
    }
    return true;
}

QString CSettingsPage::Text(int id) { return QString::fromStdString(strings::Load(id)); }
