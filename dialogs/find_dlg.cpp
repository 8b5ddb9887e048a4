/*
 * Finds an item by up to three typed keys, with fields that depend on the current view. LayoutOf
 * decides which fields and buttons appear, and OnInitDialog applies that once, at the end of the
 * constructor. On OK the board is tried first through GoToItem; only if that fails, and the queue
 * box is ticked in a queue view, does FindQueueRow search the queue. When nothing matches, the
 * dialog stays open with a message for the view.
 */
#include "dialogs/find_dlg.h"

#include "dialogs/find_ids.h"
#include "dialogs/wait_cursor.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The queue's columns of the order number and the activity line.
constexpr int kOrderColumn = 2;
constexpr int kLineColumn = 3;

struct CFindField {
    int label = 0;  // 0: the field is not shown
    int maxLength = 0;
};

struct CFindLayout {
    CFindField fields[3];
    bool queue = false;
    bool orderActivities = false;
};

// Gives the fields for a view, then whether the queue box and the Order Activities button appear.
// An empty pair of braces leaves label 0 and so hides that field. A view without a case of its own
// gets just the service order field.
CFindLayout LayoutOf(int viewType, int erpVersion)
{
    switch (viewType) {
    case kOrdersByEngineer: return {{{IDS_FIND_SERVICE_ORDER, 9}, {}, {}}, true, true};
    case kActivitiesByEngineer: return {{{IDS_FIND_ORDER_NUMBER, 9}, {IDS_FIND_ACTIVITY_LINE, 3}, {}}, true, true};
    case kActivitiesByObjects: return {{{IDS_FIND_ORDER_NUMBER, 9}, {IDS_FIND_ACTIVITY_LINE, 3}, {}}, false, false};
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects:
        return {{{IDS_FIND_CONFIGURATION, 8},
                 {IDS_FIND_REFERENCE_ACTIVITY, erpVersion == 6 ? 16 : 8},
                 {IDS_FIND_ACTIVITY_LINE, 4}},
                false,
                false};
    case kActivitiesByOrder: return {{{IDS_FIND_ORDER_NUMBER, 9}, {IDS_FIND_ACTIVITY_LINE, 3}, {}}, true, false};
    default: return {{{IDS_FIND_SERVICE_ORDER, 9}, {}, {}}, false, false};
    }
}

// A hidden field counts as empty, so text left in it cannot reach the search. isHidden tests the
// field's own setting, whereas isVisible would also be false while the dialog itself is not on
// screen.
std::string Shown(const QLineEdit* edit) { return edit->isHidden() ? std::string() : edit->text().toStdString(); }

} // namespace

CFindDlg::CFindDlg(IFindHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    RegisterFindDlgStrings();
    setWindowTitle("Find");
    m_label1 = new QLabel(this);
    m_label2 = new QLabel(this);
    m_label3 = new QLabel(this);
    m_key1 = new QLineEdit(this);
    m_key1->setObjectName("key1");
    m_key2 = new QLineEdit(this);
    m_key2->setObjectName("key2");
    m_key3 = new QLineEdit(this);
    m_key3->setObjectName("key3");
    m_queue = new QCheckBox("Unassigned Queue", this);
    m_queue->setObjectName("queue");
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");
    m_orderActivities = new QPushButton("Order Activities", this);
    m_orderActivities->setObjectName("orderActivities");
    // Push buttons in a dialog are auto-default, so with the focus here Enter would press this one
    // instead of OK.
    m_orderActivities->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(m_label1, 0, 0);
    fields->addWidget(m_key1, 0, 1);
    fields->addWidget(m_label2, 1, 0);
    fields->addWidget(m_key2, 1, 1);
    fields->addWidget(m_label3, 2, 0);
    fields->addWidget(m_key3, 2, 1);
    fields->addWidget(m_queue, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_orderActivities);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CFindDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CFindDlg::reject);
    connect(m_queue, &QCheckBox::clicked, this, &CFindDlg::OnQueueClicked);
    connect(m_orderActivities, &QPushButton::clicked, this, &CFindDlg::OnOrderActivities);
    OnInitDialog();
}

void CFindDlg::OnInitDialog()
{
    // setChecked does not emit clicked, so OnQueueClicked will not run here and the flag has to be
    // reset by hand.
    m_bQueue = 0;
    m_queue->setChecked(false);
    const CFindLayout layout = LayoutOf(m_host.ViewType(), m_host.ErpVersion());
    QLabel* labels[] = {m_label1, m_label2, m_label3};
    QLineEdit* edits[] = {m_key1, m_key2, m_key3};
    std::string* texts[] = {&m_strLabel1, &m_strLabel2, &m_strLabel3};
    for (int i = 0; i < 3; ++i) {
        const CFindField& field = layout.fields[i];
        *texts[i] = field.label ? strings::Load(field.label) : std::string();
        labels[i]->setText(QString::fromStdString(*texts[i]));
        labels[i]->setVisible(field.label != 0);
        edits[i]->setVisible(field.label != 0);
        if (field.label) edits[i]->setMaxLength(field.maxLength);
    }
    m_queue->setVisible(layout.queue);
    m_orderActivities->setVisible(layout.orderActivities);
    m_key1->setFocus();
}

void CFindDlg::OnQueueClicked() { m_bQueue = m_queue->isChecked() ? 1 : 0; }

void CFindDlg::OnOrderActivities()
{
    m_host.ShowOrderActivities(m_key1->text().toUpper().toStdString(), m_bQueue);
    // Calls the base class directly, because this class's own accept would start a search.
    QDialog::accept();
}

int CFindDlg::FindQueueRow(const std::string& key1, const std::string& key2) const
{
    const int rows = m_host.QueueRowCount();
    if (!key2.empty()) {
        const int line = StrToInt(key2);
        for (int i = 0; i < rows; ++i)
            if (m_host.QueueText(i, kOrderColumn) == key1 && StrToInt(m_host.QueueText(i, kLineColumn)) == line)
                return i;
        for (int i = 0; i < rows; ++i)
            if (m_host.QueueText(i, kOrderColumn) >= key1 && StrToInt(m_host.QueueText(i, kLineColumn)) >= line)
                return i;
        return -1;
    }
    for (int i = 0; i < rows; ++i)
        if (m_host.QueueText(i, kOrderColumn) == key1) return i;
    for (int i = 0; i < rows; ++i)
        if (m_host.QueueText(i, kOrderColumn) >= key1) return i;
    return -1;
}

int CFindDlg::NotFoundMessage() const
{
    switch (m_host.ViewType()) {
    case kOrdersByEngineer:
    case kOrdersByConfiguration: return IDS_FIND_ORDER_NOT_FOUND;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects: return IDS_FIND_PLANNED_ACTIVITY_NOT_FOUND;
    default: return IDS_FIND_ACTIVITY_NOT_FOUND;
    }
}

void CFindDlg::accept()
{
    {
        CWaitCursor wait;
        // Only the first key is put in upper case; the other two are passed on as typed.
        const std::string key1 = m_key1->isHidden() ? std::string() : m_key1->text().toUpper().toStdString();
        const std::string key2 = Shown(m_key2);
        const std::string key3 = Shown(m_key3);
        if (m_host.GoToItem(key1, key2, key3)) {
            QDialog::accept();
            return;
        }
        const int view = m_host.ViewType();
        const bool queueView = view == kOrdersByEngineer || IsActivityQueueView(view);
        // An empty order number must not get this far: every text is at or after "", so the near
        // match would pick a row the planner never asked for.
        if (m_bQueue && queueView && !key1.empty()) {
            const int row = FindQueueRow(key1, key2);
            if (row >= 0) {
                m_host.ShowQueueRow(row);
                QDialog::accept();
                return;
            }
        }
    }
    // The block above has ended, so the wait cursor object is destroyed before the message box
    // opens. The focus then returns to the first key for another try.
    ShowMessageId(NotFoundMessage(), ui::kInformation, ui::kMbOk);
    m_key1->setFocus();
}
