/*
 * Shows the custom timescale fields of the settings, follows the planner's choices and writes them
 * back on OK. The constructor builds the widgets, loads them through OnInitDialog and only then
 * connects the signals. From there on the unit and format codes follow the lists through their
 * handlers, while ticks, count and start are read from the controls by DoDataExchange. accept
 * first tests the end year on the controls, then copies members into the settings; a refused entry
 * leaves the settings as they were.
 */
#include "dialogs/custom_timescale_dlg.h"

#include "dialogs/dialog_text.h"
#include "dialogs/timescale_ids.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/string_table.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr int kUnitCount = 7;
constexpr int kUnitYears = 0;
constexpr int kUnitQuarters = 1;
// The board cannot show a scale that runs past this year.
constexpr int kLastYear = 2030;
// A message box kind with no icon.
constexpr int kNoIcon = -1;

using dialogtext::Text;

// The number the field's text starts with; 0 when none. Large values
// saturate instead of overflowing, since the end-year check multiplies them.
long long LeadingNumber(const std::string& text)
{
    // Reading stops at the first character that is not a digit: "12ab" gives 12, an empty field 0.
    // The result never exceeds INT_MAX, so accept can cast it to int without loss.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return value;
}

CDateTime FromQt(const QDate& date, const QTime& time)
{
    return CDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

// A code outside the list selects nothing (-1). The list must be filled before this call, because
// the code is compared with its current length.
void Select(QComboBox* list, int code) { list->setCurrentIndex(code >= 0 && code < list->count() ? code : -1); }

QDate PickerDate(const CDateTime& dt) { return QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay()); }
QTime PickerTime(const CDateTime& dt) { return QTime(dt.GetHour(), dt.GetMinute(), dt.GetSecond()); }

} // namespace

std::vector<int> CCustomTimescaleDlg::FormatIds(int unit)
{
    // The settings store positions in these lists, so moving or inserting an id changes what a
    // stored code shows: unit 3 with format 2 is id 59367. An unknown unit, such as -1 for no
    // selection, gives an empty list.
    switch (unit) {
    case 0: return {59388, 59389, 59390, 59391};
    case 1: return {59380, 59381, 59382, 59383, 59384, 59385, 59386, 59387};
    case 2: return {59372, 59373, 59374, 59375, 59376, 59377, 59378, 59379};
    case 3: return {59353, 59354, 59367, 59357, 59368, 59358, 59369, 59370, 59371, 59365, 59366};
    case 4:
        return {59352, 59353, 59354, 59355, 59356, 59357, 59358, 59359,
                59360, 59361, 59362, 59363, 59364, 59365, 59366};
    case 5: return {59344, 59345, 59346, 59347, 59348, 59349, 59350, 59351};
    case 6: return {59340, 59341, 59342, 59343, 59351};
    default: return {};
    }
}

CCustomTimescaleDlg::CCustomTimescaleDlg(ICustomTimescaleHost& host, QWidget* parent)
    : QDialog(parent), m_host(host)
{
    // Must come before OnInitDialog, which loads the label, unit and format texts by id.
    RegisterTimescaleDlgStrings();
    setWindowTitle("Custom Timescale");
    const QDateTime now = QDateTime::currentDateTime();
    // The present moment is only a fallback: OnInitDialog replaces it when the settings hold a
    // valid view start.
    m_startDate = FromQt(now.date(), now.time());
    m_startTime = m_startDate;

    m_datePicker = new QDateEdit(this);
    m_datePicker->setObjectName("viewStartDate");
    m_datePicker->setCalendarPopup(false);
    m_datePicker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    m_timePicker = new QTimeEdit(this);
    m_timePicker->setObjectName("viewStartTime");
    m_timePicker->setDisplayFormat("HH:mm:ss");
    m_majorUnits = new QComboBox(this);
    m_majorUnits->setObjectName("majorUnits");
    m_majorFormats = new QComboBox(this);
    m_majorFormats->setObjectName("majorFormats");
    m_minorUnits = new QComboBox(this);
    m_minorUnits->setObjectName("minorUnits");
    m_minorFormats = new QComboBox(this);
    m_minorFormats->setObjectName("minorFormats");
    // At most nine digits can be typed, so the largest entry, 999999999, still fits an int. An
    // empty field is allowed and counts as 0.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), this);
    m_ticks = new QLineEdit(this);
    m_ticks->setObjectName("ticks");
    m_ticks->setValidator(digits);
    m_count = new QLineEdit(this);
    m_count->setObjectName("count");
    m_count->setValidator(digits);
    m_startLabel = new QLabel(this);
    m_majorUnitsLabel = new QLabel(this);
    m_majorFormatLabel = new QLabel(this);
    m_minorUnitsLabel = new QLabel(this);
    m_minorFormatLabel = new QLabel(this);
    m_ticksLabel = new QLabel(this);
    m_countLabel = new QLabel(this);
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");

    auto* start = new QHBoxLayout;
    start->addWidget(m_startLabel);
    start->addWidget(m_datePicker);
    start->addWidget(m_timePicker);
    auto scale = [this](const char* title, QLabel* unitsLabel, QComboBox* units, QLabel* formatLabel,
                        QComboBox* formats) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        grid->addWidget(unitsLabel, 0, 0);
        grid->addWidget(units, 0, 1);
        grid->addWidget(formatLabel, 1, 0);
        grid->addWidget(formats, 1, 1);
        return group;
    };
    auto* scales = new QHBoxLayout;
    scales->addWidget(scale("Major Scale", m_majorUnitsLabel, m_majorUnits, m_majorFormatLabel, m_majorFormats));
    scales->addWidget(scale("Minor Scale", m_minorUnitsLabel, m_minorUnits, m_minorFormatLabel, m_minorFormats));
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(m_ticksLabel);
    numbers->addWidget(m_ticks);
    numbers->addWidget(m_countLabel);
    numbers->addWidget(m_count);
    numbers->addStretch();
    numbers->addWidget(m_ok);
    numbers->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(start);
    layout->addLayout(scales);
    layout->addLayout(numbers);

    // Every control must exist by now, since this call fills them all.
    OnInitDialog();

    // Connected once the stored values are shown, so that showing them does
    // not count as the planner's choice.
    connect(m_ok, &QPushButton::clicked, this, &CCustomTimescaleDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CCustomTimescaleDlg::reject);
    connect(m_majorUnits, &QComboBox::currentIndexChanged, this,
            [this] { OnUnitChanged(m_majorUnits, m_majorFormats, m_nMajorUnit, m_nMajorFormat); });
    connect(m_minorUnits, &QComboBox::currentIndexChanged, this,
            [this] { OnUnitChanged(m_minorUnits, m_minorFormats, m_nMinorUnit, m_nMinorFormat); });
    // A format counts as chosen as soon as the list shows it, not only once
    // the list loses the focus: Enter in the list must not keep an older one.
    connect(m_majorFormats, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means the list shows no selection, and the code in use is then kept.
        if (index >= 0) m_nMajorFormat = index;
    });
    connect(m_minorFormats, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) m_nMinorFormat = index;
    });
    connect(m_datePicker, &QDateEdit::dateChanged, this, &CCustomTimescaleDlg::OnPickerChanged);
    connect(m_timePicker, &QTimeEdit::timeChanged, this, &CCustomTimescaleDlg::OnPickerChanged);
}

void CCustomTimescaleDlg::OnInitDialog()
{
    m_startLabel->setText(Text(IDS_CTS_VIEW_START));
    m_majorUnitsLabel->setText(Text(IDS_CTS_MAJOR_UNITS));
    m_majorFormatLabel->setText(Text(IDS_CTS_MAJOR_FORMAT));
    m_minorUnitsLabel->setText(Text(IDS_CTS_MINOR_UNITS));
    m_minorFormatLabel->setText(Text(IDS_CTS_MINOR_FORMAT));
    m_countLabel->setText(Text(IDS_CTS_COUNT));
    m_ticksLabel->setText(Text(IDS_CTS_TICKS));
    // The unit texts have consecutive ids, and the position in the list is the unit code: 0 is
    // years, 1 is quarters. EndYearFits relies on that order.
    for (int unit = 0; unit < kUnitCount; ++unit) {
        m_majorUnits->addItem(Text(IDS_CTS_UNIT_YEARS + unit));
        m_minorUnits->addItem(Text(IDS_CTS_UNIT_YEARS + unit));
    }

    // This is a reference to the settings in use, so the correction of the view start below takes
    // effect at once.
    CUserSettings& s = m_host.Settings();
    m_nMajorFormat = s.vmaf;
    m_nMajorUnit = s.cvma;
    m_nMinorFormat = s.vmif;
    m_nMinorUnit = s.cvmi;
    // The view start never lies before the planning period, even when the
    // planner then cancels.
    if (!s.cvst.IsValid() || s.cvst < s.pbst) s.cvst = s.pbst;
    // Without a valid start the members keep the present moment set by the constructor.
    if (s.cvst.IsValid()) {
        m_startDate = CDateTime(s.cvst.GetYear(), s.cvst.GetMonth(), s.cvst.GetDay(), 0, 0, 0);
        // 30 December 1899 is day 0 of the date type, so this value carries a time of day and
        // nothing else.
        m_startTime = CDateTime(1899, 12, 30, s.cvst.GetHour(), s.cvst.GetMinute(), s.cvst.GetSecond());
    }
    m_strTicks = std::to_string(s.cvmt);
    m_strCount = std::to_string(s.cvmc);

    // The format lists depend on the unit and have to be filled before Select. Unit 0 has four
    // formats, so a stored format code of 5 selects nothing there.
    FillFormatList(m_majorFormats, m_nMajorUnit);
    FillFormatList(m_minorFormats, m_nMinorUnit);
    // A stored code the list has no entry for leaves the list without a
    // selection; the stored code then stands until the planner picks one.
    Select(m_majorUnits, m_nMajorUnit);
    Select(m_majorFormats, m_nMajorFormat);
    Select(m_minorUnits, m_nMinorUnit);
    Select(m_minorFormats, m_nMinorFormat);

    DoDataExchange(false);
    // CombineStart reads the pickers, so it has to follow the exchange that sets them.
    m_combinedStart = CombineStart();
}

// Moves only ticks, count and start. The unit and format codes are not exchanged here; the
// handlers of the lists keep them up to date.
void CCustomTimescaleDlg::DoDataExchange(bool save)
{
    if (save) {
        m_strTicks = m_ticks->text().toStdString();
        m_strCount = m_count->text().toStdString();
        m_startDate = FromQt(m_datePicker->date(), QTime(0, 0, 0));
        m_startTime = CDateTime(1899, 12, 30, m_timePicker->time().hour(), m_timePicker->time().minute(),
                                m_timePicker->time().second());
        return;
    }
    m_ticks->setText(QString::fromStdString(m_strTicks));
    m_count->setText(QString::fromStdString(m_strCount));
    // An invalid date or time leaves its picker as it is.
    if (m_startDate.IsValid()) m_datePicker->setDate(PickerDate(m_startDate));
    if (m_startTime.IsValid()) m_timePicker->setTime(PickerTime(m_startTime));
}

void CCustomTimescaleDlg::FillFormatList(QComboBox* list, int unit)
{
    list->clear();
    for (int id : FormatIds(unit)) list->addItem(Text(id));
}

// Serves both scales: unitCode and formatCode refer to the members of the scale whose list
// changed, so the new codes are in place for accept.
void CCustomTimescaleDlg::OnUnitChanged(QComboBox* units, QComboBox* formats, int& unitCode, int& formatCode)
{
    unitCode = units->currentIndex();
    // Clearing and refilling would otherwise report passing selections to the handler that stores
    // the format code. As the list stays quiet until the end, the code is set by hand below.
    const QSignalBlocker quiet(formats);
    FillFormatList(formats, unitCode);
    // A new unit starts at its first format, and the list says so.
    formatCode = 0;
    formats->setCurrentIndex(0);
}

// Both pickers end up here. The exchange takes the ticks and count texts along as well, so the
// members match the whole dialog after a change of date or time.
void CCustomTimescaleDlg::OnPickerChanged()
{
    DoDataExchange(true);
    m_combinedStart = CombineStart();
}

CDateTime CCustomTimescaleDlg::CombineStart() const
{
    const QDate date = m_datePicker->date();
    const QTime time = m_timePicker->time();
    return FromQt(date, time);
}

// Reads the controls and not the members, because accept calls it before the exchange. The year is
// the one in the date picker, before accept moves a start outside the planning period.
bool CCustomTimescaleDlg::EndYearFits() const
{
    long long ticks = LeadingNumber(m_ticks->text().toStdString());
    const long long count = LeadingNumber(m_count->text().toStdString());
    const long long year = m_datePicker->date().year();
    switch (m_minorUnits->currentIndex()) {
    case kUnitYears:
        // With no count the ticks alone are added as years: 2025 with 5 ticks ends in 2030 and
        // fits, with 6 it does not.
        if (count == 0) return year + ticks <= kLastYear;
        if (ticks == 0) ticks = 1;
        // The scale spans count times ticks years, with 0 ticks taken as 1. From 2025, 2 ticks and
        // a count of 2 reach 2029 and fit; a count of 3 reaches 2031 and is refused.
        return year + count * ticks <= kLastYear;
    case kUnitQuarters:
        if (ticks == 0) ticks = 1;
        if (count == 0) return year + ticks / 12 <= kLastYear;
        // A quarter has three months, and the division drops a part year. From 2025 with 3 ticks,
        // a count of 7 gives 63 months, 5 whole years, so 2030 fits; a count of 8 gives 72 months
        // and 2031.
        return year + (count * ticks * 3) / 12 <= kLastYear;
    // Units finer than quarters, and a list without a selection, are not limited.
    default: return true;
    }
}

void CCustomTimescaleDlg::accept()
{
    // Tested before anything is written, so the dialog stays open with the entries as typed.
    if (!EndYearFits()) {
        ShowMessageId(IDS_CTS_INVALID_DATA, kNoIcon, ui::kMbOk);
        m_ticks->setFocus();
        return;
    }
    DoDataExchange(true);
    CUserSettings& s = m_host.Settings();
    s.vmaf = m_nMajorFormat;
    s.cvma = m_nMajorUnit;
    s.vmif = m_nMinorFormat;
    s.cvmi = m_nMinorUnit;
    m_combinedStart = CombineStart();
    // A start outside the planning period goes to the period's start.
    CDateTime start = m_combinedStart;
    // A start after the period's end also goes to its beginning, not to its end. The comparison
    // uses the full date and time.
    if (!start.IsValid() || start < s.pbst || start > s.pbet) start = s.pbst;
    s.cvst = start;
    s.cvmt = static_cast<int>(LeadingNumber(m_strTicks));
    s.cvmc = static_cast<int>(LeadingNumber(m_strCount));
    // Comes last, so that the settings are complete when the caller gets the result.
    QDialog::accept();
}

// Nothing has to be undone, since the chosen values reach the settings only in accept. Escape
// takes this way too.
void CCustomTimescaleDlg::reject()
{
    m_strCount = "999";
    QDialog::reject();
}
