// The board object, its rows and the clearing before a fill.
#include "board/sched_board.h"

#include "board/board_values.h"
#include "records/view_type.h"

using namespace board;

CSchedBoardCtrl::CSchedBoardCtrl(QWidget* parent) : CSchedOCX(parent) {}

CSchedBoardCtrl::~CSchedBoardCtrl() = default;

// ---- rows ------------------------------------------------------------------------

int CSchedBoardCtrl::AddRow(const QString& name, const QString& key1, const QString& key2, const QString& key3,
                            const QString& user4)
{
    // The new count goes to the control before GetLastRow is asked, so that the index it answers
    // is the row just added.
    ++m_nRows;
    SetRowCount(m_nRows);
    const int row = GetLastRow();
    // AddOrderBar, AddActivityBar and AddPlannedActivityBar place their bars on m_nCurRow, so a
    // row has to be added before the bars meant for it.
    m_nCurRow = row;
    SetRow(row, name, 0, key1, key2, key3, user4, 20, m_pDoc->CurrentSettings().bcrv, 0, BoardFontFace(), 90,
           false, false);
    return row;
}

void CSchedBoardCtrl::AddTextRow(const std::string& text, const std::string& key)
{
    AddRow(Q(text), Q(key), {}, {}, {});
}

void CSchedBoardCtrl::AddConfigurationRow(CConfigurationRecord configuration)
{
    AddRow(Q(configuration.dsca), Q(configuration.ccfg), {}, {}, {});
}

void CSchedBoardCtrl::AddObjectRow(CObjectRecord object)
{
    // The fourth user text shows the object record's fifth text field.
    AddRow(Q(object.dsca), Q(object.ccfg), Q(object.crob), Q(object.oseq), Q(object.column11));
}

void CSchedBoardCtrl::AddEngineerRow(CEngineerRecord engineer)
{
    // A row without a name would collapse in the row table.
    const QString name = engineer.dsca.empty() ? QStringLiteral("   ") : Q(engineer.dsca);
    AddRow(name, Q(engineer.emno), Q(engineer.cwoc), Q(engineer.csar), Q(engineer.ccal));
}

void CSchedBoardCtrl::GetConfigurationRow(int row, CConfigurationRecord* out) const
{
    out->ccfg = S(GetRowKey(row));
    out->dsca = S(GetRowName(row));
}

void CSchedBoardCtrl::GetObjectRow(int row, CObjectRecord* out) const
{
    // Only the three key parts come back; dsca and column11, which AddObjectRow also puts on the
    // row, keep what the caller had in out.
    out->ccfg = S(GetRowKey(row));
    out->crob = S(GetRowKey2(row));
    out->oseq = S(GetRowKey3(row));
}

void CSchedBoardCtrl::GetEngineerRow(int row, CEngineerRecord* out) const
{
    // The fields mirror AddEngineerRow, except that ccal, stored as the fourth user text, is not
    // read back.
    out->emno = S(GetRowKey(row));
    out->dsca = S(GetRowName(row));
    out->cwoc = S(GetRowKey2(row));
    out->csar = S(GetRowKey3(row));
}

namespace {
// The parts of an object row's key, joined by a character no code holds.
QString ObjectKey(QStringView ccfg, QStringView crob, QStringView oseq)
{
    // Without the separators different parts could give the same key: "A" with "BC" and "AB" with
    // "C" would both read "ABC". The 2 in the reserve is room for the two separators.
    QString key;
    key.reserve(ccfg.size() + crob.size() + oseq.size() + 2);
    key.append(ccfg).append(QChar(0)).append(crob).append(QChar(0)).append(oseq);
    return key;
}
} // namespace

const QHash<QString, int>& CSchedBoardCtrl::RowsByKey() const
{
    SRowKeys& k = m_rowsByKey;
    // The rows are walked again only when the model's row revision or the row count has moved. The
    // kept count starts at -1, which no real count equals, so the first call builds the table even
    // at revision 0. The caller gets a reference to the kept table, whose contents change with the
    // next rebuild.
    if (k.revision != Model().RowRevision() || k.rows != m_nRows) {
        k.first.clear();
        for (int i = 0; i < m_nRows; ++i) {
            const QString key = GetRowKey(i);
            QString cut = CutView(key).toString();
            // QHash::insert replaces an existing value, so the test is what lets the first row
            // win: with one key on rows 2 and 5, the answer stays 2.
            if (!k.first.contains(cut)) k.first.insert(std::move(cut), i);
        }
        k.revision = Model().RowRevision();
        k.rows = m_nRows;
    }
    return k.first;
}

const QHash<QString, int>& CSchedBoardCtrl::RowsByObjectKey(bool trimLeading) const
{
    SRowKeys& k = m_rowsByObjectKey;
    // The flag belongs to the test because the same rows give different keys with and without the
    // trimming of crob; a table built for one setting must not answer for the other.
    if (k.revision != Model().RowRevision() || k.rows != m_nRows || k.trimLeading != trimLeading) {
        k.first.clear();
        for (int i = 0; i < m_nRows; ++i) {
            const QString key1 = GetRowKey(i), key2 = GetRowKey2(i), key3 = GetRowKey3(i);
            QStringView crob = CutView(key2);
            if (trimLeading) crob = crob.trimmed();
            QString key = ObjectKey(CutView(key1), crob, CutView(key3));
            if (!k.first.contains(key)) k.first.insert(std::move(key), i);
        }
        k.revision = Model().RowRevision();
        k.rows = m_nRows;
        k.trimLeading = trimLeading;
    }
    return k.first;
}

// Answers -1 when no row has the key, as the other two row searches do.
int CSchedBoardCtrl::FindEngineerRow(std::string code) const { return RowsByKey().value(Cut(code), -1); }

int CSchedBoardCtrl::FindConfigurationRow(CConfigurationRecord configuration) const
{
    return RowsByKey().value(Cut(configuration.ccfg), -1);
}

int CSchedBoardCtrl::FindObjectRow(CObjectRecord object) const
{
    // Activities by Objects puts some object codes with a leading blank.
    const bool trimLeading = m_pDoc->ViewType() == kActivitiesByObjects;
    return RowsByObjectKey(trimLeading).value(ObjectKey(Cut(object.ccfg), Cut(object.crob), Cut(object.oseq)), -1);
}

// ---- clearing ------------------------------------------------------------------------

void CSchedBoardCtrl::ClearBoard(const QString& title)
{
    const bool fullReload = m_pDoc->ReloadEngineers() || m_pDoc->RebuildRows();
    // Under a period override this call is skipped, but the bar count and the bar counters below
    // still go to zero.
    if (!m_pDoc->PeriodOverride()) ClearBars();
    if (fullReload) {
        ClearRows();
        ClearTimeBlocks();
    }
    SetRedraw(false);
    SetResourceColumnTitle(1, title);
    m_nBars = 0;
    m_nLastBar = 0;
    // The row counters are reset only along with ClearRows: the key tables walk rows 0 to m_nRows
    // - 1, so the count has to match the rows that were kept.
    if (fullReload) {
        m_nRows = 0;
        m_nCurRow = 0;
    }
    m_nLastBarCopy = 0;
    SetBarCount(0);
    // Calling an empty std::function throws, hence the test. The listener hears of it once the bar
    // counters are already zero.
    if (m_barRemoved) m_barRemoved(kAllBarsRemoved);
    // The style count stays one above the current style id, here 2 and 1. NextBar raises both
    // together, so the first bar after a clear gets style 2 out of 3 and leaves the base style 1
    // alone.
    m_nStyles = 2;
    SetStyleCount(m_nStyles);
    m_nStyleId = 1;
    const int bcna = m_pDoc->CurrentSettings().bcna;
    SetStyle(1, QString(), 100, 0, bcna, 6, 4, 0, 0, QString(), false, 0, BoardFontFace(), 100, false, false, 0,
             0, bcna, 100, 0, 0, 0, bcna, 100, 0);
}
