/*
 * Shows the host's filters one per grid row and turns the selected row into an index or a
 * deletion. OnInitDialog copies the list into m_filters, so row i and m_filters[i] mean the same
 * filter, and each deletion has to shorten both. In Edit and Apply mode accept leaves the index in
 * m_nChosen and closes; in Remove mode it hands over to OnSelect, which also moves the host's
 * current index along.
 */
#include "dialogs/filter_select_dlg.h"

#include "dialogs/filter_ids.h"
#include "dialogs/ms_flex_grid.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/string_table.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CFilterSelectDlg::CFilterSelectDlg(IFilterDlgHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    RegisterFilterDlgStrings();
    setObjectName("filterSelect");
    m_grid = new CMSFlexGrid(this);
    m_grid->setObjectName("grid");
    m_ok = new QPushButton(this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(320, 260);
    connect(m_ok, &QPushButton::clicked, this, &CFilterSelectDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CFilterSelectDlg::reject);
}

int CFilterSelectDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CFilterSelectDlg::showEvent(QShowEvent* event)
{
    // DoModal has already initialised the dialog by now; this covers a caller that shows it
    // directly. The flag keeps the list from being loaded twice.
    if (!m_bInitialised) OnInitDialog();
    QDialog::showEvent(event);
}

void CFilterSelectDlg::OnInitDialog()
{
    m_bInitialised = true;
    m_filters = m_host.Filters();
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetCols(1);
    // The grid keeps at least one row even without filters; a single blank row is what OnSelect
    // recognises as an empty list.
    m_grid->SetRows(std::max<long>(1, static_cast<long>(m_filters.size())));
    // Eight tenths of the dialog width, in twips: the constructor's 320 pixels give 256 pixels
    // before the conversion.
    m_grid->SetColWidth(0, static_cast<long>(width() * 8 / 10) * CMSFlexGrid::kTwipsPerPixel);
    m_grid->SetColAlignment(0, CMSFlexGrid::flexAlignLeftCenter);
    int caption = 0;
    switch (m_nMode) {
    case kModeEdit: caption = IDS_FLT_EDIT; break;
    case kModeRemove: caption = IDS_FLT_REMOVE; break;
    case kModeApply: caption = IDS_FLT_APPLY; break;
    default: break;
    }
    const QString text = caption ? QString::fromStdString(strings::Load(caption)) : QString();
    setWindowTitle(text);
    m_ok->setText(text);
    for (size_t i = 0; i < m_filters.size(); ++i) m_grid->SetTextMatrix(static_cast<long>(i), 0, m_filters[i].name);
    if (m_filters.empty()) m_grid->SetTextMatrix(0, 0, "");
    const int current = m_host.CurrentFilter();
    // A current index of -1, or one past the list, selects the first row instead.
    m_grid->SetRow(current >= 0 && current < static_cast<int>(m_filters.size()) ? current : 0);
    m_grid->SetCol(0);
}

void CFilterSelectDlg::accept()
{
    const long row = m_grid->GetRowSel();
    m_nChosen = row < 0 ? -1 : static_cast<int>(row);
    if (m_nMode == kModeRemove) {
        OnSelect();
        return;
    }
    // An empty chooser offers nothing to choose.
    if (m_nChosen >= static_cast<int>(m_filters.size())) m_nChosen = -1;
    QDialog::accept();
}

void CFilterSelectDlg::reject()
{
    // Cancel means no choice in Edit and Apply mode. Remove mode leaves m_nChosen as the last OK
    // set it.
    if (m_nMode != kModeRemove) m_nChosen = -1;
    QDialog::reject();
}

void CFilterSelectDlg::OnSelect()
{
    const int current = m_host.CurrentFilter();
    const int count = static_cast<int>(m_filters.size());
    if (m_grid->GetRows() == 1 && m_grid->GetTextMatrix(0, 0).empty()) {
        ShowMessageId(IDS_FLT_NONE_LEFT, ui::kExclamation, ui::kMbOk);
        return;
    }
    if (m_nChosen < 0 || m_nChosen >= count) return;
    // Comparing positions works after earlier deletions because the current index is lowered
    // whenever a filter before it goes.
    if (m_nChosen == current) {
        ShowMessageId(IDS_FLT_IN_USE, ui::kExclamation, ui::kMbOk);
        return;
    }
    // A filter the database kept stays listed.
    if (!m_host.DeleteFilterAndConditions(m_filters[m_nChosen])) return;
    m_filters.erase(m_filters.begin() + m_nChosen);
    // The last row is blanked instead of removed, so the next OK finds the empty-list marker and
    // shows the message.
    if (m_grid->GetRows() == 1) {
        m_host.SetCurrentFilter(-1);
        m_grid->SetTextMatrix(0, 0, "");
        return;
    }
    m_grid->RemoveItem(m_nChosen);
    // Filters behind the deleted one move up by one. With current 3, deleting 1 makes it 2, while
    // deleting 5 leaves it at 3.
    if (current >= 0 && m_nChosen < current) m_host.SetCurrentFilter(current - 1);
}
