/*
 * Fills four checkable lists with the host's reference entries and turns the ticks into
 * caret-marked text and back. The selection strings hold the stored state: Fill and CheckFrom tick
 * the lists from them, and DoDataExchange(true) rebuilds them through Build. Tokens and EntryCode
 * reduce both sides to the bare code, which makes a text and a list entry comparable. The host has
 * to be set before OnInitDialog runs, since without one the lists get no entries and are hidden.
 */
#include "dialogs/page_selection.h"

#include "dialogs/settings_editor_host.h"
#include "dialogs/settings_ids.h"
#include "records/convert.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

CPageSelection::CPageSelection(QWidget* parent) : CSettingsPage("Selection", parent)
{
    RegisterSettingsDlgStrings();
    const char* names[] = {"centers", "areas", "skills", "availability"};
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QString(names[i]) + "Label");
        m_lists[i] = new QListWidget(this);
        m_lists[i]->setObjectName(names[i]);
        // Labels and lists take alternate rows in two columns: i = 3 puts its label at row 2 and
        // its list at row 3, both in column 1. The radio buttons follow in row 4.
        layout->addWidget(m_labels[i], (i / 2) * 2, i % 2);
        layout->addWidget(m_lists[i], (i / 2) * 2 + 1, i % 2);
        connect(m_lists[i], &QListWidget::itemChanged, this, [this] { SetModified(true); });
    }
    m_allSkills = new QRadioButton("Select Engineers with All Skills", this);
    m_allSkills->setObjectName("allSkills");
    m_anySkill = new QRadioButton("Select Engineers with Any Skill", this);
    m_anySkill->setObjectName("anySkill");
    layout->addWidget(m_allSkills, 4, 0);
    layout->addWidget(m_anySkill, 4, 1);
    connect(m_allSkills, &QRadioButton::clicked, this, [this] { m_bAllSkills = 1; });
    connect(m_anySkill, &QRadioButton::clicked, this, [this] { m_bAllSkills = 0; });
}

// Walks from caret to caret; text before the first one is ignored. "^AB^C" has carets at 0 and 3,
// so the first token is two characters from position 1, "AB", and the last runs to the end, "C". A
// lone "^" gives one empty token, which stands for the blank entry, while an empty text gives no
// tokens.
std::vector<std::string> CPageSelection::Tokens(const std::string& selection)
{
    std::vector<std::string> tokens;
    size_t caret = selection.find('^');
    while (caret != std::string::npos) {
        const size_t next = selection.find('^', caret + 1);
        tokens.push_back(TrimRight(selection.substr(caret + 1, next == std::string::npos ? next : next - caret - 1)));
        caret = next;
    }
    return tokens;
}

// "[AB] - Text" has its closing bracket at 3, so two characters from position 1 are taken. The
// blank entry "[ ] - " comes out as an empty code, which matches the empty token.
std::string CPageSelection::EntryCode(const QString& entry)
{
    const int close = entry.indexOf(']');
    const QString code = close < 0 ? entry.mid(1) : entry.mid(1, close - 1);
    return TrimRight(code.toStdString());
}

std::string& CPageSelection::Selection(List list)
{
    switch (list) {
    case kCenters: return m_strServiceCenters;
    case kAreas: return m_strServiceAreas;
    case kSkills: return m_strSkills;
    default: return m_strAvailabilities;
    }
}

void CPageSelection::Fill(List list, const std::vector<CReferenceEntry>& entries, int labelId, bool emptyFirst)
{
    // New check states raise itemChanged, which would mark the page modified although the planner
    // ticked nothing.
    QSignalBlocker block(m_lists[list]);
    m_lists[list]->clear();
    if (entries.empty()) {
        m_labels[list]->setText("");
        m_lists[list]->hide();
        return;
    }
    m_labels[list]->setText(Text(labelId));
    m_lists[list]->show();
    auto add = [this, list](const QString& text) {
        auto* item = new QListWidgetItem(text, m_lists[list]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    };
    if (emptyFirst) add("[ ] - ");
    for (const auto& entry : entries)
        add(QString::fromStdString("[" + entry.code + "] - " + entry.description));
    CheckFrom(list, Selection(list));
}

void CPageSelection::OnInitDialog()
{
    const std::vector<CReferenceEntry> none;
    Fill(kCenters, m_pHost ? m_pHost->ServiceCenters() : none, IDS_SEL_SERVICE_CENTERS, false);
    Fill(kAreas, m_pHost ? m_pHost->ServiceAreas() : none, IDS_SEL_SERVICE_AREAS, true);
    Fill(kSkills, m_pHost ? m_pHost->Skills() : none, IDS_SEL_SKILLS, true);
    // The radio shows the settings in use, as the selection bar does.
    if (m_pHost) m_bAllSkills = m_pHost->CurrentSettings().alsk;
    (m_bAllSkills ? m_allSkills : m_anySkill)->setChecked(true);
    Fill(kAvailability, m_pHost ? m_pHost->AvailabilityTypes() : none, IDS_SEL_AVAILABILITY_TYPES, false);
    m_bWindowCreated = 1;
}

// Sets each item either way, so ticks left from an earlier selection are cleared too. A code in
// the text that has no entry in the list ticks nothing.
void CPageSelection::CheckFrom(List list, const std::string& selection)
{
    const std::vector<std::string> tokens = Tokens(selection);
    QSignalBlocker block(m_lists[list]);
    for (int i = 0; i < m_lists[list]->count(); ++i) {
        QListWidgetItem* item = m_lists[list]->item(i);
        const bool chosen = std::find(tokens.begin(), tokens.end(), EntryCode(item->text())) != tokens.end();
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

std::string CPageSelection::Build(List list) const
{
    std::string text;
    for (int i = 0; i < m_lists[list]->count(); ++i) {
        const QListWidgetItem* item = m_lists[list]->item(i);
        if (item->checkState() == Qt::Checked) text += "^" + EntryCode(item->text());
    }
    return text;
}

// These read the ticks as they stand now, not the strings of the last save.
void CPageSelection::GetServiceCenterSelection(std::string& text) const { text = Build(kCenters); }
void CPageSelection::GetServiceAreaSelection(std::string& text) const { text = Build(kAreas); }
void CPageSelection::GetSkillSelection(std::string& text) const { text = Build(kSkills); }
void CPageSelection::GetAvailabilitySelection(std::string& text) const { text = Build(kAvailability); }

void CPageSelection::DoDataExchange(bool save)
{
    for (List list : {kCenters, kAreas, kSkills, kAvailability}) {
        if (save)
            Selection(list) = Build(list);
        else
            CheckFrom(list, Selection(list));
    }
}
