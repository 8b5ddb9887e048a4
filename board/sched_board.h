#pragma once
// CSchedBoardCtrl: the planning board. The Gantt control with the rows of the
// engineer, configuration and object views, a style of its own for every bar
// (colours, fill and hatches by status and colour procedure), the adding and
// reading back of order, activity and planned-activity bars, the searches by
// key, the overlap and time-window checks, the updates of a re-planned bar and
// the overlap tracks of a row.
//
// The board keeps no table from records to bars: a bar carries its row, its
// period, its style and four key texts, and the records behind it are read
// back through the host's lists. Searches over the whole board by order
// number go through the control's index on key 1, so they cost what they find.
//
// Counters are int where the control's wire had 16 bits: a long session or a
// large fill would wrap them.
#include "board/board_host.h"
#include "board/sched_ocx.h"
#include "records/audit.h"
#include "records/bar_interval.h"
#include "records/calendar_line.h"
#include "records/configuration.h"
#include "records/engineer.h"
#include "records/general_lists.h"
#include "res/command_ids.h"

#include <QHash>
#include <QSet>
#include <QString>

class QMenu;

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CSchedBoardCtrl : public CSchedOCX {
    Q_OBJECT

public:
    explicit CSchedBoardCtrl(QWidget* parent = nullptr);
    ~CSchedBoardCtrl() override;

    // ---- rows --------------------------------------------------------------
    int GetRowCount() const { return m_nRows; }
    void AddTextRow(const std::string& text, const std::string& key);
    void AddConfigurationRow(CConfigurationRecord configuration);
    void AddObjectRow(CObjectRecord object);
    void AddEngineerRow(CEngineerRecord engineer);
    void GetConfigurationRow(int row, CConfigurationRecord* out) const;
    void GetObjectRow(int row, CObjectRecord* out) const;
    void GetEngineerRow(int row, CEngineerRecord* out) const;
    int FindEngineerRow(std::string code) const;
    int FindConfigurationRow(CConfigurationRecord configuration) const;
    int FindObjectRow(CObjectRecord object) const;

    // ---- styles and colours --------------------------------------------------
    void DefineOrderBarStyle(COrderRecord order);
    void RecolorOrderBar(int bar, COrderRecord order);
    void DefineActivityBarStyle(CActivityRecord activity);
    void RecolorActivityBar(int bar, CActivityRecord activity);
    void DefinePlannedActivityBarStyle(CPlannedActivityRecord planned);
    void RecolorPlannedActivityBar(int bar, CPlannedActivityRecord planned);
    static bool SelectBarDates(CDateTime a, CDateTime b, CDateTime& start, CDateTime& finish);
    static bool SelectBarDatesPreferred(CDateTime a, CDateTime b, CDateTime c, CDateTime d, CDateTime& start,
                                        CDateTime& finish);

    // ---- adding bars and reading them back ---------------------------------------
    void AddOrderBar(const COrderRecord& order);
    void AddOrderBarToRow(int row, const COrderRecord& order);
    void AddActivityBar(const CActivityRecord& activity);
    void AddActivityBarToRow(int row, const CActivityRecord& activity);
    void AddPlannedActivityBar(CPlannedActivityRecord planned);
    void GetOrderBar(int bar, COrderRecord* out);
    void GetActivityBar(int bar, CActivityRecord* out);
    void GetPlannedActivityBar(int bar, CPlannedActivityRecord* out);

    // While a fill scope lives, the database look-ups of the bar texts and of
    // an activity's order are asked once per key; a fill asks the same few
    // configurations, orders and engineers thousands of times.
    class CFillScope {
    public:
        explicit CFillScope(CSchedBoardCtrl& board);
        ~CFillScope();
        CFillScope(const CFillScope&) = delete;
        CFillScope& operator=(const CFillScope&) = delete;

    private:
        CSchedBoardCtrl& m_board;
        bool m_outer;
    };

    // ---- clearing, searches by key, overlap ----------------------------------------
    void ClearBoard(const QString& title);
    int FindOrderBarInRow(int row, COrderRecord order) const;
    int FindActivityBarInRow(int row, CActivityRecord activity) const;
    int GetFoundBar(int index) const;
    int FindOtherBarsOfActivity(int bar, CActivityRecord activity);
    int FindSiblingBars(int bar, int mode);
    int FindOtherBarsOfOrder(int bar, COrderRecord order);
    bool CheckBarOverlap(int bar, QString& message) const;
    static bool PeriodsOverlap(CDateTime start1, CDateTime finish1, CDateTime start2, CDateTime finish2);

    // ---- finding bars by record ---------------------------------------------------
    int FindOrderBar(COrderRecord order) const;
    int FindActivityBar(CActivityRecord activity) const;
    int FindOrderBars(COrderRecord order);
    int FindActivityBars(CActivityRecord activity);
    int FindPlannedActivityBarInRow(int row, CPlannedActivityRecord planned) const;
    bool FindOrderBarInRowByRecord(int row, COrderRecord order);
    bool FindActivityBarInRowByRecord(int row, CActivityRecord activity);
    void SelectBar(int previousStyle, int newStyle);

    // ---- bar updates after re-planning ------------------------------------------------
    void UpdateOrderBar(int bar, COrderRecord order);
    void UpdateActivityBar(int bar, CActivityRecord activity);
    void UpdatePlannedActivityBar(int bar, CPlannedActivityRecord planned);

    // ---- time-window checks: 0 inside, 1 starts too early, 2 ends too late ----------
    int CheckOrderTimeWindow(COrderRecord order) const;
    int CheckActivityTimeWindow(CActivityRecord activity) const;
    int CheckPlannedActivityTimeWindow(CPlannedActivityRecord planned) const;

    // ---- overlap tracks ------------------------------------------------------------------
    void LayoutRowTracks(CBarIntervalList& intervals, bool forced);
    bool RelayoutRow(int oldRow, int newRow);
    bool RelayoutRowWithBlocks(int oldRow, int newRow, int movedBar);
    void ApplyGridInterval();

    // ---- the same operations in the argument order of the view's commands ------
    // (the texts and dates of the relayouts are not used)
    int FindOrderBarInRow(COrderRecord order, int row) const { return FindOrderBarInRow(row, std::move(order)); }
    int FindActivityBarInRow(CActivityRecord activity, int row) const
    {
        return FindActivityBarInRow(row, std::move(activity));
    }
    void AddOrderBarToRow(const COrderRecord& order, int row) { AddOrderBarToRow(row, order); }
    void AddActivityBarToRow(const CActivityRecord& activity, int row) { AddActivityBarToRow(row, activity); }
    bool RelayoutRow(int oldRow, const std::string&, const std::string&, int newRow, CDateTime, CDateTime)
    {
        return RelayoutRow(oldRow, newRow);
    }
    bool RelayoutRowWithBlocks(int oldRow, const std::string&, const std::string&, int newRow, CDateTime, CDateTime,
                               int movedBar)
    {
        return RelayoutRowWithBlocks(oldRow, newRow, movedBar);
    }

    // Over-capacity: a group of more than this many overlapping bars in the
    // planned-activity views gets a block of its own.
    static constexpr int kOverCapacity = 10;

    int m_nLastBar = 0;
    int m_nStyleId = 1;
    int m_nLastBarCopy = 0;
    // The collecting searches write their matches from entry 0 on; the array
    // grows with the largest answer and entries beyond a count keep older values.
    std::vector<int> m_foundBars;
    CIntList m_stoppedFlash;
    CIntList m_flashingBars;
    CIntList m_menuBars;
    int m_nFlashPhase = 0;
    int m_nRows = 0;
    int m_nBars = 0;
    int m_nStyles = 0;
    int m_nCurRow = 0;
    int m_nSelectedBar = -1;
    ISchedBoardHost* m_pDoc = nullptr;  // not owned; set before any board operation

    // ==== views: timescales, column layouts, fills, calendars, flashing, =======
    // ==== visible window, changed records, context-menu items ================
    // timescales (board_timescales.cpp)
    void SetupTimescale(int code);
    void SetTimescaleToday();
    void SetTimescaleWeek();
    void SetTimescaleMonth();
    void SetTimescaleQuarter();
    void SetTimescaleYear();
    void SetTimescaleCustom();
    void SetTimescaleDefault();
    // column layouts per view type (board_columns.cpp)
    void SetupOrdersByEngineer();
    void SetupOrdersByConfiguration();
    void SetupActivitiesByEngineer();
    void SetupActivitiesByObjects();
    void SetupPlannedActivitiesByConfiguration();
    void SetupPlannedActivitiesByObjects();
    struct SLayout;  // what differs between the layouts
    // fills (board_fill_engineers.cpp, board_fill_configs.cpp)
    void FillOrdersByEngineer();
    void FillActivitiesByEngineer();
    void ShowOrderProgress();
    void ShowActivityProgress();
    void FillOrdersByConfiguration();
    void FillActivitiesByObjects();
    // The row those two fills put a record on: its configuration's or
    // object's, else the text row 0. Get Latest Data puts it there too.
    int ConfigurationRowOrZero(const COrderRecord& order) const;
    int ObjectRowOrZero(const CActivityRecord& activity) const;
    void FillPlannedActivitiesByConfiguration();
    void FillPlannedActivitiesByObjects();
    // calendars and the visible window (board_calendars.cpp, board_visible.cpp)
    void UpdateCalendarDays();
    void RefreshCalendarWindow();
    // The parts of the window, within the planning period, whose calendar
    // lines are not on the board yet: loaded and drawn one by one, then the
    // loaded periods merged.
    void LoadMissingCalendarPeriods(const CDateTime& start, const CDateTime& end);
    void LoadCalendars();
    void DrawCalendarLines(int row, const CCalendarLineList& lines);
    void SyncVisibleWindow();
    void RecolorAllBars(int viewType);
    // flashing (board_flashing.cpp)
    void UpdateFlashing(int viewType);
    void StartFlashing(int bar);
    void StopFlashing(int bar);
    void FlashTick();
    bool IsFlashing(int bar);
    void StopAllFlashing();
    // changed records (board_changes.cpp)
    void RemoveBar(int bar);
    // The flash sets after a bar came off: it leaves them, later bars move down.
    void ForgetFlashOfRemovedBar(int bar);
    // Whoever keeps bar indices beyond the board (the board view) hears of
    // every bar taken off, once per bar and the highest first, after the
    // later bars moved down; kAllBarsRemoved when the board was emptied.
    static constexpr int kAllBarsRemoved = -1;
    void SetBarRemovedListener(std::function<void(int bar)> listener) { m_barRemoved = std::move(listener); }
    // Bars of the board, ascending without repeats, taken off together: one
    // at a time moves every later bar once per bar removed.
    void RemoveBars(const std::vector<int>& bars);

    // The one step by which bars follow what the database stores: Get
    // Latest Data's changed keys, a key a road found changed or gone, an
    // order a read-back sent to the queue. Every bar of each key comes off
    // with its entries in the board's lists, and the stored records of
    // those keys are laid in where this view's fill puts them.
    //
    // The key: an order number in the order views; an order number and an
    // activity line in the activity views, whatever assignment line an
    // entry names. An activity line goes whole, every engineer's bar of it
    // (in the objects view its one bar), because the stored records bring
    // back every line this view shows: taking off one line and leaving its
    // siblings would keep a line the database no longer holds, or draw one
    // twice. Order numbers compare with their trailing blanks cut.
    //
    // The selection: a selected bar of a key moves to the key's new bar (the
    // one on its row, else the key's first), or is dropped when the key has
    // no bar now; any other selected bar stays, its index lowered by the
    // bars that went before it. selectedBar is the selection before the
    // step (-1 none); the answer is the selection after it.
    int ShowOrderKeysAsStored(const CAuditList& keys, const COrderList& stored, int viewType, int selectedBar);
    int ShowActivityKeysAsStored(const CAuditList& keys, const CActivityList& stored, int viewType, int selectedBar);
    // The step's two halves. ApplyChangedRecords takes every bar of the
    // keys off, with their list entries, and answers the bars that went
    // (ascending, as they were numbered before), so that whoever keeps an
    // index can follow; the planned-activity views have no changed records.
    // AddChangedOrders and AddChangedActivities lay the stored records in
    // and answer the bars they added; they take nothing off, so a key's
    // bars must be off first. A line comes once on its row.
    std::vector<int> ApplyChangedRecords(unsigned viewType, const CAuditList& keys);
    std::vector<int> AddChangedOrders(const COrderList& orders, int viewType);
    std::vector<int> AddChangedActivities(const CActivityList& activities, int viewType);
    // context-menu items of overlapping bars (board_menu_items.cpp): the bar
    // at position p of m_menuBars has item id kFirstMenuBarId + p
    static constexpr int kFirstMenuBarId = ID_OVERLAPPED_FIRST;
    bool CollectBarsAtTime(int row, CDateTime from, CDateTime to);
    void AppendOrderMenuItems(QMenu& menu, int markBar);
    void AppendActivityMenuItems(QMenu& menu, int markBar);
    void AppendPlannedActivityMenuItems(QMenu& menu, int markBar);
    int GetMenuBar(int id);
    void ClearMenuBars();

private:
    struct STimescale {
        CDateTime start;
        int columns = 0;
        int minorUnitsPerColumn = 0;
        int majorUnit = 0;
        int majorFormat = 0;
        int minorUnit = 0;
        int minorFormat = 0;
    };
    void PutTimescale(const STimescale& t);
    void ApplyLayout(const SLayout& layout);
    // A bar came off: the flash sets and the listener follow.
    void BarRemoved(int bar);
    std::function<void(int bar)> m_barRemoved;
    // The bars of the keys by the one removal rule of ShowOrderKeysAsStored,
    // ascending.
    std::vector<int> KeyBars(const CAuditList& keys, int viewType) const;
    template <class List, class Lay>
    int ShowKeysAsStored(const CAuditList& keys, const List& stored, int viewType, int selectedBar, Lay lay);
    // ==== end of views ==========================================================

private:
    struct SStyleLook {
        int colour = 0;
        int fill = 0;
        int hatch1 = 0;
        int hatch2 = 0;
    };

    // rows
    int AddRow(const QString& name, const QString& key1, const QString& key2, const QString& key3,
               const QString& user4);
    // styles
    SStyleLook OrderLook(const COrderRecord& order, bool recolour);
    SStyleLook ActivityLook(const CActivityRecord& activity);
    SStyleLook PlannedActivityLook(const CPlannedActivityRecord& planned);
    int ColourProcedure(int colour, int status, unsigned char appointment, const CDateTime& start,
                        const CDateTime& finish, const CDateTime& earliest, const CDateTime& latest,
                        const std::string& serviceType);
    void HatchPair(SStyleLook& look, unsigned char blocked, unsigned char appointment, unsigned char emergency);
    void PutStyle(const QString& text, const SStyleLook& look, int colourValue);
    void PutRecolour(int bar, const SStyleLook& look, bool layer1, bool layers23);
    QString OrderBarText(const COrderRecord& order);
    QString ActivityBarText(const CActivityRecord& activity);
    const QString& BoardFontFace();
    // bars
    bool OrderPeriod(const COrderRecord& order, CDateTime& start, CDateTime& finish) const;
    bool ActivityPeriod(const CActivityRecord& activity, bool toRow, CDateTime& start, CDateTime& finish) const;
    int NextBar();
    void PutBar(int row, const CDateTime& start, const CDateTime& finish, const QString& key1, const QString& key2,
                const QString& key3, const QString& key4);
    void AddOrder(int row, const COrderRecord& order);
    void AddActivity(int row, bool toRow, const CActivityRecord& activity);
    // searches
    int Collect(const std::vector<int>& bars);
    // layout
    void CollectRow(int row, CBarIntervalList& layout) const;
    void LayoutCollectedRow(int row, CBarIntervalList& layout);
    void AddOverCapacityBlock(int row, const CDateTime& start, const CDateTime& finish);
    bool PlannedActivityView() const;

    // look-ups answered once per key while a fill scope lives
    // (texts as the control takes them; none for a failed look-up)
    struct SFillCache {
        std::unordered_map<std::string, std::optional<QString>> configurations;
        std::unordered_map<std::string, std::optional<QString>> objects;        // ccfg, crob, oseq
        std::unordered_map<std::string, std::optional<QString>> lineEngineers;  // orno, acln
        std::unordered_map<std::string, std::optional<QString>> orderEngineers;
        // A fill adds a row's bars one after the other: the engineer key and
        // the duration text repeat from one bar to the next.
        std::string engineer;
        QString engineerText;
        double duration;
        QString durationText;
        // Written out rather than a member initialiser: some compilers judge
        // the optional that holds it before this class is complete.
        SFillCache() : duration(-1.0) {}
    };
    QString EngineerKeyText(const std::string& emno);
    QString DurationKeyText(double duration);
    bool LookUpConfiguration(const std::string& code, QString& text);
    bool LookUpObject(const CActivityRecord& activity, QString& text);
    bool LookUpLineEngineer(const CActivityRecord& activity, QString& text);
    bool LookUpOrderEngineer(const CActivityRecord& activity, QString& text);
    std::optional<SFillCache> m_fillCache;

    // The first row of each key, as a walk over the rows finds it, kept
    // until the rows change: a fill looks a row up for every engineer or
    // every bar, and a walk per look-up made a fill grow with rows times bars.
    struct SRowKeys {
        std::uint64_t revision = 0;
        int rows = -1;
        bool trimLeading = false;
        QHash<QString, int> first;
    };
    const QHash<QString, int>& RowsByKey() const;
    const QHash<QString, int>& RowsByObjectKey(bool trimLeading) const;
    mutable SRowKeys m_rowsByKey;
    mutable SRowKeys m_rowsByObjectKey;
    std::string m_fontFace;  // the document's font face, and as a Qt text
    QString m_fontFaceText;
};
