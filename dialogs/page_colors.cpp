/*
 * Runs the tab with three keyed colour lists, each worked through a combo box, a swatch and a
 * button. The selected combo entry becomes a key, the key is looked up in the list's text, and the
 * colour found goes to the member that the swatch paints. A newly chosen colour is written to that
 * member and to the text at once, so a save has nothing left to collect. Arrays, members and texts
 * are all reached through the List enum, so its order has to match the arrays built in the
 * constructor.
 */
#include "dialogs/page_colors.h"

#include "dialogs/colour_choice.h"
#include "dialogs/settings_editor_host.h"
#include "dialogs/settings_ids.h"
#include "records/convert.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

// The bordered picture beside each list, filled with the chosen entry's colour.
class CColourSwatch : public QFrame {
public:
    CColourSwatch(const int& colour, QWidget* parent) : QFrame(parent), m_colour(colour)
    {
        setFrameStyle(QFrame::Box);
        setFixedSize(34, 18);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter(this).fillRect(QRect(0, 0, 32, 16), ColourFromStored(m_colour));
    }

private:
    // A reference to the page's own colour member, not a copy: the page changes the member and
    // repaints, with no setter to call. The member must therefore outlive the swatch.
    const int& m_colour;
};

namespace {
// One kEntry both closes an entry and opens the next, so two entries share the mark between them.
constexpr char kEntry = '\x01';
constexpr char kValue = '\x02';
// The blank availability type is a real entry. KeyOf trims its text to nothing, so this six-blank
// key stands in for it in the list.
const std::string kBlankAvailability(6, ' ');
} // namespace

int CPagePriorityServiceType::ColourOfKey(const std::string& list, const std::string& key)
{
    // Searching with both marks around the key stops a short key from matching the tail of a
    // longer one: A is not found inside BA.
    const std::string entry = kEntry + key + kValue;
    const size_t pos = list.find(entry);
    if (pos == std::string::npos) return kWhite;
    const size_t start = pos + entry.size();
    // With chr(1) A chr(2) 255 chr(1), pos is 0, start 3 and end 6, which cuts out 255. When no
    // closing mark follows, the colour runs to the end of the text.
    const size_t end = list.find(kEntry, start);
    return static_cast<int>(StrToLong(list.substr(start, end == std::string::npos ? std::string::npos : end - start)));
}

void CPagePriorityServiceType::StoreColour(std::string& list, const std::string& key, int colour)
{
    const std::string entry = kEntry + key + kValue;
    const std::string value = LongToStr(colour);
    const size_t pos = list.find(entry);
    if (pos != std::string::npos) {
        const size_t start = pos + entry.size();
        const size_t end = list.find(kEntry, start);
        // The entry is the last one and lacks its closing mark, so everything after chr(2) is
        // replaced and the mark is put back.
        if (end == std::string::npos)
            list.replace(start, std::string::npos, value + kEntry);
        else
            list.replace(start, end - start, value);
        return;
    }
    list = Trim(list);
    // The first entry has no neighbour to share a mark with and brings its own opening one.
    if (list.empty()) {
        list = entry + value + kEntry;
        return;
    }
    // A list that lost its closing chr(1) would glue the new key onto the
    // last colour.
    if (list.back() != kEntry) list += kEntry;
    // No opening mark here, because the list now ends in one. Adding B with 16 to chr(1) A chr(2)
    // 255 chr(1) appends B chr(2) 16 chr(1). A second mark would leave an empty entry between the
    // two.
    list += key + kValue + value + kEntry;
}

std::string CPagePriorityServiceType::PriorityKey(double threshold)
{
    char buf[64];
    // Rounding to float first can change the second decimal: 0.045 gives 0.05 this way but 0.04
    // straight from the double. Dropping the cast would make such keys miss the colours already
    // stored under them. The longest float needs 39 digits, a sign, the point and two decimals, so
    // the buffer is large enough.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(static_cast<float>(threshold)));
    return buf;
}

CPagePriorityServiceType::CPagePriorityServiceType(QWidget* parent) : CSettingsPage("Colors", parent)
{
    RegisterSettingsDlgStrings();
    const char* titles[] = {"Priority Timescale", "Service Type", "Availability Type"};
    const char* names[] = {"priority", "serviceType", "availability"};
    // Same order as the List enum, since the loop index is cast to List below.
    int* colours[] = {&m_nPriorityColour, &m_nServiceTypeColour, &m_nAvailabilityColour};
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        auto* group = new QGroupBox(titles[i], this);
        auto* row = new QHBoxLayout(group);
        m_combos[i] = new QComboBox(group);
        m_combos[i]->setObjectName(names[i]);
        m_combos[i]->setMinimumWidth(120);
        m_swatches[i] = new CColourSwatch(*colours[i], group);
        m_swatches[i]->setObjectName(QString(names[i]) + "Swatch");
        m_buttons[i] = new QPushButton("Change Color", group);
        m_buttons[i]->setObjectName(QString(names[i]) + "Change");
        row->addWidget(m_combos[i]);
        row->addWidget(m_swatches[i]);
        row->addWidget(m_buttons[i]);
        row->addStretch();
        layout->addWidget(group);
        const List list = static_cast<List>(i);
        // The activated signal comes only from the user's choice, not from setCurrentIndex, so
        // code that sets the index has to call ShowColour itself.
        connect(m_combos[i], &QComboBox::activated, this, [this, list] { ShowColour(list); });
    }
    layout->addStretch();
    connect(m_buttons[0], &QPushButton::clicked, this, &CPagePriorityServiceType::OnChangePriorityColour);
    connect(m_buttons[1], &QPushButton::clicked, this, &CPagePriorityServiceType::OnChangeServiceTypeColour);
    connect(m_buttons[2], &QPushButton::clicked, this, &CPagePriorityServiceType::OnChangeAvailabilityColour);
}

std::string& CPagePriorityServiceType::ListString(List list)
{
    return list == kPriority ? m_strPriorities : list == kServiceType ? m_strServiceTypes : m_strAvailabilities;
}

int& CPagePriorityServiceType::SwatchColour(List list)
{
    return list == kPriority ? m_nPriorityColour : list == kServiceType ? m_nServiceTypeColour : m_nAvailabilityColour;
}

void CPagePriorityServiceType::OnInitDialog()
{
    m_nAvailabilityColour = m_nServiceTypeColour = m_nPriorityColour = kWhite;
    // Without a host the combos stay empty, the index becomes -1 and the swatches stay white.
    if (m_pHost) {
        for (double threshold : m_pHost->TimeScaleThresholds())
            m_combos[kPriority]->addItem(QString::fromStdString(PriorityKey(threshold)));
        for (const auto& type : m_pHost->ServiceTypes())
            m_combos[kServiceType]->addItem(QString::fromStdString(type.code));
        for (const auto& type : m_pHost->AvailabilityTypes())
            m_combos[kAvailability]->addItem(QString::fromStdString(type.code));
    }
    for (List list : {kPriority, kServiceType, kAvailability}) {
        m_combos[list]->setCurrentIndex(m_combos[list]->count() > 0 ? 0 : -1);
        ShowColour(list);
    }
}

std::string CPagePriorityServiceType::KeyOf(List list) const
{
    const std::string text = m_combos[list]->currentText().toStdString();
    // Only priority keys lose blanks on both sides. For the other two lists leading blanks belong
    // to the key and only trailing ones go.
    if (list == kPriority) return Trim(text);
    const std::string key = TrimRight(text);
    if (list == kAvailability && key.empty()) return kBlankAvailability;
    return key;
}

void CPagePriorityServiceType::ShowColour(List list)
{
    // Both early returns leave the swatch at the colour it had. A blank text stops here except for
    // availability, where blank is a valid type.
    if (m_combos[list]->currentIndex() < 0) return;
    if (list != kAvailability && TrimRight(m_combos[list]->currentText().toStdString()).empty()) return;
    SwatchColour(list) = ColourOfKey(ListString(list), KeyOf(list));
    update();
}

void CPagePriorityServiceType::ChangeColour(List list)
{
    const auto chosen = ChooseColour(this, -1);
    if (!chosen) return;
    // Black is kept as 1, so a chosen colour never enters the list as 0.
    const int colour = *chosen == 0 ? 1 : *chosen;
    SwatchColour(list) = colour;
    update();
    // With nothing selected there is no key to store the colour under.
    if (m_combos[list]->currentIndex() >= 0) StoreColour(ListString(list), KeyOf(list), colour);
    m_bShowAgain = 1;
    SetModified(true);
}

void CPagePriorityServiceType::OnChangePriorityColour() { ChangeColour(kPriority); }
void CPagePriorityServiceType::OnChangeServiceTypeColour() { ChangeColour(kServiceType); }
void CPagePriorityServiceType::OnChangeAvailabilityColour() { ChangeColour(kAvailability); }

void CPagePriorityServiceType::DoDataExchange(bool save)
{
    if (save) return;  // the lists change the moment a colour is chosen
    // Looks the colours up again, so lists assigned since the last call take effect.
    for (List list : {kPriority, kServiceType, kAvailability}) ShowColour(list);
}
