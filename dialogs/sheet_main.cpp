/*
 * Runs the settings sheet: it builds all its pages up front, shows those added as tabs, and turns
 * their values into one settings record. OK and Apply share one saving path: the stored record is
 * read, the pages' values are laid over it, the result is written to the database, and only then
 * do the document's list and current settings change. m_nMode decides which pages contribute and
 * whether the sheet saves at all. Pages are activated only once the sheet is visible, so saving
 * must cope with pages whose tab was never opened.
 */
#include "dialogs/sheet_main.h"

#include "dialogs/page_colors.h"
#include "dialogs/page_order.h"
#include "dialogs/page_plan.h"
#include "dialogs/page_refresh.h"
#include "dialogs/page_selection.h"
#include "dialogs/page_setting.h"
#include "dialogs/settings_editor_host.h"
#include "dialogs/settings_ids.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"

#include <QHBoxLayout>
#include <array>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CSheetMain::CSheetMain(ISettingsEditorHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    RegisterSettingsDlgStrings();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabs");
    m_pageSetting = new CPageSetting(*this);
    m_pageSelection = new CPageSelection(this);
    m_pagePriorityServiceType = new CPagePriorityServiceType(this);
    m_pageFlashingBackGround = new CPageFlashingBackGround(this);
    m_pagePlan = new CPagePlan(this);
    m_pageOrder = new CPageOrder(this);
    for (CSettingsPage* page : AllPages()) {
        // A page is a child of the dialog even when it is not added as a tab; hidden explicitly,
        // it does not appear loose on the sheet.
        page->setVisible(false);
        connect(page, &CSettingsPage::modifiedChanged, this, &CSheetMain::UpdateApply);
    }
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");
    m_apply = new QPushButton("Apply", this);
    m_apply->setObjectName("apply");
    // Nothing is modified yet; UpdateApply enables the button when a page reports a change.
    m_apply->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CSheetMain::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CSheetMain::reject);
    connect(m_apply, &QPushButton::clicked, this, &CSheetMain::OnApply);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        // Adding the first tab already changes the current one. Until the sheet is shown this does
        // nothing, and showEvent activates the page instead.
        if (m_bShown && ActivePage()) ActivePage()->Activate();
    });
}

std::vector<CSettingsPage*> CSheetMain::AllPages() const
{
    return {m_pageSetting, m_pageSelection, m_pagePriorityServiceType, m_pageFlashingBackGround, m_pagePlan, m_pageOrder};
}

void CSheetMain::AddPage(CSettingsPage* page)
{
    m_tabs->addTab(page, page->Caption());  // the tabs show and hide it from now on
}

std::vector<CSettingsPage*> CSheetMain::Pages() const
{
    std::vector<CSettingsPage*> pages;
    // The cast relies on the tabs holding nothing but settings pages, which is what AddPage puts
    // there.
    for (int i = 0; i < m_tabs->count(); ++i) pages.push_back(static_cast<CSettingsPage*>(m_tabs->widget(i)));
    return pages;
}

CSettingsPage* CSheetMain::ActivePage() const { return static_cast<CSettingsPage*>(m_tabs->currentWidget()); }

void CSheetMain::SetActivePage(int index) { m_tabs->setCurrentIndex(index); }

void CSheetMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again when the sheet is hidden and reshown; only the first one activates
    // the page from here.
    if (!m_bShown) {
        m_bShown = true;
        if (ActivePage()) ActivePage()->Activate();
    }
}

void CSheetMain::UpdateApply()
{
    bool modified = false;
    // Asks all pages, including those without a tab, so one page becoming unmodified does not
    // disable Apply while another still has changes.
    for (CSettingsPage* page : AllPages()) modified = modified || page->IsModified();
    m_apply->setEnabled(modified);
}

// Copies the pages' values into s and leaves its other fields alone. The order, plan and priority
// pages are taken in every mode, the remaining three only in kModeAll.
void CSheetMain::CollectPages(CUserSettings& s)
{
    // Positions 0 to 6 are the byte-sized flags and 7 to 17 the int fields, in the sequence of the
    // two pointer tables below: order[0] goes to vfro, order[7] to cfro and order[17] to syaa. The
    // page's GetData and both tables must change together.
    std::array<int, 18> order{};
    m_pageOrder->GetData(order, s.dsuo, s.dsua, s.obdc, s.abdc);
    unsigned char* orderFlags[] = {&s.vfro, &s.vplo, &s.vrlo, &s.vcao, &s.vcmo, &s.vcoo, &s.vclo};
    for (int i = 0; i < 7; ++i) *orderFlags[i] = static_cast<unsigned char>(order[i]);
    int* orderInts[] = {&s.cfro, &s.cplo, &s.crlo, &s.ccao, &s.ccmo, &s.ccoo, &s.cclo, &s.sybl, &s.syem, &s.syap, &s.syaa};
    for (int i = 0; i < 11; ++i) *orderInts[i] = order[7 + i];

    // The record keeps these five as single bytes, so the page fills ints that are narrowed
    // afterwards.
    int vcmp, vrlp, vtrp, vfip, vfrp;
    m_pagePlan->GetData(vcmp, vrlp, vtrp, vfip, vfrp, s.ccmp, s.crlp, s.ctrp, s.cflp, s.cfrp, s.crtm, s.cjtm, s.cctm,
                        s.cdtm, s.catm);
    s.vcmp = static_cast<unsigned char>(vcmp);
    s.vrlp = static_cast<unsigned char>(vrlp);
    s.vtrp = static_cast<unsigned char>(vtrp);
    s.vfip = static_cast<unsigned char>(vfip);
    s.vfrp = static_cast<unsigned char>(vfrp);

    s.cpts = m_pagePriorityServiceType->m_strPriorities;
    s.csrp = m_pagePriorityServiceType->m_strServiceTypes;
    s.cavb = m_pagePriorityServiceType->m_strAvailabilities;
    if (m_nMode != kModeAll) return;

    // Apply takes what OK's page handlers would have taken.
    m_pageSetting->DoDataExchange(true);
    // Runs after the exchange, which brings the pending texts of the edits into the members, and
    // before the values and day counts are read.
    m_pageSetting->ComputeDays(CPageSetting::LocalNow());
    CGeneralValues general;
    m_pageSetting->GetData(general);
    s.seco = general.code;
    s.dsca = general.description;
    s.vers = general.version;
    s.pbst = general.startDate;
    s.pbet = general.endDate;
    s.tost = general.todayStart;
    s.toet = general.todayEnd;
    s.uset = static_cast<unsigned char>(general.useTodayTimes);
    s.kwpa = general.configurationPath;
    s.vidt = general.view;
    s.vitt = general.timescale;
    s.dspr = general.sortOrder;
    s.crla = general.colourProcedure;
    s.grid = general.gridInterval;
    s.plmd = general.planningHorizon;
    s.qropath = general.wizardPath;
    s.qroEngineMachine = general.engineMachine;
    s.rlst = m_pageSetting->m_nDaysBack;
    s.rlen = m_pageSetting->m_nDaysForward;

    int aurf, flyn;
    m_pageFlashingBackGround->DoDataExchange(true);
    m_pageFlashingBackGround->GetData(aurf, s.rein, flyn, s.flin, s.ftna, s.fonr, s.fonc, s.fint, s.bcna, s.bcrs,
                                      s.bcrv, s.bctv, s.bcsa);
    s.aurf = static_cast<unsigned char>(aurf);
    s.flyn = static_cast<unsigned char>(flyn);

    // Without a created window there are no controls to read: alsk keeps its stored value, and the
    // lists below come from the members as they stand.
    if (m_pageSelection->m_bWindowCreated) {
        m_pageSelection->DoDataExchange(true);
        s.alsk = m_pageSelection->m_bAllSkills;
    }
    s.scse = m_pageSelection->m_strServiceCenters;
    s.sase = m_pageSelection->m_strServiceAreas;
    s.skse = m_pageSelection->m_strSkills;
    s.avse = m_pageSelection->m_strAvailabilities;
}

// Returns true only when the record was written. On failure a message is shown, and the document's
// list and current settings stay as they were.
bool CSheetMain::SaveSettings()
{
    CUserSettings s;
    // In kModeAll the setting page names the record to write; in other modes it is the one in use.
    if (m_nMode == kModeAll)
        m_pageSetting->GetSettingId(s.seco);
    else
        s.seco = m_host.CurrentSettings().seco;
    // Fields on no page keep their stored values: a failed read must not
    // write the defaults over them.
    if (!m_host.LoadSettingCodeDetails(s.seco, s)) {
        ShowMessageId(IDS_SETTINGS_NOT_SAVED, ui::kExclamation, ui::kMbOk);
        return false;
    }
    // Must follow the load, which would otherwise overwrite the pages' values with the stored
    // ones.
    CollectPages(s);
    if (!m_host.UpdateSettings(s)) {
        ShowMessageId(IDS_SETTINGS_NOT_SAVED, ui::kExclamation, ui::kMbOk);
        return false;
    }
    CUserSettingsList& list = m_host.SettingsList();
    // The list is emptied first, so afterwards it holds just the record written.
    list.RemoveAll();
    list.Add(s);
    m_host.CurrentSettings() = s;
    list.Find(m_host.CurrentSettings());
    m_bSaved = true;
    return true;
}

void CSheetMain::accept()
{
    // OnOK comes before saving so that handlers can finish their members first. Pages whose tab
    // was never activated are skipped.
    for (CSettingsPage* page : Pages())
        if (page->IsCreated()) page->OnOK();
    // Other modes write nothing here; the edited values remain in the pages' members after the
    // sheet closes.
    if (m_nMode != kModeAll && m_nMode != kModeColours) return QDialog::accept();
    // A failed save leaves the sheet open with the edits intact.
    if (!SaveSettings()) return;
    QDialog::accept();
}

void CSheetMain::OnApply()
{
    // Returning early keeps the modified marks, so Apply stays enabled for another try.
    if ((m_nMode == kModeAll || m_nMode == kModeColours) && !SaveSettings()) return;
    // Each call also signals UpdateApply, so the button is disabled once the last modified page is
    // cleared.
    for (CSettingsPage* page : AllPages()) page->SetModified(false);
}
