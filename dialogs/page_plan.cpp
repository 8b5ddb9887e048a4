/*
 * Edits fifteen integers through two grids: view flags and colours of five planned-activity
 * states, and the colours of five times. The grids list their rows in another order than the Value
 * enum, so two tables translate a grid row into an array index. SetData fills the array,
 * DoDataExchange(false) shows it, and the handlers write each change straight back for GetData to
 * return.
 */
#include "dialogs/page_plan.h"

#include "dialogs/colour_choice.h"
#include "dialogs/settings_grid.h"
#include "dialogs/settings_ids.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Status grid rows 1 to 5: title, view flag, colour.
struct StatusRow {
    // A string id, while flag and colour below are indexes into m_values and not the values
    // themselves.
    int title;
    int flag;
    int colour;
    const char* name;
};
// The first element stands for the title row, so the grid row is the index with nothing
// subtracted. Row 3, for example, uses kVfip, element 3, for the flag and kCflp, element 8, for
// the colour. To move a row, change this table and leave the enum alone.
constexpr StatusRow kStatusRows[] = {
    {0, 0, 0, ""},
    {IDS_STATUS_FREE, CPagePlan::kVfrp, CPagePlan::kCfrp, "vfrp"},
    {IDS_STATUS_RELEASED, CPagePlan::kVrlp, CPagePlan::kCrlp, "vrlp"},
    {IDS_STATUS_FINAL, CPagePlan::kVfip, CPagePlan::kCflp, "vfip"},
    {IDS_STATUS_TRANSFERRED, CPagePlan::kVtrp, CPagePlan::kCtrp, "vtrp"},
    {IDS_STATUS_COMPLETED, CPagePlan::kVcmp, CPagePlan::kCcmp, "vcmp"},
};
// Times grid rows 1 to 5.
constexpr int kTimesColour[] = {0, CPagePlan::kCatm, CPagePlan::kCdtm, CPagePlan::kCctm, CPagePlan::kCjtm,
                                CPagePlan::kCrtm};
} // namespace

CPagePlan::CPagePlan(QWidget* parent) : CSettingsPage("Planned Activity/Assignment Times", parent)
{
    RegisterSettingsDlgStrings();
    m_statusGrid = new CSettingsGrid(6, {2000, 2000, 2000}, this);
    m_statusGrid->setObjectName("statusGrid");
    m_timesGrid = new CSettingsGrid(6, {3000, 3000}, this);
    m_timesGrid->setObjectName("timesGrid");
    for (int row = 1; row <= 5; ++row) {
        m_checks[row] = new QCheckBox;
        m_checks[row]->setObjectName(kStatusRows[row].name);
        m_statusGrid->PlaceControl(row, 1, m_checks[row], true);
        // Only a user's click arrives here; setChecked in DoDataExchange does not send this
        // signal.
        connect(m_checks[row], &QCheckBox::clicked, this, [this, row] { OnCheck(row); });
    }
    m_statusButton = new QPushButton("....");
    m_statusButton->setObjectName("statusColour");
    // The colour is in column 2 of this grid but in column 1 of the times grid, which has no check
    // boxes. The SetColour calls use the same columns.
    m_statusGrid->SetColourButton(m_statusButton, 2, 1, 5, 0.25);
    m_timesButton = new QPushButton("....");
    m_timesButton->setObjectName("timesColour");
    m_timesGrid->SetColourButton(m_timesButton, 1, 1, 5, 1.0 / 3.0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_statusGrid);
    layout->addWidget(m_timesGrid);
    layout->addStretch();
    connect(m_statusButton, &QPushButton::clicked, this, &CPagePlan::OnStatusColourButton);
    connect(m_timesButton, &QPushButton::clicked, this, &CPagePlan::OnTimesColourButton);
}

void CPagePlan::SetData(int vcmp, int vrlp, int vtrp, int vfip, int vfrp, int ccmp, int crlp, int ctrp, int cflp,
                        int cfrp, int crtm, int cjtm, int cctm, int cdtm, int catm)
{
    // Filled by position, so the parameters must stay in the order of the Value enum. As all of
    // them are int, a swapped pair would still compile.
    m_values = {vcmp, vrlp, vtrp, vfip, vfrp, ccmp, crlp, ctrp, cflp, cfrp, crtm, cjtm, cctm, cdtm, catm};
    m_bShowAgain = 1;
}

void CPagePlan::GetData(int& vcmp, int& vrlp, int& vtrp, int& vfip, int& vfrp, int& ccmp, int& crlp, int& ctrp,
                        int& cflp, int& cfrp, int& crtm, int& cjtm, int& cctm, int& cdtm, int& catm) const
{
    // Same order as the Value enum again: element 7 is kCtrp and goes to ctrp. The loop runs to
    // kValues, so a new enum value needs its pointer here too.
    int* out[] = {&vcmp, &vrlp, &vtrp, &vfip, &vfrp, &ccmp, &crlp, &ctrp, &cflp, &cfrp, &crtm, &cjtm, &cctm, &cdtm, &catm};
    for (int i = 0; i < kValues; ++i) *out[i] = m_values[i];
}

void CPagePlan::OnInitDialog()
{
    m_timesGrid->SetTitle(0, 0, Text(IDS_TIMES_TITLE));
    m_timesGrid->SetTitle(0, 1, Text(IDS_GRID_COLOR));
    // The five row titles must have the string ids that directly follow IDS_TIMES_TITLE.
    for (int row = 1; row <= 5; ++row) m_timesGrid->SetTitle(row, 0, Text(IDS_TIMES_TITLE + row));
    m_statusGrid->SetTitle(0, 0, Text(IDS_GRID_STATUS));
    m_statusGrid->SetTitle(0, 1, Text(IDS_GRID_VIEW));
    m_statusGrid->SetTitle(0, 2, Text(IDS_GRID_COLOR));
    for (int row = 1; row <= 5; ++row) m_statusGrid->SetTitle(row, 0, Text(kStatusRows[row].title));
    DoDataExchange(false);
}

void CPagePlan::DoDataExchange(bool save)
{
    if (save) return;  // every control writes its value the moment it changes
    // One loop serves both grids because each has five rows below its titles.
    for (int row = 1; row <= 5; ++row) {
        m_checks[row]->setChecked(m_values[kStatusRows[row].flag] != 0);
        m_statusGrid->SetColour(row, 2, m_values[kStatusRows[row].colour]);
        m_timesGrid->SetColour(row, 1, m_values[kTimesColour[row]]);
    }
}

void CPagePlan::OnCheck(int row)
{
    // Row 1 writes kVfrp, which is element 4, not element 0.
    m_values[kStatusRows[row].flag] = m_checks[row]->isChecked() ? 1 : 0;
    SetModified(true);
}

void CPagePlan::OnStatusColourButton()
{
    const int row = m_statusGrid->currentRow();
    // The title row, or no current row, has no colour to change.
    if (row < 1 || row > 5) return;
    int& value = m_values[kStatusRows[row].colour];
    const auto chosen = ChooseColour(this, value);
    if (!chosen) return;
    // Black becomes 1, so 0 is never stored by a choice. The reference writes directly into
    // m_values.
    value = *chosen == 0 ? 1 : *chosen;
    m_statusGrid->SetColour(row, 2, value);
    SetModified(true);
}

void CPagePlan::OnTimesColourButton()
{
    const int row = m_timesGrid->currentRow();
    if (row < 1 || row > 5) return;
    int& value = m_values[kTimesColour[row]];
    // When the chooser is cancelled, the stored colour and the cell stay as they were.
    if (const auto chosen = ChooseColour(this, value)) {
        value = *chosen == 0 ? 1 : *chosen;
        m_timesGrid->SetColour(row, 1, value);
    }
    // This grid's button has always enabled Apply, chosen or not.
    SetModified(true);
}
