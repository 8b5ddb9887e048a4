/*
 * Edits a filter's name and its conditions in a grid whose cells hold plain text: attribute,
 * operator and value. The cell texts are the working copy. OnInitDialog writes the stored
 * conditions into them, and one editor at a time (two pickers for a date) floats over the current
 * cell and writes each change straight back. On OK, ValidateConditions turns the texts into
 * indices again and collects m_conditions, and accept hands name and conditions to the host. A
 * failure on that way leaves the dialog open for another try.
 */
#include "dialogs/filter_edit_dlg.h"

#include "dialogs/filter_ids.h"
#include "dialogs/ms_flex_grid.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/filter_compare.h"
#include "records/string_table.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The position in each of these arrays is the operator code kept in a condition, so reordering
// them changes the meaning of stored filters.
constexpr int kNumberOperators[] = {IDS_FLT_EXACTLY, IDS_FLT_NOT,       IDS_FLT_AT_LEAST, IDS_FLT_AT_MOST,
                                    IDS_FLT_MORE_THAN, IDS_FLT_LESS_THAN, IDS_FLT_IN,       IDS_FLT_NOT_IN};
constexpr int kDateOperators[] = {IDS_FLT_EXACTLY,    IDS_FLT_NOT,   IDS_FLT_ON_OR_BEFORE,
                                  IDS_FLT_ON_OR_AFTER, IDS_FLT_AFTER, IDS_FLT_BEFORE};
constexpr int kStringOperators[] = {IDS_FLT_EXACTLY,  IDS_FLT_NOT,    IDS_FLT_EQUALS_OR_BEFORE, IDS_FLT_EQUALS_OR_AFTER,
                                    IDS_FLT_AFTER,    IDS_FLT_BEFORE, IDS_FLT_IN,               IDS_FLT_NOT_IN,
                                    IDS_FLT_CONTAINS, IDS_FLT_NOT_CONTAIN};

template <size_t N>
std::string Name(const int (&ids)[N], int oper)
{
    // A code outside the array gives an empty name; N is taken from the array itself, so the limit
    // follows its length.
    return oper >= 0 && oper < static_cast<int>(N) ? strings::Load(ids[oper]) : std::string();
}

// Widths in twips, 1440 to the inch, one for each of the grid's four columns.
constexpr long kColumnTwips[] = {350, 2050, 1500, 2710};
constexpr long kRowTwips = 330;

// The pickers write the cell in one fixed English form that the value reader knows.
QString PickerText(const QDate& date, const QTime& time)
{
    // The C locale keeps month names and AM/PM in English whatever the system's language: 5 March
    // 2024, 14:30 becomes "March/05/2024 02:30:00 PM". ParseFilterDateTime has to read this text
    // back.
    const QLocale c = QLocale::c();
    return c.toString(date, "MMMM/dd/yyyy") + " " + c.toString(time, "hh:mm:ss AP");
}

// Compares without regard to case. An empty text matches nothing, which is how an empty attribute
// cell ends the conditions in ValidateConditions.
bool BeginsWith(const std::string& item, const std::string& text)
{
    return !text.empty() && item.size() >= text.size() && ToUpper(item.substr(0, text.size())) == ToUpper(text);
}

} // namespace

std::string CFilterEditDlg::GetNumberOperatorName(int oper) { return Name(kNumberOperators, oper); }
std::string CFilterEditDlg::GetDateOperatorName(int oper) { return Name(kDateOperators, oper); }
std::string CFilterEditDlg::GetStringOperatorName(int oper) { return Name(kStringOperators, oper); }

std::string CFilterEditDlg::GetOperatorName(int type, int oper)
{
    // Callable without a dialog (the queue's menus, tests): the names must be there.
    static const bool registered = (RegisterFilterDlgStrings(), true);
    (void)registered;
    switch (type) {
    case kFilterInteger:
    case kFilterDecimal: return GetNumberOperatorName(oper);
    case kFilterDateTime: return GetDateOperatorName(oper);
    case kFilterText:
    case kFilterCode: return GetStringOperatorName(oper);
    default: return {};
    }
}

CFilterEditDlg::CFilterEditDlg(IFilterDlgHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    RegisterFilterDlgStrings();
    m_filter.cflt = -1;
    setObjectName("filterEdit");
    auto make = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    m_nameLabel = make(new QLabel("Filter Name", this), "nameLabel");
    m_name = make(new QLineEdit(this), "name");
    m_grid = make(new CMSFlexGrid(this), "grid");
    m_attributes = make(new QComboBox(this), "attribute");
    m_operators = make(new QComboBox(this), "operator");
    m_value = make(new QLineEdit(this), "value");
    m_date = make(new QDateEdit(this), "date");
    m_time = make(new QTimeEdit(this), "time");
    m_ok = make(new QPushButton("OK", this), "ok");
    m_cancel = make(new QPushButton("Cancel", this), "cancel");
    m_remove = make(new QPushButton("&Remove", this), "remove");
    m_apply = make(new QPushButton("&Apply", this), "apply");
    m_date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    m_date->setAlignment(Qt::AlignRight);
    m_time->setDisplayFormat(QLocale().timeFormat(QLocale::LongFormat));
    m_time->setAlignment(Qt::AlignRight);
    m_ok->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_nameLabel);
    top->addWidget(m_name, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // The in-place editors float over the grid, outside the layout.
    for (QWidget* w : std::initializer_list<QWidget*>{m_attributes, m_operators, m_value, m_date, m_time}) w->hide();

    connect(m_grid, &CMSFlexGrid::EnterCell, this, &CFilterEditDlg::OnGridEnterCell);
    connect(m_grid, &CMSFlexGrid::LeaveCell, this, &CFilterEditDlg::OnGridLeaveCell);
    connect(m_grid, &CMSFlexGrid::Scroll, this, &CFilterEditDlg::OnGridScroll);
    connect(m_remove, &QPushButton::clicked, this, &CFilterEditDlg::OnRemove);
    connect(m_apply, &QPushButton::clicked, this, &CFilterEditDlg::OnApply);
    connect(m_ok, &QPushButton::clicked, this, &CFilterEditDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CFilterEditDlg::reject);
    // activated and textEdited report only what the user does, so placing an editor with
    // setCurrentIndex or setText does not write to the grid. The pickers' signals below also fire
    // on setDate and setTime, which is why OnGridEnterCell blocks them.
    connect(m_attributes, &QComboBox::activated, this, &CFilterEditDlg::OnAttributeChosen);
    connect(m_operators, &QComboBox::activated, this, &CFilterEditDlg::OnOperatorChosen);
    connect(m_value, &QLineEdit::textEdited, this, &CFilterEditDlg::OnValueEdited);
    connect(m_date, &QDateEdit::dateChanged, this, &CFilterEditDlg::OnPickerChanged);
    connect(m_time, &QTimeEdit::timeChanged, this, &CFilterEditDlg::OnPickerChanged);
}

// Loads the dialog on each call, so one object can be run again with another filter. The flag set
// there keeps showEvent from loading a second time.
int CFilterEditDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CFilterEditDlg::showEvent(QShowEvent* event)
{
    // Covers a dialog that is shown directly, without DoModal.
    if (!m_bInitialised) OnInitDialog();
    QDialog::showEvent(event);
}

bool CFilterEditDlg::GetColumnInfo(int attribute, std::string& title, int& type) const
{
    // An index outside the attributes gives an empty title, type 0 and false.
    if (attribute < 0 || attribute >= static_cast<int>(m_attributeInfo.size())) {
        title.clear();
        type = 0;
        return false;
    }
    title = m_attributeInfo[attribute].title;
    type = m_attributeInfo[attribute].type;
    return true;
}

// The host gives the activity titles with their prefix already.
bool CFilterEditDlg::GetConditionText(int attribute, std::string& title, int& type) const
{
    return GetColumnInfo(attribute, title, type);
}

void CFilterEditDlg::OnInitDialog()
{
    m_bInitialised = true;
    m_bApplied = 0;
    m_nViewKind = m_host.ViewKind();
    m_attributeInfo = m_host.Attributes();
    setWindowTitle(QString::fromStdString(strings::Load(IDS_FLT_CAPTION)));

    m_grid->SetCols(4);
    m_grid->SetRows(kGridRows);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    for (int c = 0; c < 4; ++c) m_grid->SetColWidth(c, kColumnTwips[c]);
    m_grid->SetTextMatrix(0, 1, strings::Load(IDS_FLT_ATTRIBUTE));
    m_grid->SetTextMatrix(0, 2, strings::Load(IDS_FLT_CONDITION));
    m_grid->SetTextMatrix(0, 3, strings::Load(IDS_FLT_VALUE));
    m_grid->SetColAlignment(3, CMSFlexGrid::flexAlignLeftCenter);
    const int dpi = screen() ? static_cast<int>(screen()->logicalDotsPerInch()) : 96;
    // Twips to pixels: at 96 dots per inch, 7000 twips become 466 pixels and 3500 become 233.
    m_grid->setMinimumSize(7000 * dpi / 1440, 3500 * dpi / 1440);
    HideEditors();

    m_attributes->clear();
    // The list keeps the order of m_attributeInfo, so an index in one is valid in the other.
    // FindAttribute's callers depend on this; do not sort the list alone.
    for (const CFilterAttribute& a : m_attributeInfo) m_attributes->addItem(QString::fromStdString(a.title));

    m_name->setMaxLength(kMaxText);
    m_name->setText(QString::fromStdString(m_filter.name));

    // The cells are emptied because an earlier run may have left texts in them. Row 0 holds the
    // headings and is skipped.
    for (int r = 1; r < kGridRows; ++r) {
        m_grid->SetRowHeight(r, kRowTwips);
        for (int c = 1; c < 4; ++c) m_grid->SetTextMatrix(r, c, "");
    }
    m_grid->SetRowHeight(0, kRowTwips);
    m_conditions.RemoveAll();
    // In other modes the grid starts empty.
    if (m_nMode == kModeEdit) {
        m_host.LoadFilterConditions(m_filter, m_conditions);
        int row = 1;
        for (const CFilterCondition& c : m_conditions) {
            if (row >= kGridRows) break;
            std::string title;
            int type = 0;
            GetConditionText(c.cfld, title, type);
            m_grid->SetTextMatrix(row, 1, title);
            // The operator code has a meaning only together with the attribute's type, so the type
            // is looked up first.
            m_grid->SetTextMatrix(row, 2, GetOperatorName(type, c.oper));
            m_grid->SetTextMatrix(row, 3, c.valu);
            ++row;
        }
        m_value->hide();
    }
    m_grid->SetRow(1);
    m_grid->SetCol(1);
    // The grid starts on that cell, so it raises no EnterCell of its own.
    OnGridEnterCell();
    // Comes after the first cell's editor is opened, so that typing starts in the name.
    m_name->setFocus();
}

void CFilterEditDlg::HideEditors()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_attributes, m_operators, m_value, m_date, m_time}) w->hide();
}

// The editors are children of the dialog, not of the grid, so the cell's place in the viewport is
// mapped to dialog coordinates.
QRect CFilterEditDlg::CellRect(int row, int col) const
{
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
    return QRect(m_grid->viewport()->mapTo(this, cell.topLeft()), cell.size());
}

// The first title in list order that begins with the text wins, so a title must stand before any
// longer one that starts with it.
int CFilterEditDlg::FindAttribute(const std::string& text) const
{
    for (int i = 0; i < m_attributes->count(); ++i)
        if (BeginsWith(m_attributes->itemText(i).toStdString(), text)) return i;
    return -1;
}

// Searches the list as it was last filled, so FillOperators must have run for the row's type. The
// index found is the operator code.
int CFilterEditDlg::FindOperator(const std::string& text) const
{
    for (int i = 0; i < m_operators->count(); ++i)
        if (BeginsWith(m_operators->itemText(i).toStdString(), text)) return i;
    return -1;
}

void CFilterEditDlg::FillOperators(int type)
{
    // OnOperatorChosen needs the type to turn a list position into a name, so it is kept together
    // with the list.
    m_nCurrentType = type;
    m_operators->clear();
    for (int oper = 0; oper < FilterOperatorCount(type); ++oper)
        m_operators->addItem(QString::fromStdString(GetOperatorName(type, oper)));
}

// Places the editor that fits the column over the current cell and loads it from the cell's text.
// Editors are hidden first, so a cell that is not open yet shows none.
void CFilterEditDlg::OnGridEnterCell()
{
    const int r = static_cast<int>(m_grid->GetRow()), c = static_cast<int>(m_grid->GetCol());
    const QRect cell = CellRect(r, c);
    const std::string text = m_grid->GetTextMatrix(r, c);
    const std::string attribute = m_grid->GetTextMatrix(r, 1);
    // A row is open once the one before it is complete enough.
    const bool previousIncomplete =
        r > 1 && (m_grid->GetTextMatrix(r - 1, 1).empty() || m_grid->GetTextMatrix(r - 1, 2).empty());
    switch (c) {
    case 1:
        HideEditors();
        // Row 3, for example, stays closed until row 2 has both an attribute and an operator.
        if (previousIncomplete) break;
        m_attributes->setGeometry(cell.x(), cell.y(), cell.width(), cell.height());
        m_attributes->setMaxVisibleItems(5);
        // A text that is not in the list gives -1, and the box then shows no choice.
        m_attributes->setCurrentIndex(m_attributes->findText(QString::fromStdString(text)));
        m_attributes->show();
        m_attributes->raise();
        break;
    case 2: {
        HideEditors();
        if (r != 1 && attribute.empty()) break;
        // Refills the list for this row's attribute; it may still hold the operators of another
        // row's type.
        OnOperatorFocus();
        int index = m_operators->findText(QString::fromStdString(text));
        // A text the list does not know is added at the end, so that the box can show what the
        // cell holds.
        if (index < 0 && !text.empty()) {
            m_operators->addItem(QString::fromStdString(text));
            index = m_operators->count() - 1;
        }
        m_operators->setCurrentIndex(index);
        m_operators->setGeometry(cell);
        m_operators->show();
        m_operators->raise();
        break;
    }
    case 3: {
        HideEditors();
        if (r > 1 && (attribute.empty() || m_grid->GetTextMatrix(r, 2).empty())) break;
        const int found = FindAttribute(attribute);
        const int type = found >= 0 ? m_attributeInfo[found].type : 0;
        if (type == kFilterDateTime) {
            // The second picker gets the rest of the width: a cell 101 pixels wide is split into
            // 50 and 51.
            const int half = cell.width() / 2;
            m_date->setGeometry(cell.x() + 3, cell.y() + 3, half, cell.height());
            m_time->setGeometry(cell.x() + 3 + half, cell.y() + 3, cell.width() - half, cell.height());
            QDate date = QDate::currentDate();
            QTime time = QTime::currentTime();
            long day = 0, seconds = 0;
            // The text is read as days since 1 January 1970 and seconds of that day: day 1 with
            // 3600 seconds shows 2 January 1970, 01:00. If the text cannot be read, the pickers
            // show the present moment.
            if (!text.empty() && ParseFilterDateTime(text, day, seconds)) {
                date = QDate(1970, 1, 1).addDays(day);
                time = QTime(0, 0).addSecs(static_cast<int>(seconds));
            }
            {
                // Without the blockers, setDate would run OnPickerChanged and write the new date
                // with the old time into the cell, and merely entering a cell would replace a text
                // that could not be read.
                QSignalBlocker blockDate(m_date), blockTime(m_time);
                m_date->setDate(date);
                m_time->setTime(time);
            }
            // With the signals blocked nothing has reached the cell yet. Writing the shown moment
            // here gives the condition a value even when the planner accepts it untouched.
            if (text.empty()) m_grid->SetTextMatrix(r, 3, PickerText(date, time).toStdString());
            m_date->show();
            m_time->show();
            m_date->raise();
            m_time->raise();
        } else {
            m_value->setGeometry(cell);
            m_value->setMaxLength(kMaxText);
            m_value->setText(QString::fromStdString(text));
            m_value->show();
            m_value->raise();
        }
        break;
    }
    default: break;
    }
}

// The date and time pickers are not hidden here; HideEditors takes them away when OnGridEnterCell
// runs for one of the columns 1 to 3.
void CFilterEditDlg::OnGridLeaveCell()
{
    m_attributes->hide();
    m_operators->hide();
    m_value->hide();
}

// The editors do not move with the grid's contents and would end up over the wrong cell. Entering
// a cell shows one again.
void CFilterEditDlg::OnGridScroll() { HideEditors(); }

void CFilterEditDlg::OnAttributeChosen()
{
    // With nothing chosen the cell is emptied, which ends the conditions there.
    m_grid->SetTextMatrix(m_grid->GetRow(), m_grid->GetCol(), m_attributes->currentText().toStdString());
}

void CFilterEditDlg::OnOperatorFocus()
{
    // The type comes from the attribute text in column 1 of the current row.
    const int found = FindAttribute(m_grid->GetTextMatrix(m_grid->GetRow(), 1));
    FillOperators(found >= 0 ? m_attributeInfo[found].type : 0);
}

void CFilterEditDlg::OnOperatorChosen()
{
    m_grid->SetTextMatrix(m_grid->GetRow(), m_grid->GetCol(),
                          GetOperatorName(m_nCurrentType, m_operators->currentIndex()));
}

void CFilterEditDlg::OnValueEdited()
{
    // Runs on every keystroke, so the grid is up to date even when OK is pressed while the field
    // still has the focus.
    m_grid->SetTextMatrix(m_grid->GetRow(), m_grid->GetCol(), m_value->text().toStdString());
}

void CFilterEditDlg::OnPickerChanged()
{
    m_grid->SetTextMatrix(m_grid->GetRow(), m_grid->GetCol(), PickerText(m_date->date(), m_time->time()).toStdString());
}

void CFilterEditDlg::OnRemove()
{
    const long row = m_grid->GetRowSel();
    // The heading row cannot be removed.
    if (row < 1) return;
    // The rows below move up, so an open editor would float over another row's cell.
    HideEditors();
    m_grid->RemoveItem(row);
    // The row above becomes the current one: after removing row 3 it is row 2.
    if (row > 1) {
        m_grid->SetRow(row - 1);
        m_grid->SetRowSel(row - 1);
    }
    // Keep the grid's row count.
    m_grid->SetRows(m_grid->GetRows() + 1);
    // The row added at the end takes the height that OnInitDialog gave the others.
    m_grid->SetRowHeight(m_grid->GetRows() - 1, kRowTwips);
}

void CFilterEditDlg::OnApply()
{
    // Set before accept, because accept may already end the dialog.
    m_bApplied = 1;
    accept();
}

void CFilterEditDlg::Message(int id) { ShowMessageId(id, ui::kExclamation, ui::kMbOk); }

// Checks the rows from the top and appends each good one to m_conditions. It returns the number of
// the first bad row after telling the planner, or -1 when there is none, which is also the result
// for an empty grid.
int CFilterEditDlg::ValidateConditions()
{
    for (int r = 1; r < m_grid->GetRows(); ++r) {
        const int attribute = FindAttribute(m_grid->GetTextMatrix(r, 1));
        // The first row without a known attribute ends the conditions: with rows 1, 2 and 4
        // filled, only 1 and 2 are taken.
        if (attribute < 0) return -1;
        const CFilterAttribute& info = m_attributeInfo[attribute];
        // FindOperator searches the visible list, which must therefore hold the operators of this
        // row's type.
        FillOperators(info.type);
        const int oper = FindOperator(m_grid->GetTextMatrix(r, 2));
        const std::string value = m_grid->GetTextMatrix(r, 3);
        if (info.status) {
            bool known = false;
            // A status value has to equal one of the status texts, both ends of the id range
            // included, without regard to case. The value is kept as it was typed.
            for (int id = IDS_FLT_STATUS_FIRST; id <= IDS_FLT_STATUS_LAST && !known; ++id)
                known = ToUpper(strings::Load(id)) == ToUpper(value);
            if (!known) {
                Message(IDS_FLT_STATUS_INVALID);
                m_grid->SetRow(r);
                m_grid->SetCol(3);
                m_value->show();
                m_value->setFocus();
                return r;
            }
        }
        long day = 0, seconds = 0;
        // Only the success of the reading counts here; the condition keeps the text itself.
        if (info.type == kFilterDateTime && !ParseFilterDateTime(value, day, seconds)) {
            Message(IDS_FLT_DATE_INVALID);
            return r;
        }
        // Tested after the value, so a row with a bad date and a missing operator reports the date
        // first.
        if (oper < 0) {
            Message(IDS_FLT_CONDITION_WRONG);
            return r;
        }
        m_conditions.AddTail({r, attribute, oper, value});
    }
    return -1;
}

void CFilterEditDlg::accept()
{
    // ValidateConditions only appends, so without this a second OK after a refused one would store
    // the earlier rows twice.
    m_conditions.RemoveAll();
    if (ValidateConditions() != -1) return;
    const std::string name = m_name->text().toStdString();
    // The conditions are checked before anything is stored, so that a filter
    // is never left saved without them.
    if (m_conditions.IsEmpty()) {
        m_grid->SetRow(1);
        m_grid->SetCol(1);
        Message(IDS_FLT_NO_CONDITION);
        return;
    }
    if (m_nMode == kModeNew) {
        // Works on a copy, so that m_filter stays as it was when the host refuses.
        CFilterItem filter = m_filter;
        filter.name = name;
        const int result = m_host.InsertUpdateFilter(filter, true);
        // A result of -1 means the name is taken. Any other result but 0 keeps the dialog open
        // without a message from here.
        if (result == -1) return Message(IDS_FLT_NAME_EXISTS);
        if (result != 0) return;
        // Stored: another OK (after a failure below) renames or rewrites it.
        m_filter = filter;
        m_nMode = kModeEdit;
    } else if (name != m_filter.name && Trim(name) != m_filter.name) {
        // Reached only for a real change of name: blanks typed around the stored name do not count
        // as one.
        CFilterItem renamed = m_filter;
        renamed.name = name;
        // Asked before storing, so a name already in use is reported without an attempt to write
        // it.
        if (m_host.FilterNameTaken(renamed)) return Message(IDS_FLT_NAME_EXISTS);
        const int result = m_host.InsertUpdateFilter(renamed, false);
        if (result == -1) return Message(IDS_FLT_NAME_EXISTS);
        if (result != 0) return;
        // Taken over before the reload, so that another OK after a failed reload does not rename
        // again.
        m_filter = renamed;
        if (!m_host.ReloadFilters()) return;
    }
    // Comes after the name is settled, since the conditions are stored for m_filter. The dialog
    // closes only when this has succeeded too.
    if (!m_host.UpdateFilterConditions(m_filter, m_conditions)) return;
    QDialog::accept();
}

void CFilterEditDlg::reject() { QDialog::reject(); }
