/*
 * Shows the capacity rows as a table of engineers against availability types and copies it to the
 * clipboard. SetRows only stores the rows; the list is built from them once, at the first show, so
 * the rows must be set before that. Later shows keep the list and the tick as they were.
 */
#include "dialogs/capacity_details_dlg.h"

#include "dialogs/analysis_ids.h"
#include "dialogs/analysis_text.h"
#include "dialogs/report_list.h"
#include "records/convert.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

using analysis::Fixed2;
using analysis::TextStd;

CCapacityDetailsDlg::CCapacityDetailsDlg(QWidget* parent) : QDialog(parent)
{
    RegisterAnalysisDlgStrings();
    setWindowTitle("Capacity Details by Engineer and Availability Type");
    m_list = new CReportList(this);
    m_list->setObjectName("list");
    m_totalsOnly = new QCheckBox("Copy Totals Only", this);
    m_totalsOnly->setObjectName("totalsOnly");
    m_copy = new QPushButton("Copy", this);
    m_copy->setObjectName("copy");
    m_close = new QPushButton("Close", this);
    m_close->setObjectName("close");
    m_close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_totalsOnly);
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(640, 400);

    connect(m_totalsOnly, &QCheckBox::toggled, this, [this](bool on) { m_bTotalsOnly = on ? 1 : 0; });
    connect(m_copy, &QPushButton::clicked, this, &CCapacityDetailsDlg::OnCopy);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    InstallCopyKey(this, m_list, [this] { OnCopy(); });
}

void CCapacityDetailsDlg::SetRows(const CCapacityRowList& rows) { m_rows = rows; }

void CCapacityDetailsDlg::showEvent(QShowEvent* event)
{
    // A show event comes each time the dialog is shown again; without the flag the list would be
    // rebuilt and the tick reset.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CCapacityDetailsDlg::OnInitDialog()
{
    m_bTotalsOnly = 0;
    m_totalsOnly->setChecked(false);
    FillList();
}

void CCapacityDetailsDlg::FillList()
{
    m_list->setColumnCount(0);
    m_list->setRowCount(0);
    // Column 0 holds the engineers; the types follow from column 1 in the order in which the rows
    // first name them.
    m_list->InsertColumn(TextStd(IDS_ENGINEER_HEADING), 250);

    std::vector<int> engineerLines;
    bool typeColumns = false;
    for (const CCapacityRow& row : m_rows) {
        const std::string type = analysis::TypeText(row.ract);
        const std::string name = analysis::EngineerLine(row.emno, row.engineerName);
        // The line text is the key, so rows with the same text share one line.
        int line = m_list->FindLine(name);
        if (line < 0) {
            line = m_list->AppendLine(name);
            engineerLines.push_back(line);
        }
        int col = m_list->FindColumn(type, 1);
        if (col < 0) {
            col = m_list->InsertColumn(type, 100);
            typeColumns = true;
        }
        // Two items of one type for one engineer add up, as the calculator's total does.
        const std::string before = m_list->Text(line, col);
        // The running sum lives in the cell itself: rows of 8 and 4 hours for one engineer and
        // type leave 12. What Fixed2 writes must therefore stay readable for StrToDouble.
        const double hours = row.hours + (Trim(before).empty() ? 0.0 : StrToDouble(before));
        m_list->SetText(line, col, Fixed2(hours));
    }
    // Without rows there is no type column, and the list stays without a totals line.
    if (!typeColumns) return;

    const std::string totalText = TextStd(IDS_TOTAL_LINE);
    const int total = m_list->AppendLine(totalText);
    for (int col = 1; col < m_list->columnCount(); ++col) {
        double sum = 0;
        // Only engineer lines are summed, so the totals line, already appended, never counts
        // itself.
        for (int line : engineerLines) {
            const std::string cell = m_list->Text(line, col);
            // A cell is empty when the engineer has no row of that type; it adds nothing.
            if (!Trim(cell).empty()) sum += StrToDouble(cell);
        }
        m_list->SetText(total, col, Fixed2(sum));
    }
    m_list->AddTotalsRow(totalText);
}

// Serves both the button and the copy key. CopyText gets the index of the last line wanted, so
// LineCount() - 1 takes the whole list.
void CCapacityDetailsDlg::OnCopy()
{
    // With totals only, the first line is the totals line.
    PutOnClipboard(m_list->CopyText(m_bTotalsOnly ? 0 : m_list->LineCount() - 1));
}
