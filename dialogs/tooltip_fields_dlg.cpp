/*
 * Shows six check lists, one for each kind of board view, and turns the ticked rows into the
 * settings texts. Opening fills each list with the labels for the host's back-end version and then
 * ticks the rows named by the stored texts. OK goes the other way: it collects the ticked rows,
 * checks that each text fits its column and passes all six to the host together. The row of an
 * entry is its item number throughout, so rows must stay in the order in which ToolTipFieldLabels
 * returns them.
 */
#include "dialogs/tooltip_fields_dlg.h"

#include "dialogs/dialog_text.h"
#include "dialogs/tooltip_fields_ids.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/string_table.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Dialog units of the dialog's 8-point font, in pixels.
QRect Dlu(int x, int y, int width, int height)
{
    // Multiplies before dividing and drops the fraction: a list 133 units wide and 71 high becomes
    // 199 by 115 pixels.
    auto px = [](int dlu) { return dlu * 3 / 2; };
    auto py = [](int dlu) { return dlu * 13 / 8; };
    return QRect(px(x), py(y), px(width), py(height));
}

using dialogtext::Text;

QListWidget* NewList(QWidget* parent, const char* name, const QRect& place)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setUniformItemSizes(true);
    // Sorting would move the rows away from their item numbers, and ticks would be stored for the
    // wrong fields.
    list->setSortingEnabled(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

QLabel* NewTitle(QWidget* parent, const char* name, const QRect& place)
{
    auto* title = new QLabel(parent);
    title->setObjectName(name);
    title->setGeometry(place);
    title->setWordWrap(true);
    return title;
}

// Collects the ticked row numbers: rows 0, 1 and 14 give "000114", and no ticks give an empty
// text.
std::string CheckedFields(const QListWidget& list)
{
    std::vector<int> items;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) items.push_back(i);
    return FormatToolTipFields(std::move(items));
}

// Replaces the first occurrence only, and returns the text unchanged when there is none. text is a
// copy, so the caller's string stays as it was.
std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// SetChecks and CheckFieldCounts walk this array. A list left out would show no stored ticks and
// have no length check. The order also decides which list is reported first when several are too
// full.
constexpr ToolTipList kLists[] = {
    ToolTipList::OrdersByEngineer,       ToolTipList::OrdersByConfiguration,  ToolTipList::ActivitiesByEngineer,
    ToolTipList::ActivitiesByObjects,    ToolTipList::PlannedByConfiguration, ToolTipList::PlannedByObjects,
};

} // namespace

CToolTipFieldsDlg::CToolTipFieldsDlg(IToolTipFieldsHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    // The titles and labels are loaded by id in OnInitDialog, so their texts must be registered
    // first.
    RegisterToolTipFieldsDlgStrings();
    setWindowTitle("ToolTip Fields");
    // Only the size is used: 329 by 311 units gives 493 by 505 pixels.
    setFixedSize(Dlu(0, 0, 329, 311).size());
    m_list1262 = NewList(this, "list1262", Dlu(21, 25, 133, 71));
    m_list1263 = NewList(this, "list1263", Dlu(21, 116, 133, 71));
    m_list1299 = NewList(this, "list1299", Dlu(175, 25, 133, 71));
    m_list1264 = NewList(this, "list1264", Dlu(175, 116, 133, 71));
    m_list1265 = NewList(this, "list1265", Dlu(21, 214, 133, 71));
    m_list1266 = NewList(this, "list1266", Dlu(175, 214, 133, 71));
    m_title1297 = NewTitle(this, "title1297", Dlu(21, 194, 133, 16));
    m_title1293 = NewTitle(this, "title1293", Dlu(21, 10, 133, 11));
    m_title1294 = NewTitle(this, "title1294", Dlu(175, 10, 133, 12));
    m_title1296 = NewTitle(this, "title1296", Dlu(175, 101, 133, 11));
    m_title1295 = NewTitle(this, "title1295", Dlu(21, 101, 133, 11));
    m_title1298 = NewTitle(this, "title1298", Dlu(175, 194, 133, 16));

    auto* ok = new QPushButton("OK", this);  // 1
    ok->setObjectName("ok");
    ok->setGeometry(Dlu(102, 290, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);  // 2
    cancel->setObjectName("cancel");
    cancel->setGeometry(Dlu(178, 290, 50, 14));
    // Tab order row by row, as the lists stand on the dialog.
    QWidget* order[] = {m_list1262, m_list1299, m_list1263, m_list1264, m_list1265, m_list1266, ok, cancel};
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs,
    // starting with the second entry.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    connect(ok, &QPushButton::clicked, this, &CToolTipFieldsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CToolTipFieldsDlg::reject);
    // Needs all lists and titles to exist, as it fills them through List and Title.
    OnInitDialog();
}

// The numbers in the member names do not follow the order of the lists: 1299 comes second. The
// GetCheckedFields methods repeat this mapping, so a change here must be made there too, or ticks
// are saved under another list's text.
QListWidget* CToolTipFieldsDlg::List(ToolTipList list) const
{
    switch (list) {
    case ToolTipList::OrdersByEngineer: return m_list1262;
    case ToolTipList::OrdersByConfiguration: return m_list1299;
    case ToolTipList::ActivitiesByEngineer: return m_list1263;
    case ToolTipList::ActivitiesByObjects: return m_list1264;
    case ToolTipList::PlannedByConfiguration: return m_list1265;
    case ToolTipList::PlannedByObjects: break;
    }
    return m_list1266;
}

// Must pair with List, so that each title stands above its own box.
QLabel* CToolTipFieldsDlg::Title(ToolTipList list) const
{
    switch (list) {
    case ToolTipList::OrdersByEngineer: return m_title1293;
    case ToolTipList::OrdersByConfiguration: return m_title1294;
    case ToolTipList::ActivitiesByEngineer: return m_title1295;
    case ToolTipList::ActivitiesByObjects: return m_title1296;
    case ToolTipList::PlannedByConfiguration: return m_title1297;
    case ToolTipList::PlannedByObjects: break;
    }
    return m_title1298;
}

// The ticks come last: SetChecks needs the row counts to judge the stored numbers, and filling a
// list clears it and leaves its rows unticked.
void CToolTipFieldsDlg::OnInitDialog()
{
    FillOrderFieldLists();
    FillActivityFieldLists();
    FillPlannedFieldLists();
    SetChecks();
}

void CToolTipFieldsDlg::FillList(ToolTipList list)
{
    Title(list)->setText(Text(ToolTipListTitleId(list)));
    QListWidget* box = List(list);
    box->clear();
    // The version decides which fields are offered and so the number of each row; it must be the
    // one for which the stored texts were written.
    for (const std::string& label : ToolTipFieldLabels(list, m_host.ErpVersion())) {
        // Passing the box to the constructor appends the item and makes the box its owner.
        auto* item = new QListWidgetItem(QString::fromStdString(label), box);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the unticked state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }
}

void CToolTipFieldsDlg::FillOrderFieldLists()
{
    FillList(ToolTipList::OrdersByEngineer);
    FillList(ToolTipList::OrdersByConfiguration);
}

void CToolTipFieldsDlg::FillActivityFieldLists()
{
    FillList(ToolTipList::ActivitiesByEngineer);
    FillList(ToolTipList::ActivitiesByObjects);
}

void CToolTipFieldsDlg::FillPlannedFieldLists()
{
    FillList(ToolTipList::PlannedByConfiguration);
    FillList(ToolTipList::PlannedByObjects);
}

void CToolTipFieldsDlg::SetChecks()
{
    const CToolTipFieldTexts texts = m_host.ToolTipFields();
    for (ToolTipList list : kLists) {
        QListWidget* box = List(list);
        // Parsing against the row count keeps n within the list, so item(n) exists. A stored
        // number beyond the last row ticks nothing, and the next successful OK writes the text
        // without it.
        for (int n : ParseToolTipFields(texts.Text(list), box->count())) box->item(n)->setCheckState(Qt::Checked);
    }
}

// These six follow the order of the settings texts, tobe to tpbo, and not the numbers of the
// controls.
std::string CToolTipFieldsDlg::GetCheckedFields1() const { return CheckedFields(*m_list1262); }
std::string CToolTipFieldsDlg::GetCheckedFields2() const { return CheckedFields(*m_list1299); }
std::string CToolTipFieldsDlg::GetCheckedFields3() const { return CheckedFields(*m_list1263); }
std::string CToolTipFieldsDlg::GetCheckedFields4() const { return CheckedFields(*m_list1264); }
std::string CToolTipFieldsDlg::GetCheckedFields5() const { return CheckedFields(*m_list1265); }
std::string CToolTipFieldsDlg::GetCheckedFields6() const { return CheckedFields(*m_list1266); }

// Stops at the first text that is too long, tells the planner the limit and the list's title, and
// puts the focus on that list.
bool CToolTipFieldsDlg::CheckFieldCounts(const CToolTipFieldTexts& texts)
{
    for (ToolTipList list : kLists) {
        const int max = MaxToolTipFields(list);
        // Compares characters, two for each field: 36 ticked order fields make 72 characters and
        // pass, while 37 make 74 and are refused.
        if (static_cast<int>(texts.Text(list).size()) <= 2 * max) continue;
        // Written as it is, the text would not fit its column: the database
        // would refuse it and the choice would be gone at the next start.
        ui::CMessageBoxRequest request;
        request.id = IDS_TT_TOO_MANY_FIELDS;
        // The number goes in first and the title second, so a "%d" inside a title would not be
        // mistaken for the placeholder.
        request.text = Replace(Replace(strings::Load(IDS_TT_TOO_MANY_FIELDS), "%d", std::to_string(max)), "%s",
                               strings::Load(ToolTipListTitleId(list)));
        request.caption = strings::Load(ui::kAppTitleId);
        request.kind = ui::kExclamation;
        request.flags = ui::kMbOk;
        ui::UserInterface().MessageBox(request);
        List(list)->setFocus();
        return false;
    }
    return true;
}

// False means that a list has too many fields and nothing was passed to the host. A failed save in
// the database still returns true, after a message, so the dialog closes.
bool CToolTipFieldsDlg::SaveCheckedFields()
{
    CToolTipFieldTexts texts;
    texts.tobe = GetCheckedFields1();
    texts.tobc = GetCheckedFields2();
    texts.tabe = GetCheckedFields3();
    texts.tabo = GetCheckedFields4();
    texts.tpbc = GetCheckedFields5();
    texts.tpbo = GetCheckedFields6();
    // Checked before the host is called, so one list that is too full holds back all six texts.
    if (!CheckFieldCounts(texts)) return false;
    // A database that refuses the texts must not go unnoticed: the session
    // keeps the choice, but the next start would not.
    if (!m_host.SaveToolTipFields(texts)) ShowMessageId(IDS_TT_NOT_SAVED, ui::kExclamation, ui::kMbOk);
    return true;
}

void CToolTipFieldsDlg::accept()
{
    // The dialog stays open with its ticks in place, so that the planner can remove some and press
    // OK again.
    if (!SaveCheckedFields()) return;
    QDialog::accept();
}
