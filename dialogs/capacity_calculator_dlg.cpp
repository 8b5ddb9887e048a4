/*
 * Compares the hours engineers have available in a period with the hours that orders and planned
 * activities require, all of them asked from the host. OnCalculate builds the conditions, collects
 * one capacity row per item of each engineer's answer and fills the figures and the type list. The
 * ticked types then decide which rows count as available and which rows CalculateWeekly breaks
 * down by week. The weekly texts and rows are kept in members for OnWeeklyView, so a calculation
 * has to come before its view shows anything. A failed host call empties what that calculation had
 * gathered.
 */
#include "dialogs/capacity_calculator_dlg.h"

#include "dialogs/analysis_ids.h"
#include "dialogs/analysis_text.h"
#include "dialogs/capacity_conditions.h"
#include "dialogs/capacity_details_dlg.h"
#include "dialogs/check_combo_box.h"
#include "dialogs/weekly_analysis_dlg.h"
#include "dialogs/wait_cursor.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "res/translate.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using analysis::Fixed2;
using analysis::Text;
using analysis::TextStd;

// The conditions of one calculation, filled by BuildConditions and to be used only when that
// returned true.
struct CCapacityConditions {
    CSkillCondition skill;
    std::string order;
    std::string planned;
};

namespace {

CDateTime AtTime(const QDate& date, int hour, int minute, int second)
{
    return CDateTime(date.year(), date.month(), date.day(), hour, minute, second);
}

// An invalid date falls back to today, so a date field can be filled from it in either case.
QDate DateOf(const CDateTime& date)
{
    return date.IsValid() ? QDate(date.GetYear(), date.GetMonth(), date.GetDay()) : QDate::currentDate();
}

long Seconds(const CDateTime& date) { return static_cast<long>(ToCTime(date)); }

QLineEdit* Figure(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* text, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Qt makes push buttons in a dialog auto-default, so without this the Enter key in a date
    // field could set off a calculation.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CCapacityCalculatorDlg::CCapacityCalculatorDlg(ICapacityHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    // Has to come before OnInitDialog, which loads label texts by id.
    RegisterAnalysisDlgStrings();
    setWindowTitle("Capacity Calculator");

    m_startDate = new QDateEdit(this);
    m_startDate->setObjectName("startDate");
    m_startDate->setCalendarPopup(true);
    m_endDate = new QDateEdit(this);
    m_endDate->setObjectName("endDate");
    m_endDate->setCalendarPopup(true);
    m_skillCondition = new QComboBox(this);
    m_skillCondition->setObjectName("skillCondition");
    // The condition is read by its index, so the items may be in the planner's language.
    for (const char* item : {"Any Skill", "Full Skill Match", "Within Range"})
        m_skillCondition->addItem(res::Tr(res::kWindowTexts, QLatin1String(item)));
    m_calculate = Button(this, "Calculate", "calculate");
    m_calculateWeekly = Button(this, "Calculate Weekly", "calculateWeekly");
    m_weeklyView = Button(this, "Weekly View", "weeklyView");
    m_details = Button(this, "Details", "details");
    m_close = Button(this, "Close", "close");
    m_availableLabel = new QLabel(this);
    m_availableLabel->setObjectName("availableLabel");
    m_orderLabel = new QLabel(this);
    m_orderLabel->setObjectName("orderLabel");
    m_plannedLabel = new QLabel(this);
    m_plannedLabel->setObjectName("plannedLabel");
    m_types = new CCheckComboBox(this);
    m_types->setObjectName("types");
    m_available = Figure(this, "available");
    m_orderWork = Figure(this, "orderWork");
    m_orderTravel = Figure(this, "orderTravel");
    m_orderTotal = Figure(this, "orderTotal");
    m_plannedWork = Figure(this, "plannedWork");
    m_plannedTravel = Figure(this, "plannedTravel");
    m_plannedTotal = Figure(this, "plannedTotal");
    m_totalRequired = Figure(this, "totalRequired");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Start Date", this), 0, 0);
    grid->addWidget(m_startDate, 0, 1);
    grid->addWidget(new QLabel("End Date", this), 0, 2);
    grid->addWidget(m_endDate, 0, 3);
    grid->addWidget(new QLabel("Skill Condition", this), 1, 0);
    grid->addWidget(m_skillCondition, 1, 1);
    grid->addWidget(m_availableLabel, 2, 0);
    grid->addWidget(m_types, 2, 1);
    grid->addWidget(m_available, 2, 3);
    grid->addWidget(m_details, 2, 4);
    grid->addWidget(new QLabel("Work", this), 3, 1);
    grid->addWidget(new QLabel("Travel", this), 3, 2);
    grid->addWidget(new QLabel("Total", this), 3, 3);
    grid->addWidget(m_orderLabel, 4, 0);
    grid->addWidget(m_orderWork, 4, 1);
    grid->addWidget(m_orderTravel, 4, 2);
    grid->addWidget(m_orderTotal, 4, 3);
    grid->addWidget(m_plannedLabel, 5, 0);
    grid->addWidget(m_plannedWork, 5, 1);
    grid->addWidget(m_plannedTravel, 5, 2);
    grid->addWidget(m_plannedTotal, 5, 3);
    grid->addWidget(new QLabel("Total Required Capacity", this), 6, 0);
    grid->addWidget(m_totalRequired, 6, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addWidget(m_calculateWeekly);
    buttons->addWidget(m_weeklyView);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Runs before the signals are connected: setting the dates here does not call the change
    // handlers, which is why OnInitDialog sets m_start and m_end itself.
    OnInitDialog();

    connect(m_calculate, &QPushButton::clicked, this, &CCapacityCalculatorDlg::OnCalculate);
    connect(m_calculateWeekly, &QPushButton::clicked, this, &CCapacityCalculatorDlg::CalculateWeekly);
    connect(m_weeklyView, &QPushButton::clicked, this, &CCapacityCalculatorDlg::OnWeeklyView);
    connect(m_details, &QPushButton::clicked, this, &CCapacityCalculatorDlg::OnDetails);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_startDate, &QDateEdit::dateChanged, this, &CCapacityCalculatorDlg::OnStartChanged);
    connect(m_endDate, &QDateEdit::dateChanged, this, &CCapacityCalculatorDlg::OnEndChanged);
    connect(m_types, &CCheckComboBox::SelChange, this, &CCapacityCalculatorDlg::OnSelChangeTypes);
}

void CCapacityCalculatorDlg::OnInitDialog()
{
    std::string data;
    m_host.GetParameterData(data);  // without it the labels show no unit
    // The unit is the part before the first chr(1). Without a separator find gives npos and the
    // whole text is taken; an empty text gives an empty unit.
    const std::string unit = Trim(data.substr(0, data.find('\x01')));
    m_availableLabel->setText(Text(IDS_AVAILABLE_CAPACITY_HRS));
    m_orderLabel->setText(QString::fromStdString(TextStd(IDS_REQUIRED_CAPACITY_ORDER) + " ( " + unit + " )"));
    m_plannedLabel->setText(QString::fromStdString(TextStd(IDS_REQUIRED_CAPACITY_PLANNED) + " ( " + unit + " )"));

    const QDate today = QDate::currentDate();
    m_start = AtTime(today, 0, 0, 0);
    m_startDate->setDate(today);
    const QDate end = DateOf(m_host.Settings().pbet);
    // The period ends with the last second of its last day, so that day counts in full;
    // OnEndChanged keeps to the same rule.
    m_end = AtTime(end, 23, 59, 59);
    m_endDate->setDate(end);
    m_skillCondition->setCurrentIndex(kAnySkill);
}

void CCapacityCalculatorDlg::OnStartChanged() { m_start = AtTime(m_startDate->date(), 0, 0, 0); }

void CCapacityCalculatorDlg::OnEndChanged() { m_end = AtTime(m_endDate->date(), 23, 59, 59); }

// Builds the three conditions from the settings and the skill choice. Where it returns false it
// has already told the planner why, so callers just return.
bool CCapacityCalculatorDlg::BuildConditions(CCapacityConditions& c)
{
    // Equal dates pass, as the start is at 00:00:00 and the end at 23:59:59 of the same day.
    if (m_end < m_start) {
        ShowMessageId(IDS_END_BEFORE_START, ui::kExclamation, ui::kMbOk);
        return false;
    }
    const CUserSettings settings = m_host.Settings();
    const InListBuilder inList = [this](const std::string& list) { return m_host.MakeInListWithoutPrefix(list); };
    c.skill = BuildSkillCondition(settings.skse, m_skillCondition->currentIndex(), inList);
    c.order = BuildOrderCondition(settings.scse, settings.sase, inList);
    // The skill text is worked into the planned condition, so the skill has to be built first.
    // That is also why the host gets it separately for orders but not for plans.
    c.planned = BuildPlannedCondition(m_host.ErpVersion(), settings.scse, settings.sase, c.skill.text, inList);
    m_strSkillCondition = c.skill.text;
    // Kept for CalculateWeekly, which then leaves the required hours of each week at zero without
    // asking the host.
    m_nWeekGuard = c.skill.matchesNothing ? 1 : 0;
    // The ERP cuts longer conditions, which would count the wrong work.
    if (c.skill.text.size() > kMaxConditionLength || c.order.size() > kMaxConditionLength ||
        c.planned.size() > kMaxConditionLength) {
        ShowMessage(kQueryTooLongText, ui::kExclamation, ui::kMbOk);
        return false;
    }
    return true;
}

void CCapacityCalculatorDlg::ClearFigures()
{
    for (QLineEdit* edit : {m_available, m_orderWork, m_orderTravel, m_orderTotal, m_plannedWork, m_plannedTravel,
                            m_plannedTotal, m_totalRequired})
        edit->clear();
    // With the list empty IsTypeChecked is false for every row, so a weekly calculation finds no
    // capacity rows to ask for.
    m_types->ResetContent();
}

void CCapacityCalculatorDlg::OnCalculate()
{
    CWaitCursor wait;
    // Nothing of an earlier calculation stays on show while this one runs or after it fails.
    m_capacityRows.RemoveAll();
    ClearFigures();
    CCapacityConditions conditions;
    if (!BuildConditions(conditions)) return;

    // Rows of the engineers already answered are dropped too, so Details and the weekly
    // calculation cannot work on half a result. The wait cursor ends before the message box opens.
    auto fail = [&] {
        m_capacityRows.RemoveAll();
        wait.End();
        ShowMessage(kCapacityFailedText, ui::kExclamation, ui::kMbOk);
    };
    const long start = Seconds(m_start), end = Seconds(m_end);
    double available = 0;
    for (const CEngineerRecord& engineer : m_host.Engineers()) {
        std::string text;
        if (!m_host.GetActualCapacity(engineer, start, end, text)) return fail();
        size_t from = 0;
        // Splits at chr(1), last item included: for "a", chr(1), "b" the size is 3, from goes 0,
        // 2, 4 and the loop ends after "b". An empty text gives one empty item, which is skipped.
        while (from <= text.size()) {
            size_t to = text.find('\x01', from);
            if (to == std::string::npos) to = text.size();
            const std::string item = text.substr(from, to - from);
            from = to + 1;
            if (Trim(item).empty()) continue;  // an empty item, or the unused rest of the output
            CCapacityRow row;
            row.FromErpLine(item);
            // Set after the line is parsed, so the row names the engineer who was asked about,
            // whatever the line held.
            row.emno = engineer.emno;
            row.engineerName = engineer.dsca;
            m_capacityRows.Add(row);
            available += row.hours;
        }
    }

    double orderWork = 0, orderTravel = 0, plannedWork = 0, plannedTravel = 0;
    // A skill condition that can match nothing leaves all four required figures at zero without a
    // question to the host; the available hours are still shown.
    if (!conditions.skill.matchesNothing) {
        if (!m_host.GetCumulativeOrderDuration(conditions.order, conditions.skill.text, start, end, orderWork,
                                               orderTravel) ||
            !m_host.GetCumulativePlansDuration(conditions.planned, start, end, plannedWork, plannedTravel))
            return fail();
    }
    // Negative figures become zero before they are added up: work of -1 and travel of 2.5 give a
    // total of 2.50, not 1.50.
    for (double* value : {&orderWork, &orderTravel, &plannedWork, &plannedTravel})
        if (*value < 0) *value = 0;

    m_orderWork->setText(QString::fromStdString(Fixed2(orderWork)));
    m_orderTravel->setText(QString::fromStdString(Fixed2(orderTravel)));
    m_orderTotal->setText(QString::fromStdString(Fixed2(orderWork + orderTravel)));
    m_plannedWork->setText(QString::fromStdString(Fixed2(plannedWork)));
    m_plannedTravel->setText(QString::fromStdString(Fixed2(plannedTravel)));
    m_plannedTotal->setText(QString::fromStdString(Fixed2(plannedWork + plannedTravel)));
    m_totalRequired->setText(QString::fromStdString(Fixed2(orderWork + orderTravel + plannedWork + plannedTravel)));
    m_available->setText(QString::fromStdString(Fixed2(available)));
    // Comes last and ticks the entry for all types, which agrees with the available figure just
    // shown, the sum over all rows.
    FillTypes();
}

void CCapacityCalculatorDlg::FillTypes()
{
    m_types->ResetContent();
    m_types->AddString(Text(IDS_ALL_TYPES));
    for (const CCapacityRow& row : m_capacityRows) {
        const QString type = QString::fromStdString(analysis::TypeText(row.ract));
        // Types are compared as shown, so each appears once however many rows have it. Entry 0
        // stays the one for all types, as IsTypeChecked expects.
        if (m_types->FindStringExact(type) < 0) m_types->AddString(type);
    }
    m_types->SetCheck(0, true);
    m_types->setCurrentIndex(0);
}

bool CCapacityCalculatorDlg::IsTypeChecked(const CCapacityRow& row) const
{
    if (m_types->count() == 0) return false;
    // A tick on the first entry counts every row, whatever the single types show.
    if (m_types->GetCheck(0)) return true;
    const int index = m_types->FindStringExact(QString::fromStdString(analysis::TypeText(row.ract)));
    // Asks for more than 0 because a type not in the list gives a negative index and 0 is the
    // entry for all types.
    return index > 0 && m_types->GetCheck(index);
}

void CCapacityCalculatorDlg::OnSelChangeTypes()
{
    // With an emptied list the figure is left alone, so a cleared field does not turn into 0.00.
    if (m_types->count() == 0) return;
    double available = 0;
    // Only the available hours depend on the types; the required figures stay, and the weekly rows
    // follow the new ticks at the next CalculateWeekly.
    for (const CCapacityRow& row : m_capacityRows)
        if (IsTypeChecked(row)) available += row.hours;
    m_available->setText(QString::fromStdString(Fixed2(available)));
}

void CCapacityCalculatorDlg::ClearWeekly()
{
    m_weeklyRows.RemoveAll();
    m_strWeeks.clear();
    m_strOrderWorkPerWeek.clear();
    m_strOrderTravelPerWeek.clear();
    m_strPlannedWorkPerWeek.clear();
    m_strPlannedTravelPerWeek.clear();
}

// Takes engineers and types from the rows of the last OnCalculate, but asks for their hours with
// the dates now set. Without such rows only the required hours per week are worked out.
void CCapacityCalculatorDlg::CalculateWeekly()
{
    CWaitCursor wait;
    ClearWeekly();
    // Built afresh, so the weeks follow the skill choice on show even before any Calculate.
    CCapacityConditions conditions;
    if (!BuildConditions(conditions)) return;

    auto fail = [&] {
        ClearWeekly();
        wait.End();
        ShowMessage(kCapacityFailedText, ui::kExclamation, ui::kMbOk);
    };
    const long start = Seconds(m_start), end = Seconds(m_end);
    // The row is a copy, so the weekly text goes into m_weeklyRows and leaves the rows shown by
    // Details untouched.
    for (CCapacityRow row : m_capacityRows) {
        if (!IsTypeChecked(row)) continue;
        CEngineerRecord engineer;
        engineer.emno = row.emno;
        engineer.dsca = row.engineerName;
        std::string text;
        if (!m_host.GetActualCapacityPerWeek(engineer, start, end, row.ract, text)) return fail();
        row.weeklyCapacity = text;
        m_weeklyRows.Add(row);
    }

    int week0 = 0, year = 0;
    std::string weeks;
    if (!m_host.GetWeekNumbers(start, week0, year) || !m_host.GetActualWeeks(start, end, weeks)) return fail();

    std::string orderWork, orderTravel, plannedWork, plannedTravel;
    int prev = week0;
    for (const std::string& field : analysis::ErpFields(weeks)) {
        const int week = StrToInt(Trim(field));
        // A smaller week number than the first starts the next year.
        if (week < prev) {
            ++year;
            // Lowering prev keeps the following weeks in the same year. Starting at week 51, weeks
            // 51 and 52 pass, week 1 is below 51 and raises the year, and then neither 2 nor 3 is
            // below 2.
            prev = 2;
        }
        long weekStart = 0, weekEnd = 0;
        if (!m_host.GetStartOfFirstWeek(week, year, weekStart, weekEnd)) return fail();
        double ow = 0, ot = 0, pw = 0, pt = 0;
        if (!m_nWeekGuard) {
            if (!m_host.GetCumulativeOrderDuration(conditions.order, conditions.skill.text, weekStart, weekEnd, ow,
                                                   ot) ||
                !m_host.GetCumulativePlansDuration(conditions.planned, weekStart, weekEnd, pw, pt))
                return fail();
        }
        // Each of the four texts gets one closed field per week, zeros included, so the same
        // position means the same week in all of them. Hours of 12.5 and then -1 give "12.50" and
        // "0.00", each followed by chr(1).
        orderWork += Fixed2(ow < 0 ? 0 : ow) + "\x01";
        orderTravel += Fixed2(ot < 0 ? 0 : ot) + "\x01";
        plannedWork += Fixed2(pw < 0 ? 0 : pw) + "\x01";
        plannedTravel += Fixed2(pt < 0 ? 0 : pt) + "\x01";
    }
    // Stored only after the last week succeeded; until then the members stay empty from
    // ClearWeekly.
    m_strWeeks = weeks;
    m_strOrderWorkPerWeek = orderWork;
    m_strOrderTravelPerWeek = orderTravel;
    m_strPlannedWorkPerWeek = plannedWork;
    m_strPlannedTravelPerWeek = plannedTravel;
}

void CCapacityCalculatorDlg::OnWeeklyView()
{
    CWeeklyAnalysisDlg dlg;
    dlg.SetWeeks(m_strWeeks);
    // Both work texts come first, then both travel texts, unlike the order in which they are
    // calculated. All four are plain strings, so a mix-up would still compile.
    dlg.SetPerWeek(m_strOrderWorkPerWeek, m_strPlannedWorkPerWeek, m_strOrderTravelPerWeek, m_strPlannedTravelPerWeek);
    dlg.SetRows(m_weeklyRows);
    dlg.SetTotalsOnly(0);
    dlg.exec();
}

void CCapacityCalculatorDlg::OnDetails()
{
    CCapacityDetailsDlg dlg;
    // Passes all rows of the last calculation, including those whose type is not ticked.
    dlg.SetRows(m_capacityRows);
    dlg.exec();
}
