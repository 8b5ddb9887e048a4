// The queue's row colours by the colour procedure, and the blinking of the
// rows whose planning is due.
#include "queue/list_ctrl_view.h"

#include "queue/queue_columns.h"
#include "queue/queue_ids.h"
#include "queue/queue_images.h"
#include "queue/queue_model.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/string_table.h"
#include "records/view_type.h"


#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Gives each queue row its colour swatch and decides which rows blink. A colour goes from
// GetRowColor through SetRowColor, which adds a swatch to the model's images, to SetColourCell,
// which points column 0 at it; the priority hours travel alongside in m_dPriorityHours. Blinking
// has two stages: UpdateFlashRows stores a flash code per row, then FlashTick swaps the column 1
// image between that code and the resting image. Rows are matched to their records by the order
// number in column 2 and, for activities, the activity line in column 3.
constexpr int kWhite = 0xFFFFFF;
constexpr double kMinutesPerDay = 1440.0;

// Lookups may answer with a value outside 0 to 0xFFFFFF; GetRowColor then falls back to the status
// colour.
bool IsColour(int value) { return value >= 0 && value <= kWhite; }

int StatusColour(const CUserSettings& s, int status)
{
    switch (status) {
    case kWorkFree: return s.cfro;
    case kWorkPlanned: return s.cplo;
    case kWorkReleased: return s.crlo;
    case kWorkCompleted: return s.ccmo;
    case kWorkCosted: return s.ccoo;
    case kWorkClosed: return s.cclo;
    case kWorkCanceled: return s.ccao;
    default: return kWhite;
    }
}

// Dates count in days, so 90 minutes add 0.0625. The status is carried over, so an invalid date
// stays invalid.
CDateTime AddMinutes(const CDateTime& date, double minutes)
{
    return CDateTime(date.Value() + minutes / kMinutesPerDay, date.GetStatus());
}

} // namespace

// An acln of 1 or more names an activity, anything lower the order itself. Under the priority
// procedure this also leaves the hours in m_dPriorityHours, which SetColourCell reads straight
// afterwards. A key that is not listed keeps status 0 and invalid dates.
int CListCtrlView::GetRowColor(const std::string& orno, int acln)
{
    const CUserSettings& s = m_host.Settings();
    int status = 0;
    CDateTime start = CDateTime::Invalid(), finish = CDateTime::Invalid();
    CDateTime earliest = CDateTime::Invalid(), latest = CDateTime::Invalid();
    const bool activity = acln >= 1;
    std::string serviceType;
    // Read where the records stand: a copy of each would cost a queue fill
    // of thousands of rows more than the rest of its colours.
    if (!activity) {
        const COrderList& orders = m_host.QueueOrders();
        if (const POSITION p = orders.FindByKey(orno); p != kNoPosition) {
            const COrderRecord& order = orders.GetAt(p);
            status = order.osta;
            start = order.pstm, finish = order.pftm, earliest = order.estm, latest = order.lftm;
        }
    } else {
        const CActivityList& activities = m_host.QueueActivities();
        const POSITION p =
            activities.FindByKey(orno, [acln](const CActivityRecord& record) { return record.acln == acln; });
        if (p != kNoPosition) {
            const CActivityRecord& record = activities.GetAt(p);
            status = record.asta;
            start = record.pstm, finish = record.pftm, earliest = record.estm, latest = record.lftm;
            serviceType = record.cstp;
        }
    }

    // Only activities carry a service type here, so order rows under procedure 2 take their status
    // colour.
    if (activity && s.crla == 2) {
        const int colour = m_host.GetServiceTypeColor(serviceType);
        if (IsColour(colour)) return colour;
    }
    if (s.crla == 1) {
        // Reset for each row, or work that is not open would show the hours of the row coloured
        // before it.
        m_dPriorityHours = -1.0;
        if (IsOpenWork(status)) {
            int colour = -1;
            // 10 and 20 rate one planned date, start or finish. 30 sets the latest finish against
            // the planned one, and any other value sets the earliest start against the planned
            // one.
            switch (s.prsh) {
            case 10: colour = m_host.GetPriorityColor(start, m_dPriorityHours); break;
            case 20: colour = m_host.GetPriorityColor(finish, m_dPriorityHours); break;
            case 30: colour = m_host.GetPriorityColorForSpan(latest, finish, m_dPriorityHours); break;
            default: colour = m_host.GetPriorityColorForSpan(earliest, start, m_dPriorityHours); break;
            }
            if (IsColour(colour)) return colour;
        }
    }
    return StatusColour(s, status);
}

void CListCtrlView::SetRowColor(const std::string& orno, int acln)
{
    m_model->Images().AddSwatch(GetRowColor(orno, acln));
}

int CListCtrlView::GetImageCount() const { return m_model->Images().Count(); }

int CListCtrlView::GetImageColour(int image) const { return m_model->Images().Colour(image); }

// Column 0 of a row: its own swatch, and under the priority procedure the
// hours the lookup left.
void CListCtrlView::SetColourCell(CQueueRow& row, const std::string& orno, int acln)
{
    // The order matters: this adds the row's swatch as the last image, which the next line takes
    // as count - 1, and sets the hours used for the text below.
    SetRowColor(orno, acln);
    row.SetImage(0, GetImageCount() - 1);
    std::string text;
    if (m_host.Settings().crla == 1) {
        // Negative hours mean that no priority was worked out; 1.5 hours would read "1.50".
        if (m_dPriorityHours < 0) {
            text = strings::Load(IDS_Q_NA);
        } else {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.2f", m_dPriorityHours);
            text = buf;
        }
    } else {
        text = strings::Load(IDS_Q_BLANK);
    }
    row.SetText(0, text);
}

void CListCtrlView::ApplyColorProcedure(int viewType)
{
    const int titleId = ColourColumnTitle(m_host.Settings().crla);
    m_columns[0].titleId = m_columns[0].keyId = titleId;
    m_model->SetTitle(0, strings::Load(titleId));
    // Cells refer to swatches by index, so after the trim each row must get a new one before
    // column 0 is redrawn. Without the trim, each recolouring would add another swatch per row.
    m_model->Images().Trim();
    const bool activities = IsActivityQueueView(viewType);
    for (int row = 0; row < GetItemCount(); ++row)
        SetColourCell(m_model->EditRow(row), GetItemText(row, 2), activities ? StrToInt(GetItemText(row, 3)) : 0);
    ColumnChanged(0);
}

void CListCtrlView::TrimImageList()
{
    m_model->Images().Trim();
    // Rows still listed keep a swatch of their own.
    const bool activities = ActivityTable();
    for (int row = 0; row < GetItemCount(); ++row)
        SetColourCell(m_model->EditRow(row), GetItemText(row, 2), activities ? StrToInt(GetItemText(row, 3)) : 0);
    ColumnChanged(0);
}

// Gives each row a flash code, or 0 for none. A planned start is due once it lies before now + B:
// at 10:00 with B = 30, a start at 10:15 or one already past flashes, one at 10:45 does not. An
// interruption is due once finish + A lies before now + C.
void CListCtrlView::UpdateFlashRows(int viewType)
{
    const CUserSettings& s = m_host.Settings();
    // Spans in minutes: A the longest interruption, B before a planned start,
    // C for interruptions.
    double spanA = m_host.MaxInterruptionHours() * 60.0;
    const double spanB = s.ftna;
    double spanC = s.fint;
    // With A = 120 and C = 30 at 12:00, an interrupted row flashes if it finished before 10:30.
    // For version 6 the setting itself becomes A and C drops to 0, so with 30 minutes the limit is
    // 11:30.
    if (m_host.ErpVersion() == 6) {
        spanA = spanC;
        spanC = 0.0;
    }
    const CDateTime now = m_host.Now();
    const CDateTime dueStart = AddMinutes(now, spanB);
    const CDateTime dueInterrupt = AddMinutes(now, spanC);

    // The activity rows' orders the queue does not list, read together: an
    // interrupted order makes its released activities flash.
    std::vector<COrderRecord> read;
    std::unordered_map<std::string, std::size_t> readIndex;
    if (IsActivityQueueView(viewType)) {
        for (int row = 0; row < GetItemCount(); ++row) {
            COrderRecord order;
            order.orno = GetItemText(row, 2);
            if (m_host.QueueOrders().Find(order)) continue;
            // Several activity rows can share an order; try_emplace lets only the first add it.
            // The index stored is the order's position in read, so GetOrders has to leave the
            // sequence unchanged.
            if (readIndex.try_emplace(order.orno, read.size()).second) read.push_back(order);
        }
        if (!read.empty()) m_host.GetOrders(read);
    }

    for (int row = 0; row < GetItemCount(); ++row) {
        // Stays 0 in view types other than those below, which clears flash codes left from before.
        int code = 0;
        if (viewType == kOrdersByEngineer) {
            COrderRecord order;
            order.orno = GetItemText(row, 2);
            if (m_host.QueueOrders().Find(order)) {
                if (IsFreeOrPlanned(order.osta) && order.pstm.IsValid()) {
                    // A free or planned row with a valid start is judged by that start alone; the
                    // interruption test is not tried even if the start is not yet due.
                    if (order.pstm < dueStart) code = kImageFlashAssign;
                } else if (order.ityn != 0 && order.pftm.IsValid()) {
                    if (AddMinutes(order.pftm, spanA) < dueInterrupt) code = kImageFlashInterrupt;
                }
            }
        } else if (IsActivityQueueView(viewType)) {
            COrderRecord order;
            order.orno = GetItemText(row, 2);
            if (const auto it = readIndex.find(order.orno); it != readIndex.end())
                order = read[it->second];
            else
                m_host.QueueOrders().Find(order);
            CActivityRecord activity;
            activity.orno = order.orno;
            activity.acln = StrToInt(GetItemText(row, 3));
            if (m_host.QueueActivities().Find(activity)) {
                if (IsFreeOrPlanned(activity.asta) && activity.pstm.IsValid()) {
                    if (activity.pstm < dueStart) code = kImageFlashAssign;
                } else if (activity.asta == kWorkReleased && order.ityn != 0 && activity.pftm.IsValid()) {
                    if (AddMinutes(activity.pftm, spanA) < dueInterrupt) code = kImageFlashInterrupt;
                }
            }
        }
        CQueueRow& cells = m_model->EditRow(row);
        cells.SetFlash(code);
        // A row that stopped being due must not keep blinking's last image.
        cells.SetImage(1, code);
    }
    ColumnChanged(1);
}

// Reads the stored codes, not the images shown, so the answer is the same in both blink phases.
std::vector<std::pair<int, int>> CListCtrlView::FlashRows() const
{
    std::vector<std::pair<int, int>> rows;
    for (int row = 0; row < GetItemCount(); ++row) {
        const int code = m_model->Row(row).Flash();
        if (code != 0) rows.emplace_back(row, code);
    }
    return rows;
}

// One phase serves the whole list, so the rows blink in step: from phase 0 a tick shows the flash
// images and sets 1, the next rests them and sets 0.
void CListCtrlView::FlashTick()
{
    const bool show = m_nFlashPhase != 1;
    for (int row = 0; row < GetItemCount(); ++row) {
        CQueueRow& cells = m_model->EditRow(row);
        if (cells.Flash() != 0) cells.SetImage(1, show ? cells.Flash() : kImageResting);
    }
    ColumnChanged(1);
    m_nFlashPhase = show ? 1 : 0;
}

// Flash codes and phase are left alone, so FlashRows still lists these rows and a later FlashTick
// can blink them again.
void CListCtrlView::ClearFlashImages()
{
    for (int row = 0; row < GetItemCount(); ++row) m_model->EditRow(row).SetImage(1, kImageResting);
    ColumnChanged(1);
}
