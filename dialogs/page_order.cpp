/*
 * Shows and edits one array of integers, indexed by the Value enum, through two grids and four
 * combo boxes. SetData fills the array, DoDataExchange(false) copies it to the controls, and each
 * control's handler writes its own element back at once, so GetData needs no save step before it.
 * Grid rows follow the enum order, which lets a row number plus the first index of a group find
 * the value. The combos store positions, so the order in which they are filled is part of the
 * data's meaning.
 */
#include "dialogs/page_order.h"
#include "dialogs/queue_sort_fields.h"

#include "dialogs/colour_choice.h"
#include "dialogs/icon_combo_box.h"
#include "dialogs/settings_editor_host.h"
#include "dialogs/settings_grid.h"
#include "dialogs/settings_ids.h"
#include "records/convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Indexed by grid row; row 0 is the title row and has no check box.
constexpr const char* kFlagNames[] = {"", "vfro", "vplo", "vrlo", "vcao", "vcmo", "vcoo", "vclo"};
// In the order kSybl to kSyaa, like the names below, because the symbol row is added to kSybl.
constexpr int kSymbolTitles[] = {IDS_SYMBOL_BLOCK, IDS_SYMBOL_EMERGENCY, IDS_SYMBOL_APPOINTMENT,
                                 IDS_SYMBOL_EMERGENCY_APPOINTMENT};
constexpr const char* kSymbolNames[] = {"sybl", "syem", "syap", "syaa"};
// The order within these two tables does not matter, as FillSorted sorts the texts before they are
// shown.
constexpr int kOrderBarTexts[] = {59504, 59150, 59151, 59148, 59502, 59506};
constexpr int kActivityBarTexts[] = {59504, 59505, 59186, 59150, 59502, 59503, 59506, 59147, 59149, 59148, 59151};
} // namespace

// The sort fields are the Sort Unassigned Queue dialog's own.
std::vector<int> CPageOrder::OrderFieldIds(int erpVersion) { return OrderSortFieldIds(erpVersion); }
std::vector<int> CPageOrder::ActivityFieldIds() { return ActivitySortFieldIds(); }

CPageOrder::CPageOrder(QWidget* parent) : CSettingsPage("Order/Order Activity", parent)
{
    RegisterSettingsDlgStrings();
    m_statusGrid = new CSettingsGrid(8, {2000, 2000, 2000}, this);
    m_statusGrid->setObjectName("statusGrid");
    for (int row = 1; row <= 7; ++row) {
        m_checks[row] = new QCheckBox;
        m_checks[row]->setObjectName(kFlagNames[row]);
        m_statusGrid->PlaceControl(row, 1, m_checks[row], true);
        // The clicked signal is not sent by setChecked, so showing the values does not mark the
        // page as modified.
        connect(m_checks[row], &QCheckBox::clicked, this, [this, row] { OnCheck(row); });
    }
    m_colourButton = new QPushButton("....");
    m_colourButton->setObjectName("colour");
    m_statusGrid->SetColourButton(m_colourButton, 2, 1, 7, 0.25);
    connect(m_colourButton, &QPushButton::clicked, this, &CPageOrder::OnColourButton);

    m_symbolGrid = new CSettingsGrid(4, {3000, 3000}, this);
    m_symbolGrid->setObjectName("symbolGrid");
    for (int row = 0; row < 4; ++row) {
        m_symbols[row] = new CIconComboBox;
        m_symbols[row]->setObjectName(kSymbolNames[row]);
        m_symbolGrid->PlaceControl(row, 1, m_symbols[row], false);
        // Makes room for the icon plus 6 pixels but never makes a row lower than it already is.
        m_symbolGrid->setRowHeight(row, std::max(m_symbolGrid->rowHeight(row), m_symbols[row]->MeasureItem() + 6));
        // Row 2, for example, writes element kSybl + 2, which is kSyap.
        connect(m_symbols[row], &QComboBox::activated, this, [this, row](int index) { OnSelect(kSybl + row, index); });
    }
    // Takes the height of row 0 for all four rows and adds the frame at top and bottom, so the
    // grid needs no scrolling as long as the rows are equally high.
    m_symbolGrid->setFixedHeight(4 * m_symbolGrid->rowHeight(0) + 2 * m_symbolGrid->frameWidth());

    // Each box carries the index of the value it edits, so one handler, OnSelect, serves all four.
    auto makeCombo = [this](const char* name, int value) {
        auto* box = new QComboBox;
        box->setObjectName(name);
        connect(box, &QComboBox::activated, this, [this, value](int index) { OnSelect(value, index); });
        return box;
    };
    m_orderSort = makeCombo("dsuo", kDsuo);
    m_activitySort = makeCombo("dsua", kDsua);
    m_orderBarText = makeCombo("obdc", kObdc);
    m_activityBarText = makeCombo("abdc", kAbdc);
    auto* other = new QGroupBox("Other", this);
    auto* form = new QFormLayout(other);
    form->addRow("Sort Unassigned Orders by", m_orderSort);
    form->addRow("Sort Unassigned Activities by", m_activitySort);
    form->addRow("Order Block Description", m_orderBarText);
    form->addRow("Activity Block Description", m_activityBarText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_statusGrid);
    layout->addWidget(m_symbolGrid);
    layout->addWidget(other);
    layout->addStretch();
}

void CPageOrder::SetData(const std::array<int, kValues>& values)
{
    // Only the array changes here; the controls follow at the next DoDataExchange(false).
    m_values = values;
    m_bShowAgain = 1;
}

void CPageOrder::GetData(std::array<int, 18>& values, std::string& dsuo, std::string& dsua, std::string& obdc,
                         std::string& abdc) const
{
    // The first 18 elements, kVfro to kSyaa, go out as numbers. The last four are list positions
    // and go out as decimal text, so position 3 becomes "3".
    std::copy_n(m_values.begin(), 18, values.begin());
    dsuo = IntToStr(m_values[kDsuo]);
    dsua = IntToStr(m_values[kDsua]);
    obdc = IntToStr(m_values[kObdc]);
    abdc = IntToStr(m_values[kAbdc]);
}

void CPageOrder::FillSorted(QComboBox* box, const std::vector<int>& ids)
{
    QStringList texts;
    for (int id : ids) texts << Text(id);
    // Compares without regard to case by the rules of the user's locale. The stored value is a
    // position in this sorted list, so changing a text, the set of ids or the comparison changes
    // which description a stored number selects.
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
    });
    box->addItems(texts);
}

void CPageOrder::OnInitDialog()
{
    // The two sort lists keep the order of their ids, unlike the bar texts, and the stored value
    // is the position in that order.
    for (int id : ActivityFieldIds()) m_activitySort->addItem(Text(id));
    // With no host the list is built for version 0.
    for (int id : OrderFieldIds(m_pHost ? m_pHost->ErpVersion() : 0)) m_orderSort->addItem(Text(id));
    FillSorted(m_activityBarText, std::vector<int>(std::begin(kActivityBarTexts), std::end(kActivityBarTexts)));
    FillSorted(m_orderBarText, std::vector<int>(std::begin(kOrderBarTexts), std::end(kOrderBarTexts)));
    for (int row = 0; row < 4; ++row) {
        // Eight icons, 184 to 191. The value stored is the position, so 3 means icon 187.
        for (int icon = kFirstSymbolIcon; icon < kFirstSymbolIcon + 8; ++icon) m_symbols[row]->AddIcon(icon);
        m_symbolGrid->SetTitle(row, 0, Text(kSymbolTitles[row]));
    }
    m_symbols[0]->SetCurSel(0);
    m_statusGrid->SetTitle(0, 0, Text(IDS_GRID_STATUS));
    m_statusGrid->SetTitle(0, 1, Text(IDS_GRID_VIEW));
    m_statusGrid->SetTitle(0, 2, Text(IDS_GRID_COLOR));
    // Relies on seven consecutive string ids starting at IDS_STATUS_FREE, in the order of the
    // flags kVfro to kVclo.
    for (int row = 1; row <= 7; ++row) m_statusGrid->SetTitle(row, 0, Text(IDS_STATUS_FREE + row - 1));
    // Has to come after the lists are filled: in an empty list no index is valid and nothing would
    // be selected.
    DoDataExchange(false);
}

void CPageOrder::DoDataExchange(bool save)
{
    if (save) return;  // every control writes its value the moment it changes
    for (int row = 1; row <= 7; ++row) {
        // Row 3 reads flag kVrlo, element 2, and colour kCrlo, element 9. Inserting a value into
        // only one of the two enum groups would break this pairing.
        m_checks[row]->setChecked(m_values[kVfro + row - 1] != 0);
        m_statusGrid->SetColour(row, 2, m_values[kCfro + row - 1]);
    }
    // An index the list does not hold shows no selection; the value stays.
    for (int row = 0; row < 4; ++row) m_symbols[row]->SetCurSel(m_values[kSybl + row]);
    auto show = [](QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); };
    show(m_orderSort, m_values[kDsuo]);
    show(m_activitySort, m_values[kDsua]);
    show(m_orderBarText, m_values[kObdc]);
    show(m_activityBarText, m_values[kAbdc]);
}

void CPageOrder::OnCheck(int row)
{
    // The flag is stored as exactly 1 or 0, although any value other than 0 is shown as checked.
    m_values[kVfro + row - 1] = m_checks[row]->isChecked() ? 1 : 0;
    SetModified(true);
}

void CPageOrder::OnSelect(int value, int index)
{
    m_values[value] = index;
    SetModified(true);
}

void CPageOrder::OnColourButton()
{
    const int row = m_statusGrid->currentRow();
    // Row 0 holds the titles and a grid without a current cell has no valid row, so neither may
    // reach the index below.
    if (row >= 1 && row <= 7) {
        // A reference into the array: it offers the present colour to the chooser and then takes
        // the new one.
        int& value = m_values[kCfro + row - 1];
        if (const auto chosen = ChooseColour(this, value)) {
            // Black is stored as 1, not 0.
            value = *chosen == 0 ? 1 : *chosen;
            m_statusGrid->SetColour(row, 2, value);
        }
    }
    SetModified(true);
}
