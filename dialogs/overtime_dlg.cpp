/*
 * Collects the time spent by each engineer in a chosen week and lists it in a second dialog. The
 * first dialog checks the entries, asks the host engineer by engineer and keeps the result in
 * m_lines; showing passes those lines on without a new calculation. The second dialog sets up its
 * columns and rows the first time it is shown. A refused entry or a failed query leaves m_lines
 * empty, so results of an earlier week are not shown for a new one.
 */
#include "dialogs/overtime_dlg.h"

#include "dialogs/analysis_ids.h"
#include "dialogs/analysis_text.h"
#include "dialogs/report_list.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

using analysis::Fixed2;
using analysis::TextStd;

namespace {
QLineEdit* DigitsEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // The validator is a child of the field and goes with it. The pattern also matches an empty
    // text, so the range check in OnCalculate is still needed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    return edit;
}
} // namespace

COvertimeInfoDlg::COvertimeInfoDlg(IOvertimeHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    RegisterAnalysisDlgStrings();
    setWindowTitle("Overtime Info");
    m_year = DigitsEdit(this, "year", 4);
    m_week = DigitsEdit(this, "week", 2);
    m_days = DigitsEdit(this, "days", 1);
    m_calculate = new QPushButton("Calculate", this);
    m_calculate->setObjectName("calculate");
    m_show = new QPushButton("Show", this);
    m_show->setObjectName("show");
    m_close = new QPushButton("Close", this);
    m_close->setObjectName("close");
    // In a dialog, Enter in a field would otherwise press one of these buttons.
    for (QPushButton* b : {m_calculate, m_show, m_close}) b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow("Year", m_year);
    form->addRow("Week", m_week);
    form->addRow("Days/Week", m_days);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addWidget(m_show);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    OnInitDialog();
    connect(m_calculate, &QPushButton::clicked, this, &COvertimeInfoDlg::OnCalculate);
    connect(m_show, &QPushButton::clicked, this, &COvertimeInfoDlg::OnShow);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void COvertimeInfoDlg::OnInitDialog()
{
    const QDate today = QDate::currentDate();
    m_year->setText(QString::number(today.year()));
    // A week estimate from the day of the year; never week 0, which Calculate refuses.
    m_week->setText(QString::number(std::max(1, today.dayOfYear() / 7)));
    m_days->setText("5");
}

void COvertimeInfoDlg::OnCalculate()
{
    // Emptied before the checks, so that each early return below leaves no lines.
    m_lines.RemoveAll();
    const int year = StrToInt(m_year->text().toStdString());
    const int week = StrToInt(m_week->text().toStdString());
    const int days = StrToInt(m_days->text().toStdString());
    // The fields limit only the number of digits: two digits still allow week 99, and one digit
    // allows 0, 8 or 9 days.
    if (year < 1970 || week < 1 || week > 53 || days < 1 || days > 7) {
        ShowMessageId(IDS_VERIFY_ENTRIES, ui::kExclamation, ui::kMbOk);
        return;
    }
    // The host is asked once per engineer, which can take a while. The cursor is set only after
    // the entries have passed, and from here on there must be no return before it is restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lines gather in a local list and reach m_lines only when every engineer has been answered.
    CCapacityRowList lines;
    bool ok = true;
    for (const CEngineerRecord& engineer : m_host.Engineers()) {
        double normal = 0, overtime = 0, third = 0;
        if (!m_host.GetOvertimeActualTime(engineer, year, week, normal, overtime, third)) {
            ok = false;
            // Leaves the loop rather than the method, so that the cursor is restored before the
            // message appears.
            break;
        }
        CCapacityRow line;
        line.emno = engineer.emno;
        line.engineerName = engineer.dsca;
        // The third figure is multiplied by the days entered: 1.5 with 5 days gives 7.5. The other
        // two are taken over unchanged.
        line.hours = days * third;
        line.spentNormal = normal;
        line.spentOvertime = overtime;
        lines.Add(line);
    }
    QApplication::restoreOverrideCursor();
    // A week the ERP could not answer for every engineer keeps no lines at all.
    if (!ok) {
        ShowMessage(kOvertimeFailedText, ui::kExclamation, ui::kMbOk);
        return;
    }
    m_lines = lines;
}

void COvertimeInfoDlg::OnShow()
{
    // The dialog is local and exec returns when it closes, so m_lines outlives it. Before any
    // calculation it opens with headings and no rows.
    COvertimeSpentDlg dlg(m_host, m_lines);
    dlg.exec();
}

COvertimeSpentDlg::COvertimeSpentDlg(IOvertimeHost& host, const CCapacityRowList& lines, QWidget* parent)
    : QDialog(parent), m_lines(lines), m_host(host)
{
    RegisterAnalysisDlgStrings();
    setWindowTitle("Overtime Spent Information");
    m_list = new CReportList(this);
    m_list->setObjectName("list");
    m_close = new QPushButton("Close", this);
    m_close->setObjectName("close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(600, 350);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void COvertimeSpentDlg::showEvent(QShowEvent* event)
{
    // A dialog can be shown more than once; filling it again would add the columns and rows a
    // second time.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void COvertimeSpentDlg::OnInitDialog()
{
    std::string unit;
    m_host.GetLaborRateTimeUnit(unit);  // without it the headings show no unit
    unit = Trim(unit);
    // The order of these calls fixes the column numbers used by SetText below. The widths add up
    // to 250 + 3 * 100 = 550, which fits the starting width of 600.
    m_list->InsertColumn(TextStd(IDS_ENGINEER_HEADING), 250);
    m_list->InsertColumn(TextStd(IDS_SPENT_NORMAL) + "(" + unit + ")", 100);
    m_list->InsertColumn(TextStd(IDS_SPENT_OVERTIME) + "(" + unit + ")", 100);
    // This heading names hours instead of the host's unit, as the value comes from the multiplied
    // figure in row.hours.
    m_list->InsertColumn(TextStd(IDS_TOTAL_OVERTIME) + "(" + TextStd(IDS_HOURS) + ")", 100);
    for (const CCapacityRow& row : m_lines) {
        // AppendLine fills column 0 with the engineer and returns the line number that the other
        // three columns need.
        const int line = m_list->AppendLine(analysis::EngineerLine(row.emno, row.engineerName));
        m_list->SetText(line, 1, Fixed2(row.spentNormal));
        m_list->SetText(line, 2, Fixed2(row.spentOvertime));
        m_list->SetText(line, 3, Fixed2(row.hours));
    }
}
