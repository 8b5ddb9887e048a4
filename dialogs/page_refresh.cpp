/*
 * Edits thirteen integers in one grid where the row number is also the index of the value. A row
 * holds a check box, a number field or a colour, and the code tells them apart by the row's
 * m_edits pointer and by IsColourRow. Check boxes and colours are written back at once, number
 * fields when editing ends. Call DoDataExchange(true) before GetData, as it picks up a number that
 * is still being typed.
 */
#include "dialogs/page_refresh.h"

#include "dialogs/colour_choice.h"
#include "dialogs/numeric_edit.h"
#include "dialogs/settings_grid.h"
#include "dialogs/settings_ids.h"
#include "records/convert.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One title per row in row order. The ids are not consecutive, so they cannot be computed from the
// row.
constexpr int kTitles[] = {59290, 59291, 59292, 59293, 59294, 59295, 59296, 59537, 59297, 59298, 59299, 59300, 59301};
// Indexed by row; the empty names belong to the two check box rows, which are named separately.
constexpr const char* kEditNames[] = {"", "rein", "", "flin", "ftna", "fonr", "fonc", "fint"};
// Holds only while the colour rows stay together at the end of the grid.
bool IsColourRow(int row) { return row >= CPageFlashingBackGround::kBcna; }
} // namespace

CPageFlashingBackGround::CPageFlashingBackGround(QWidget* parent) : CSettingsPage("Refresh", parent)
{
    RegisterSettingsDlgStrings();
    m_grid = new CSettingsGrid(kRows, {3200, 3200}, this);
    m_grid->setObjectName("grid");
    m_refresh = new QCheckBox;
    m_refresh->setObjectName("aurf");
    m_flash = new QCheckBox;
    m_flash->setObjectName("flyn");
    m_grid->PlaceControl(kAurf, 1, m_refresh, true);
    m_grid->PlaceControl(kFlyn, 1, m_flash, true);
    for (int row : {kRein, kFlin, kFtna, kFonr, kFonc, kFint}) {
        auto* edit = new CNumericEdit;
        edit->setObjectName(kEditNames[row]);
        edit->SetLimitText(4);
        m_grid->PlaceControl(row, 1, edit, false);
        // Rows without a number field keep a null pointer here, which DoDataExchange tests.
        m_edits[row] = edit;
        // Sent on Enter and when the field loses the focus, not for each key typed.
        connect(edit, &QLineEdit::editingFinished, this, [this, row] { OnKillFocusEdit(row); });
    }
    m_colourButton = new QPushButton("....");
    m_colourButton->setObjectName("colour");
    m_grid->SetColourButton(m_colourButton, 1, kBcna, kBcsa, 0.25);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addStretch();
    connect(m_refresh, &QCheckBox::clicked, this, [this] { OnCheck(kAurf); });
    connect(m_flash, &QCheckBox::clicked, this, [this] { OnCheck(kFlyn); });
    connect(m_colourButton, &QPushButton::clicked, this, &CPageFlashingBackGround::OnColourButton);
}

void CPageFlashingBackGround::SetData(int aurf, int rein, int flyn, int flin, int ftna, int fonr, int fonc, int fint,
                                      int bcna, int bcrs, int bcrv, int bctv, int bcsa)
{
    // Filled by position, so the argument order must match the row numbers that GetData uses by
    // name.
    m_values = {aurf, rein, flyn, flin, ftna, fonr, fonc, fint, bcna, bcrs, bcrv, bctv, bcsa};
    m_bShowAgain = 1;
}

void CPageFlashingBackGround::GetData(int& aurf, int& rein, int& flyn, int& flin, int& ftna, int& fonr, int& fonc,
                                      int& fint, int& bcna, int& bcrs, int& bcrv, int& bctv, int& bcsa) const
{
    aurf = m_values[kAurf];
    rein = m_values[kRein];
    flyn = m_values[kFlyn];
    flin = m_values[kFlin];
    ftna = m_values[kFtna];
    fonr = m_values[kFonr];
    fonc = m_values[kFonc];
    fint = m_values[kFint];
    bcna = m_values[kBcna];
    bcrs = m_values[kBcrs];
    bcrv = m_values[kBcrv];
    bctv = m_values[kBctv];
    bcsa = m_values[kBcsa];
}

void CPageFlashingBackGround::OnInitDialog()
{
    for (int row = 0; row < kRows; ++row) m_grid->SetTitle(row, 0, Text(kTitles[row]));
    DoDataExchange(false);
}

void CPageFlashingBackGround::DoDataExchange(bool save)
{
    for (int row = 0; row < kRows; ++row) {
        if (m_edits[row]) {
            if (save) {
                // A field that still has the focus may hold text that has not been stored. The
                // modified flag finds it, and untouched fields are skipped, so a save alone does
                // not mark the page as changed.
                if (m_edits[row]->isModified()) OnKillFocusEdit(row);
            } else {
                m_edits[row]->setText(QString::number(m_values[row]));
                // Text set by the program must not count as typed input at the next save.
                m_edits[row]->setModified(false);
            }
        } else if (IsColourRow(row) && !save) {
            m_grid->SetColour(row, 1, m_values[row]);
        }
    }
    if (!save) {
        // The setChecked calls do not send clicked, so OnCheck does not run and the page stays
        // unmodified.
        m_refresh->setChecked(m_values[kAurf] != 0);
        m_flash->setChecked(m_values[kFlyn] != 0);
    }
}

void CPageFlashingBackGround::OnCheck(int row)
{
    m_values[row] = (row == kAurf ? m_refresh : m_flash)->isChecked() ? 1 : 0;
    SetModified(true);
}

void CPageFlashingBackGround::OnKillFocusEdit(int row)
{
    m_values[row] = StrToInt(m_edits[row]->text().toStdString());
    // The text is now stored, so a following save does not store it a second time.
    m_edits[row]->setModified(false);
    SetModified(true);
}

void CPageFlashingBackGround::OnColourButton()
{
    const int row = m_grid->currentRow();
    // Check box and number rows, or no current row, have no colour. This test also keeps a
    // negative row away from the array.
    if (!IsColourRow(row)) return;
    const auto chosen = ChooseColour(this, m_values[row]);
    if (!chosen) return;
    // Black is stored as 1 rather than 0.
    m_values[row] = *chosen == 0 ? 1 : *chosen;
    m_grid->SetColour(row, 1, m_values[row]);
    SetModified(true);
}
