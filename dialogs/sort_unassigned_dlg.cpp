/*
 * Fills two drop-downs from the settings in use, one with the sort fields of the current view's
 * queue and one with the sort directions, and on OK writes the choices back to those settings. A
 * choice is stored as its position in the list, so the order in which entries are added is part of
 * the stored format. The host supplies the view type, which decides between the order field (dsuo)
 * and the activity field (dsua) both when loading and when saving.
 */
#include "dialogs/sort_unassigned_dlg.h"

#include "dialogs/dialog_text.h"
#include "dialogs/queue_sort_fields.h"
#include "dialogs/sort_unassigned_ids.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// About 100 pixels of drop-down.
constexpr int kVisibleItems = 5;

using dialogtext::Text;

// An index outside the list becomes -1, which shows no choice: with three entries, 0 to 2 select a
// row, while 3 or -1 leave the box blank.
void Select(QComboBox* list, int index) { list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1); }

bool OrderQueue(int viewType) { return viewType == kOrdersByEngineer; }
bool ActivityQueue(int viewType) { return IsActivityQueueView(viewType); }

} // namespace

CSortUnassignedDlg::CSortUnassignedDlg(ISortUnassignedHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    // Must come before OnInitDialog, which loads its texts by id from the string table.
    RegisterSortUnassignedDlgStrings();
    setWindowTitle("Sort Unassigned Queue");
    auto* group = new QGroupBox(this);
    m_fieldLabel = new QLabel("Sort On", group);
    m_fieldLabel->setObjectName("fieldLabel");
    m_field = new QComboBox(group);
    m_field->setObjectName("field");
    m_orderLabel = new QLabel("Sort Order", group);
    m_orderLabel->setObjectName("orderLabel");
    m_sortOrder = new QComboBox(group);
    m_sortOrder->setObjectName("sortOrder");
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_fieldLabel, 0, 0);
    grid->addWidget(m_field, 0, 1);
    grid->addWidget(m_orderLabel, 1, 0);
    grid->addWidget(m_sortOrder, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CSortUnassignedDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CSortUnassignedDlg::reject);
    // Comes last because it fills the widgets created above.
    OnInitDialog();
}

void CSortUnassignedDlg::OnInitDialog()
{
    m_field->setMaxVisibleItems(kVisibleItems);
    m_sortOrder->setMaxVisibleItems(kVisibleItems);
    const CUserSettings& s = m_host.Settings();
    const int view = m_host.ViewType();
    // A view that is neither kind leaves the field list empty, and accept then stores nothing.
    if (OrderQueue(view)) {
        for (int id : OrderSortFieldIds(m_host.ErpVersion())) m_field->addItem(Text(id));
        Select(m_field, StrToInt(s.dsuo));
    } else if (ActivityQueue(view)) {
        for (int id : ActivitySortFieldIds()) m_field->addItem(Text(id));
        Select(m_field, StrToInt(s.dsua));
    }
    // The direction ids are consecutive, so i is both the offset of the text and the value kept in
    // dspr: 2 is Descending, 59259.
    for (int i = 0; i < 3; ++i) m_sortOrder->addItem(Text(IDS_SORTQ_NONE + i));
    m_strFieldLabel = strings::Load(IDS_SORTQ_FIELD_NAME);
    m_strOrderLabel = strings::Load(IDS_SORTQ_SORT_ORDER);
    Select(m_sortOrder, s.dspr);
    DoDataExchange();
}

// Copies the loaded texts to the labels, replacing the captions given in the constructor.
void CSortUnassignedDlg::DoDataExchange()
{
    m_fieldLabel->setText(QString::fromStdString(m_strFieldLabel));
    m_orderLabel->setText(QString::fromStdString(m_strOrderLabel));
}

void CSortUnassignedDlg::accept()
{
    const int view = m_host.ViewType();
    // Without a queue to sort, OK just closes the dialog and leaves the settings and the list as
    // they are.
    if (!OrderQueue(view) && !ActivityQueue(view)) {
        QDialog::accept();
        return;
    }
    CUserSettings& s = m_host.Settings();
    // A list that shows no choice (the stored value named no entry) keeps
    // the stored value: storing -1 would name no field and no direction.
    if (m_sortOrder->currentIndex() >= 0) s.dspr = m_sortOrder->currentIndex();
    if (m_field->currentIndex() >= 0) (OrderQueue(view) ? s.dsuo : s.dsua) = IntToStr(m_field->currentIndex());
    CUserSettingsList& list = m_host.SettingsList();
    // Removed before it is added, so that the list takes the changed record in place of the
    // earlier one.
    list.Remove(s);
    list.Add(s);
    QDialog::accept();
}
