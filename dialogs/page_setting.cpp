/*
 * Shows the general values of one setting code and keeps m_values in step with what the planner
 * changes. Combos, dates and the check box write to m_values at once; text fields write when
 * editing finishes, or at the latest in DoDataExchange(true). SetData has to come before
 * OnInitDialog, which fills the combos and then shows the values. Picking another id reloads the
 * pages and shows this one again, while m_strCode holds the current code apart from m_values. OnOK
 * collects pending text and then derives the day counts from the period.
 */
#include "dialogs/page_setting.h"

#include "dialogs/settings_editor_host.h"
#include "dialogs/settings_ids.h"
#include "dialogs/sheet_main.h"
#include "dialogs/user_settings_editor.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/timescale.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace {
// A value that cannot be split into parts becomes midnight of 30 December 1899, so the control
// still gets a valid date.
QDateTime ToQt(const CDateTime& date)
{
    CDateTime::Parts p{};
    if (!CDateTime::Split(date.Value(), p)) return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

CDateTime AtTime(const QDate& day, int hour, int minute, int second)
{
    return CDateTime(day.year(), day.month(), day.day(), hour, minute, second);
}

QComboBox* Combo(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    return box;
}

QLineEdit* Edit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

QDateTimeEdit* DateEdit(const char* name, bool time)
{
    auto* edit = new QDateTimeEdit;
    edit->setObjectName(name);
    if (time) {
        edit->setDisplayFormat("HH:mm");
    } else {
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
        // calendarWidget() returns null unless the popup is on, and the constructor connects to
        // the end date's calendar.
        edit->setCalendarPopup(true);
    }
    return edit;
}

// An index outside the list clears the selection instead of choosing a wrong entry: with one
// entry, index 2 becomes -1. The stored value stays as it was, because setCurrentIndex does not
// raise activated.
void Select(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }
} // namespace

// The C library counts years from 1900 and months from 0, so tm_year 124 with tm_mon 4 is May
// 2024.
CDateTime CPageSetting::LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return CDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

CPageSetting::CPageSetting(CSheetMain& sheet) : CSettingsPage("General", &sheet), m_sheet(sheet)
{
    RegisterSettingsDlgStrings();
    m_idLabel = new QLabel("User Settings ID");
    m_idLabel->setObjectName("idLabel");
    m_settingId = Combo("settingId");
    m_description = Edit("description");
    m_configuration = Edit("kwpa");
    m_browse = new QPushButton("...");
    m_browse->setObjectName("kwpaBrowse");
    m_version = Combo("version");
    m_startDate = DateEdit("startDate", false);
    m_endDate = DateEdit("endDate", false);
    m_todayStart = DateEdit("todayStart", true);
    m_todayEnd = DateEdit("todayEnd", true);
    m_horizon = Combo("horizon");
    m_useTimes = new QCheckBox("Use Times for Today Timescale");
    m_useTimes->setObjectName("useTimes");
    m_view = Combo("view");
    m_timescale = Combo("timescale");
    m_sortOrder = Combo("sortOrder");
    m_colourProcedure = Combo("colourProcedure");
    m_grid = Combo("grid");
    m_wizardPath = Edit("wizardPath");
    m_engineMachine = Edit("engineMachine");

    auto* settings = new QGroupBox("Settings");
    auto* settingsForm = new QFormLayout(settings);
    settingsForm->addRow(m_idLabel, m_settingId);
    settingsForm->addRow("Description", m_description);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_configuration);
    pathRow->addWidget(m_browse);
    settingsForm->addRow("QRO KW Path", pathRow);
    settingsForm->addRow("Version", m_version);
    auto* horizon = new QGroupBox("Planning Horizon");
    auto* horizonForm = new QFormLayout(horizon);
    horizonForm->addRow("Planning Horizon", m_horizon);
    horizonForm->addRow("Start Date", m_startDate);
    horizonForm->addRow("End Date", m_endDate);
    horizonForm->addRow("Today Start Time", m_todayStart);
    horizonForm->addRow("Today End Time", m_todayEnd);
    horizonForm->addRow(m_useTimes);
    auto* view = new QGroupBox("View Options");
    auto* viewForm = new QFormLayout(view);
    viewForm->addRow("View", m_view);
    viewForm->addRow("Timescale", m_timescale);
    viewForm->addRow("Sort Order", m_sortOrder);
    viewForm->addRow("Color Procedure", m_colourProcedure);
    viewForm->addRow("Grid Interval in Today Timescale (Min)", m_grid);
    auto* qro = new QGroupBox("QRO Ostrelin");
    auto* qroForm = new QFormLayout(qro);
    qroForm->addRow("Wizard Path", m_wizardPath);
    qroForm->addRow("Engine Machine Name", m_engineMachine);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* group : {settings, horizon, view, qro}) layout->addWidget(group);
    layout->addStretch();

    // Only the planner's own changes reach the handlers: the program sets
    // controls with their signals blocked or through signals users alone raise.
    auto index = [this](QComboBox* box, int CGeneralValues::*value) {
        connect(box, &QComboBox::activated, this, [this, value](int i) {
            m_values.*value = i;
            SetModified(true);
        });
    };
    // The stored number is the position in the combo, so the order in which OnInitDialog fills
    // these lists is part of the meaning of the saved values.
    index(m_version, &CGeneralValues::version);
    index(m_view, &CGeneralValues::view);
    index(m_timescale, &CGeneralValues::timescale);
    index(m_sortOrder, &CGeneralValues::sortOrder);
    index(m_colourProcedure, &CGeneralValues::colourProcedure);
    index(m_grid, &CGeneralValues::gridInterval);
    index(m_horizon, &CGeneralValues::planningHorizon);
    connect(m_description, &QLineEdit::editingFinished, this, [this] { OnEditChanged(m_description, m_values.description); });
    connect(m_configuration, &QLineEdit::editingFinished, this,
            [this] { OnEditChanged(m_configuration, m_values.configurationPath); });
    connect(m_wizardPath, &QLineEdit::editingFinished, this, [this] { OnEditChanged(m_wizardPath, m_values.wizardPath); });
    connect(m_engineMachine, &QLineEdit::editingFinished, this,
            [this] { OnEditChanged(m_engineMachine, m_values.engineMachine); });
    connect(m_startDate, &QDateTimeEdit::dateChanged, this, [this](QDate day) {
        m_values.startDate = AtTime(day, 0, 0, 0);
        SetModified(true);
    });
    connect(m_endDate, &QDateTimeEdit::dateChanged, this, [this](QDate day) {
        // The period includes its whole last day, so the end is kept at its last second. The
        // control gets the same time because OnCloseupEndDate reads date and time back from it.
        m_values.endDate = AtTime(day, 23, 59, 59);
        QSignalBlocker block(m_endDate);
        m_endDate->setTime(QTime(23, 59, 59));
        SetModified(true);
    });
    // The calendar's own handling sets the date first; then the closed
    // calendar's choice is checked.
    QCalendarWidget* calendar = m_endDate->calendarWidget();
    connect(calendar, &QCalendarWidget::clicked, this, &CPageSetting::OnCloseupEndDate);
    connect(calendar, &QCalendarWidget::activated, this, &CPageSetting::OnCloseupEndDate);
    connect(m_todayStart, &QDateTimeEdit::timeChanged, this, [this](QTime t) {
        // Only the time of day matters, so it is put on one fixed day with no seconds: 07:30
        // becomes 1 January 2000, 07:30:00.
        m_values.todayStart = CDateTime(2000, 1, 1, t.hour(), t.minute(), 0);
        SetModified(true);
    });
    connect(m_todayEnd, &QDateTimeEdit::timeChanged, this, [this](QTime t) {
        m_values.todayEnd = CDateTime(2000, 1, 1, t.hour(), t.minute(), 0);
        SetModified(true);
    });
    connect(m_useTimes, &QCheckBox::clicked, this, [this](bool checked) {
        m_values.useTodayTimes = checked ? 1 : 0;
        SetModified(true);
    });
    connect(m_settingId, &QComboBox::activated, this, &CPageSetting::OnSelchangeSettingId);
    // QComboBox has no signal for losing the focus, so eventFilter watches for it and calls
    // OnKillfocusSettingId.
    m_settingId->installEventFilter(this);
    connect(m_browse, &QPushButton::clicked, this, &CPageSetting::OnConfigurationFile);
}

// Only stores the values; the controls show them at the next DoDataExchange(false).
void CPageSetting::SetData(const CGeneralValues& values)
{
    m_values = values;
    m_strInitialCode = values.code;
    m_strCode = values.code;
    m_bShowAgain = 1;
}

void CPageSetting::GetData(CGeneralValues& values) const
{
    values = m_values;
    // Leaving the id list updates m_strCode alone, so the code inside m_values may be older.
    values.code = m_strCode;
}

// The combos are filled before DoDataExchange(false), since Select would find every index out of
// range in an empty list. The ids are loaded before ShowSettingIds asks the host for them.
void CPageSetting::OnInitDialog()
{
    m_version->addItem(m_pHost && m_pHost->ErpVersion() == 5   ? Text(IDS_SETTINGS_ERP_RELEASE5)
                       : m_pHost && m_pHost->ErpVersion() == 6 ? QString("Vorn Release 6")
                                                               : QString());
    // The position here is the stored view, not the order of the ids: 59250 is view 1 and 59249 is
    // view 2.
    for (int id : {59248, 59250, 59249, 59227, 59228, 59229}) m_view->addItem(Text(id));
    // One entry per timescale code, in code order.
    for (int code = kTimescaleToday; code <= kTimescaleCustom; ++code)
        m_timescale->addItem(Text(IDS_TIMESCALE_TODAY + code));
    for (int id = IDS_SORT_NONE; id <= IDS_SORT_NONE + 2; ++id) m_sortOrder->addItem(Text(id));
    for (int id : {IDS_PROC_STATUS, IDS_PROC_PRIORITY, IDS_PROC_SERVICE_TYPE}) m_colourProcedure->addItem(Text(id));
    for (int id = IDS_GRID_01; id <= IDS_GRID_01 + 5; ++id) m_grid->addItem(Text(id));
    // The entries are sorted by their text, so the stored interval is a position in the sorted
    // list, not an offset from IDS_GRID_01. The horizon list below works the same way.
    m_grid->model()->sort(0);
    for (int id : {IDS_HORIZON_RELATIVE, IDS_HORIZON_FIXED}) m_horizon->addItem(Text(id));
    m_horizon->model()->sort(0);
    m_idLabel->setText(Text(IDS_SETTINGS_SETTING_ID));
    if (m_pHost) m_pHost->LoadSettingIds();
    DoDataExchange(false);
    ShowSettingIds();
}

void CPageSetting::ShowSettingIds()
{
    QSignalBlocker block(m_settingId);
    m_settingId->clear();
    if (m_pHost)
        for (const auto& id : m_pHost->SettingIds()) m_settingId->addItem(QString::fromStdString(id));
    // Sorting comes before selecting, so that SelectCode's first match is the first in the order
    // the planner sees.
    m_settingId->model()->sort(0);
    SelectCode(m_strInitialCode);
}

// With the ids "AB1" and "AB10", the code "ab1" selects "AB1", the first that fits. An empty code
// fits the first id of the list, and a code that fits none leaves nothing selected. The list's
// signals are blocked throughout.
void CPageSetting::SelectCode(const std::string& code)
{
    QSignalBlocker block(m_settingId);
    m_settingId->setCurrentIndex(-1);
    const QString prefix = QString::fromStdString(code);
    for (int i = 0; i < m_settingId->count(); ++i)
        if (m_settingId->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            m_settingId->setCurrentIndex(i);
            break;
        }
}

void CPageSetting::DoDataExchange(bool save)
{
    if (save) {
        // Only text can still be pending here, for instance when OK comes before a field has
        // finished editing. The other controls have already written their values.
        for (auto [edit, value] : {std::pair{m_description, &m_values.description},
                                   std::pair{m_configuration, &m_values.configurationPath},
                                   std::pair{m_wizardPath, &m_values.wizardPath},
                                   std::pair{m_engineMachine, &m_values.engineMachine}})
            if (edit->isModified()) OnEditChanged(edit, *value);
        return;
    }
    // Setting a date or time raises the same signals as the planner's own change. Unblocked,
    // showing an end date stored with 12:00 would turn it into 23:59:59 and mark the page
    // modified. The combos and the check box need no blocking, as their handlers hang on activated
    // and clicked.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_startDate), QSignalBlocker(m_endDate),
                                       QSignalBlocker(m_todayStart), QSignalBlocker(m_todayEnd)};
    Select(m_version, m_values.version);
    Select(m_view, m_values.view);
    Select(m_timescale, m_values.timescale);
    Select(m_sortOrder, m_values.sortOrder);
    Select(m_colourProcedure, m_values.colourProcedure);
    Select(m_grid, m_values.gridInterval);
    Select(m_horizon, m_values.planningHorizon);
    m_description->setText(QString::fromStdString(m_values.description));
    m_configuration->setText(QString::fromStdString(m_values.configurationPath));
    m_wizardPath->setText(QString::fromStdString(m_values.wizardPath));
    m_engineMachine->setText(QString::fromStdString(m_values.engineMachine));
    // Text put in by the program must not count as a pending edit at the next save.
    for (QLineEdit* edit : {m_description, m_configuration, m_wizardPath, m_engineMachine}) edit->setModified(false);
    m_startDate->setDateTime(ToQt(m_values.startDate));
    m_endDate->setDateTime(ToQt(m_values.endDate));
    m_todayStart->setDateTime(ToQt(m_values.todayStart));
    m_todayEnd->setDateTime(ToQt(m_values.todayEnd));
    m_useTimes->setChecked(m_values.useTodayTimes != 0);
}

void CPageSetting::OnEditChanged(QLineEdit* edit, std::string& value)
{
    value = edit->text().toStdString();
    edit->setModified(false);
    SetModified(true);
}

// An end before the start is reported and moved to the start. With a start of 10 May 00:00:00,
// picking 8 May gives 10 May 00:00:00, while picking 10 May itself passes, because its end is
// 23:59:59.
void CPageSetting::OnCloseupEndDate()
{
    const QDateTime shown = m_endDate->dateTime();
    m_values.endDate = AtTime(shown.date(), shown.time().hour(), shown.time().minute(), shown.time().second());
    if (m_values.endDate < m_values.startDate) {
        ShowMessageId(IDS_SETTINGS_END_BEFORE_START, ui::kExclamation, ui::kMbOk);
        m_values.endDate = m_values.startDate;
        // With signals on, the changed date would set the end to 23:59:59 again, away from the
        // value just stored.
        QSignalBlocker block(m_endDate);
        m_endDate->setDateTime(ToQt(m_values.endDate));
    }
}

void CPageSetting::OnSelchangeSettingId()
{
    const QString text = m_settingId->currentText();
    if (text.isEmpty()) {
        ShowMessageId(IDS_SETTINGS_NO_ID_SELECTED, ui::kExclamation, ui::kMbOk);
        m_settingId->setFocus();
        return;
    }
    // The reload comes first, because DoDataExchange(false) below shows whatever m_values then
    // holds. If it fails, nothing is redrawn and only the list goes back. Without a host there is
    // no reload, just the redraw.
    if (m_pHost && !CUserSettingsEditor::ReloadPages(text.toStdString(), *m_pHost, m_sheet)) {
        SelectCode(m_strCode);  // the pages still hold this code's values
        return;
    }
    DoDataExchange(false);
    SetModified(true);
}

void CPageSetting::OnKillfocusSettingId()
{
    const QString text = m_settingId->currentText();
    // Without a code there is nothing to keep; the planner is told, but not
    // held in the list, so that Cancel stays within reach.
    if (text.isEmpty()) {
        ShowMessageId(IDS_SETTINGS_NO_ID_SELECTED, ui::kExclamation, ui::kMbOk);
        return;
    }
    bool found = false;
    for (int i = 0; i < m_settingId->count() && !found; ++i)
        found = m_settingId->itemText(i).startsWith(text, Qt::CaseInsensitive);
    if (!found) ShowMessageId(IDS_SETTINGS_ID_UNKNOWN, ui::kExclamation, ui::kMbOk);
    // The page is marked modified only when the code really differs, so passing through the list
    // with the Tab key changes nothing.
    if (m_strCode != text.toStdString()) {
        m_strCode = text.toStdString();
        SetModified(true);
    }
}

bool CPageSetting::eventFilter(QObject* watched, QEvent* event)
{
    // A popup or another window taking the focus is not the planner leaving the list.
    if (watched == m_settingId && event->type() == QEvent::FocusOut && IsCreated()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) OnKillfocusSettingId();
    }
    // The event is passed on, so the combo still does its own handling of the lost focus.
    return CSettingsPage::eventFilter(watched, event);
}

// One button does two jobs: with a path present the host opens that configuration for editing, and
// with none, or only blanks, the planner picks a file.
void CPageSetting::OnConfigurationFile()
{
    m_values.configurationPath = Trim(m_values.configurationPath);
    if (!m_values.configurationPath.empty()) {
        if (m_pHost) m_pHost->EditErpConfiguration(m_values.configurationPath);
    } else {
        std::string path;
        if (ui::UserInterface().RunOpenFileDialog(strings::Load(IDS_SETTINGS_KWC_FILTER), path)) {
            m_values.configurationPath = path;
            // setText does not raise editingFinished, so the value is stored by hand above and the
            // field is left without a pending edit.
            m_configuration->setText(QString::fromStdString(path));
            m_configuration->setModified(false);
        }
    }
    SetModified(true);
}

void CPageSetting::OnOK()
{
    DoDataExchange(true);
    ComputeDays(LocalNow());
}

// Value() counts in days with the time as a fraction. At noon on 10 May, a start of 8 May 00:00 is
// 2.5 days ago and gives 2, and an end of 15 May 23:59:59 is almost 5.5 days ahead and gives 5. A
// start still to come gives a negative count: 12 May 00:00 is -1.5 and becomes -1.
void CPageSetting::ComputeDays(const CDateTime& now)
{
    m_nDaysBack = static_cast<int>(now.Value() - m_values.startDate.Value());
    m_nDaysForward = static_cast<int>(m_values.endDate.Value() - now.Value());
}
