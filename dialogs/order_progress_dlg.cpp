/*
 * Asks the host for the planned and actual duration of an order or one of its activities and shows
 * both as figures and bars. Labels, order number and activity list are filled once, just before
 * the dialog first appears, so SetOrder must come before that. Each press of the show button
 * queries the host anew and either replaces both figures and bars or clears them. Texts pass
 * through the m_str members, which DoDataExchange copies into the controls.
 */
#include "dialogs/order_progress_dlg.h"

#include "dialogs/dialog_text.h"
#include "dialogs/progress_ids.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/tokenizer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using dialogtext::Text;

QString Figure(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return QString::fromLatin1(text);
}

// part as per cent of whole, fractions cut off; nothing for a whole that
// is no positive length, never beyond the bar.
int Percent(double part, double whole)
{
    // Written as a negated comparison so that NaN is refused too, as any comparison with NaN is
    // false.
    if (!(whole > 0)) return 0;
    const double percent = part / whole * 100;
    if (!(percent > 0)) return 0;
    // Tested before the cast, since converting a double too large for an int is undefined. A part
    // of 1 in a whole of 3 gives 33.
    return percent >= 100 ? 100 : static_cast<int>(percent);
}

} // namespace

// Only a reference to the host is kept, so the host must outlive the dialog.
COrderProgressDlg::COrderProgressDlg(IOrderProgressHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    RegisterProgressDlgStrings();
    setWindowTitle("Order Progress");
    // The controls sit at fixed positions without a layout, so the size is fixed too: the figure
    // fields end at 290 + 88 = 378, which leaves the same margin of 12 as on the left.
    setFixedSize(390, 250);
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(true);
        return e;
    };
    auto bar = [this](const char* name) {
        auto* b = new QProgressBar(this);
        b->setObjectName(name);
        // The range matches the per cent values BarPercents returns, so they go to the bar as they
        // are.
        b->setRange(0, 100);
        b->setValue(0);
        b->setTextVisible(false);
        return b;
    };
    m_orderLabel = new QLabel(this);
    m_orderLabel->setObjectName("orderLabel");
    m_orderLabel->setGeometry(12, 14, 130, 22);
    m_orderEdit = edit("order");
    m_orderEdit->setGeometry(150, 14, 120, 22);
    m_activityLabel = new QLabel(this);
    m_activityLabel->setObjectName("activityLabel");
    m_activityLabel->setGeometry(12, 44, 130, 22);
    m_activity = new QComboBox(this);
    m_activity->setObjectName("activity");
    m_activity->setGeometry(150, 44, 120, 24);
    m_plannedLabel = new QLabel(this);
    m_plannedLabel->setObjectName("plannedLabel");
    m_plannedLabel->setGeometry(12, 84, 250, 20);
    m_plannedBar = bar("plannedBar");
    m_plannedBar->setGeometry(12, 106, 270, 20);
    m_plannedEdit = edit("planned");
    m_plannedEdit->setGeometry(290, 106, 88, 22);
    m_actualLabel = new QLabel(this);
    m_actualLabel->setObjectName("actualLabel");
    m_actualLabel->setGeometry(12, 140, 250, 20);
    m_actualBar = bar("actualBar");
    m_actualBar->setGeometry(12, 162, 270, 20);
    m_actualEdit = edit("actual");
    m_actualEdit->setGeometry(290, 162, 88, 22);
    m_show = new QPushButton("Show Progress", this);
    m_show->setObjectName("showProgress");
    m_show->setGeometry(278, 44, 100, 26);
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_ok->setGeometry(112, 208, 76, 28);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");
    m_cancel->setGeometry(202, 208, 76, 28);

    connect(m_show, &QPushButton::clicked, this, &COrderProgressDlg::OnShowProgress);
    connect(m_ok, &QPushButton::clicked, this, &COrderProgressDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &COrderProgressDlg::reject);
}

void COrderProgressDlg::setVisible(bool visible)
{
    // The order is set between construction and showing: the dialog fills
    // itself the first time it appears.
    if (visible && !m_bInitialised) {
        // Set before the fill, so that a nested call to setVisible cannot start it a second time.
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void COrderProgressDlg::OnInitDialog()
{
    m_strOrderLabel = Text(progress_ids::kServiceOrder);
    m_strActivityLabel = Text(progress_ids::kActivity);
    m_strOrder = QString::fromStdString(m_order.orno);

    const std::string data = m_host.ParameterData();
    // Without a separator find returns npos and substr takes the whole text; empty data gives an
    // empty unit between the brackets.
    const QString unit = QString::fromStdString(data.substr(0, data.find('\x01')));
    m_strPlannedLabel = Text(progress_ids::kPlanned) + " ( " + unit + " ) ";
    m_strActualLabel = Text(progress_ids::kActual) + " ( " + unit + " ) ";

    m_activity->clear();
    // The blank entry comes first and is selected below, so no single activity is chosen until the
    // planner picks one.
    m_activity->addItem(QString());
    CStringTokenizer lines;
    lines.AddDelimiter('\x01');
    lines.SetText(m_host.ActivitiesForOrder(m_order));
    while (auto line = lines.NextToken()) m_activity->addItem(QString::fromStdString(*line));
    m_activity->setCurrentIndex(0);
    // The figures are still empty here, so their fields stay blank until the first query.
    DoDataExchange(false);
}

std::pair<int, int> COrderProgressDlg::BarPercents(double planned, double actual)
{
    // NaN has to be caught first: a NaN planned value is neither larger nor smaller, yet differs
    // from 0, and would end up as two full bars.
    if (std::isnan(planned) || std::isnan(actual)) return {0, 0};
    // The longer duration fills its bar and the other is scaled against it: planned 8 and actual 6
    // give 100 and 75, planned 0 and actual 5 give 0 and 100.
    if (planned > actual) return {100, Percent(actual, planned)};
    if (planned < actual) return {Percent(planned, actual), 100};
    // Equal durations fill both bars, but two zeros leave both empty.
    if (planned != 0) return {100, 100};
    return {0, 0};
}

void COrderProgressDlg::SetBar(QProgressBar* bar, int percent)
{
    // From the start every time: pressing twice shows the same bars.
    bar->setValue(0);
    bar->setValue(percent);
}

void COrderProgressDlg::OnShowProgress()
{
    CActivityRecord activity;
    activity.orno = m_order.orno;
    // The number is read from the text of the chosen entry, not from its position in the list.
    activity.acln = StrToInt(Trim(m_activity->currentText().toStdString()));

    double planned = 0;
    double actual = 0;
    // The host fills both values by reference, and they are used only when it returns true.
    if (!m_host.GetActivityProgress(activity, planned, actual)) {
        // No answer: the figures of an earlier question must not stand for this one.
        ClearFigures();
        return;
    }
    m_strPlanned = Figure(planned);
    m_strActual = Figure(actual);
    const auto [plannedPercent, actualPercent] = BarPercents(planned, actual);
    SetBar(m_plannedBar, plannedPercent);
    SetBar(m_actualBar, actualPercent);
    DoDataExchange(false);
}

void COrderProgressDlg::ClearFigures()
{
    // The strings are emptied as well as the bars, because DoDataExchange would otherwise write
    // the old figures back.
    m_strPlanned.clear();
    m_strActual.clear();
    SetBar(m_plannedBar, 0);
    SetBar(m_actualBar, 0);
    DoDataExchange(false);
}

void COrderProgressDlg::DoDataExchange(bool saveAndValidate)
{
    // Pairs each string with its control, so a new text field needs only one more entry. The bars
    // and the activity list are not in the table and are set directly.
    struct {
        QString* value;
        QWidget* control;
    } texts[] = {
        {&m_strActual, m_actualEdit},          {&m_strActualLabel, m_actualLabel},
        {&m_strActivityLabel, m_activityLabel}, {&m_strOrderLabel, m_orderLabel},
        {&m_strPlannedLabel, m_plannedLabel},   {&m_strOrder, m_orderEdit},
        {&m_strPlanned, m_plannedEdit},
    };
    for (auto& t : texts) {
        // The controls are held as plain QWidget pointers; the cast yields null for a different
        // class, which picks the branch.
        if (auto* label = qobject_cast<QLabel*>(t.control)) {
            if (saveAndValidate)
                *t.value = label->text();
            else
                label->setText(*t.value);
        } else if (auto* edit = qobject_cast<QLineEdit*>(t.control)) {
            if (saveAndValidate)
                *t.value = edit->text();
            else
                edit->setText(*t.value);
        }
    }
}
