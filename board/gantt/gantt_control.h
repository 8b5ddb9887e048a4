#pragma once
// CGanttControl: the planning board's Gantt widget, in place of the ActiveX
// control "Schedule/OCX". A custom-painted QAbstractScrollArea; header (two
// timescale label rows over the chart, column titles over the row table), row
// table, splitter handle and chart are all painted in the one viewport, whose
// pixels are the "board client" coordinates of every event and query. The
// widget has no frame, so viewport and widget coordinates are the same.
//
// Data lives in CGanttModel; painting visits only the visible rows and, per
// row, only the bars and blocks of the visible time window.
//
// Rules the API keeps:
//  - Setting a value in code never raises a signal (R1). The label counts
//    (35) are the widget's own layout news: they are checked from the event
//    loop after the timescale or the size changed, never inside a put.
//  - A signal is emitted only once the widget's state is final and the gesture
//    state is cleared (R2): handlers may open modal dialogs, put bars back,
//    delete bars or add bars. Bar indices handed to later signals of the same
//    gesture follow the renumbering (-1 once the bar is gone).
//  - A structural change (bar deleted, bars cleared or cut, rows cleared)
//    cancels a gesture in progress without a signal.
//  - Unknown rows, bars, styles, columns and blocks: puts are ignored and gets
//    return 0, -1 or "" (as the type has it).
//  - GUI thread only; debug builds assert it on every entry.
#include "board/gantt/gantt_model.h"
#include "board/gantt/time_axis.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QTimer;

struct SGanttRowColumn {  // row-table column 1..5
    QString title;
    int width = 80;
    bool visible = false;
};

struct SGanttBarColumn {  // bar-table column 0..6: stored, never drawn
    int field = -1;       // -1: the control's own field
    QString format;
    QString title;
    int width = 80;
    bool visible = true;
};

struct SScaleLabel {      // one label of a timescale row as the header paints it
    BoardTime unitStart = 0;  // the unit or column it names
    double x = 0;             // left edge of its text, board client pixels
    QString text;
};

struct SGanttTimescale {  // tier 0
    BoardTime scaleStart = 0;
    int columns = 12;
    int unitsPerColumn = 2;
    int majorUnit = 4;
    int majorFormat = 4;
    int minorUnit = 5;
    int minorFormat = 2;
    QString majorLabel;
    int colour = 0xE0E0E0;
    BoardTime rangeStart = kNoBoardTime;
    BoardTime rangeFinish = kNoBoardTime;
    int spacing[2] = {0, 0};  // minimum label pitch per label row, px
};

class CGanttControl : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Hit-test codes: a code above 0 always means a bar under the point.
    enum EHit { HitNone = 0, HitBody = 1, HitStartEdge = 2, HitFinishEdge = 3 };
    // Mouse codes: buttons 1 left, 2 right, 4 middle (the Qt values); shift
    // state bit 1 Shift, 2 Ctrl, 4 Alt.
    static constexpr int kHeaderHeight = 40;
    static constexpr int kLabelRowHeight = 20;
    static constexpr int kSplitterWidth = 4;
    static constexpr int kEdgeZone = 4;

    explicit CGanttControl(QWidget* parent = nullptr);
    ~CGanttControl() override;

    const CGanttModel& Model() const
    {
        AssertGuiThread();
        return m_model;
    }

    // ---- board-wide ------------------------------------------------------
    void SetRedrawEnabled(bool on);
    bool RedrawEnabled() const { return m_redraw; }
    void SetDateFormatText(const QString& f) { m_dateFormat = f; }
    const QString& DateFormatText() const { return m_dateFormat; }
    void SetSecondDateFormatText(const QString& f) { m_secondDateFormat = f; }
    const QString& SecondDateFormatText() const { return m_secondDateFormat; }
    void SetSelectFlagValue(int v) { m_selectFlag = v; }
    int SelectFlagValue() const { return m_selectFlag; }
    void SetResourceHeaderColour(int c);
    void SetResourceBackColour(int c);
    void SetChartBackColour(int c);
    int ResourceHeaderColour() const { return m_resHeaderColour; }
    int ResourceBackColour() const { return m_resBackColour; }
    int ChartBackColour() const { return m_chartBackColour; }
    int FontIndexOf(const QString& face);           // adds a new face
    QString FontFace(int index) const;              // "" for none
    void SetRowTableFontIndex(int index);           // dispid 40
    void SetChartFontIndex(int index);              // dispid 78
    int RowTableFontIndex() const { return m_fontIndex; }
    int ChartFontIndex() const { return m_fontIndex2; }
    void SetScrollStepPercent(int percent);
    int ScrollStepPercent() const { return m_scrollStep; }
    void SetFirstDayOfWeek(int day);
    void SetFirstWeekOfYear(int rule);
    int FirstDayOfWeek() const { return m_firstDayOfWeek; }
    int FirstWeekOfYear() const { return m_firstWeekRule; }
    // "1 Min" .. "30 Min"; any other text changes nothing. Returns whether it took.
    bool SetGridIntervalText(const QString& text);
    int GridMinutes() const { return m_gridMinutes; }

    // ---- rows ------------------------------------------------------------
    int RowCount() const { return m_model.RowCount(); }
    void SetRowCount(int n);
    void ClearRows();
    void SetRowData(int row, const SGanttRow& data);
    void SetTopRow(int row);
    int TopRow() const { return m_topRow; }
    int RowHeightPx() const { return m_rowPx; }

    // ---- bars ------------------------------------------------------------
    int BarCount() const { return m_model.BarCount(); }
    void SetBarCount(int n);
    void ClearBars();
    void SetBarData(int bar, int row, BoardTime start, BoardTime finish, const QString& text5, int style, int secondBar,
                    const QString& key1, const QString& key2, const QString& key3, const QString& key4);
    void SetBarRow(int bar, int row);
    void SetBarStart(int bar, BoardTime start);
    void SetBarFinish(int bar, BoardTime finish);
    void SetBarActive(int bar, bool active);
    void SetBarGroup(int bar, int group);
    void DeleteBar(int bar);
    // The bars given (any order; repeats and non-bars are passed over) in one
    // go: what a refresh that takes many bars off a big board needs.
    void DeleteBars(std::vector<int> bars);
    int NextBarInRow(int prev, int row) const { return m_model.NextBarInRow(prev, row); }
    // Bars whose key 1 equals the key, trailing white space cut on both sides,
    // ascending: the index behind the board's whole-board searches.
    std::vector<int> BarsWithKey1(const QString& key) const;

    // ---- styles ----------------------------------------------------------
    int StyleCount() const { return m_model.StyleCount(); }
    void SetStyleCount(int n);
    // Applies f to the style when id is a slot; ignored otherwise.
    template <class F>
    void EditStyle(int id, F&& f)
    {
        AssertGuiThread();
        if (!m_model.IsStyle(id)) return;
        f(m_model.EditStyle(id));
        ModelChanged();
    }

    // ---- time blocks -----------------------------------------------------
    void AddTimeBlock(const SGanttTimeBlock& block);
    void ClearTimeBlocks();
    void RemoveTimeBlocks(int row, int kind);

    // ---- timescale, tier 0 -----------------------------------------------
    const SGanttTimescale& Timescale() const { return m_scale; }
    void SetScaleColumns(int n);
    void SetMinorUnitsPerColumn(int n);
    void SetMajorScaleUnit(int unit);
    void SetMinorScaleUnit(int unit);
    void SetMajorScaleFormat(int code);
    void SetMinorScaleFormat(int code);
    void SetMajorScaleLabel(const QString& pattern);
    void SetTimescaleColour(int colour);
    void SetRangeStart(BoardTime t);
    void SetRangeFinish(BoardTime t);
    void SetScaleStart(BoardTime t);
    BoardTime ScaleStart() const { return m_scale.scaleStart; }
    BoardTime ScaleEnd() const;
    void SetScaleSpacing(int labelRow, int pixels);
    // Number of labels of a label row over the visible window (0 major, 1 minor).
    int LabelCount(int labelRow) const;
    // The label texts of a label row over the visible window, in order (tests).
    QStringList LabelTexts(int labelRow) const;
    // The labels a label row paints, left to right: those that fit, where they are drawn.
    std::vector<SScaleLabel> PaintedLabels(int labelRow) const;

    // ---- row table and bar table -----------------------------------------
    void SetRowColumnTitle(int column, const QString& title);
    void SetRowColumnWidth(int column, int width);
    // The width a row-table column starts with: room for a name in column 1.
    static int DefaultRowColumnWidth(int column) { return column == 1 ? 150 : 80; }
    void SetRowColumnVisible(int column, bool visible);
    SGanttRowColumn RowColumn(int column) const;
    void SetBarColumnField(int column, int field);
    void SetBarColumnFormat(int column, const QString& format);
    void SetBarColumnTitle(int column, const QString& title);
    void SetBarColumnWidth(int column, int width);
    void SetBarColumnVisible(int column, bool visible);
    SGanttBarColumn BarColumn(int column) const;

    // ---- geometry and queries, in board client pixels ----------------------
    int RowTableWidth() const;   // width of the row table (before the splitter)
    int ChartLeft() const { return RowTableWidth() + kSplitterWidth; }
    QRect ChartRect() const;     // chart body below the header
    // The date-time at x (any y), rounded down to the minute; kNoBoardTime
    // left of the chart.
    BoardTime TimeFromPoint(int x, int y) const;
    int RowFromPoint(int x, int y) const;
    int RowColumnFromPoint(int x, int y) const;  // row-table column 1..5, or 0
    int HitTest(int x, int y, int* bar) const;
    // Pixel rectangle of a bar's layer (0..2) as drawn; empty when not drawn.
    QRect BarRect(int bar, int layer = 0) const;
    int RowTop(int row) const { return kHeaderHeight + (row - m_topRow) * m_rowPx; }
    double XOfTime(BoardTime t) const;
    BoardTime TimeOfX(double x) const;

    // ---- gesture state (tests) -------------------------------------------
    bool GestureActive() const { return m_gesture.kind >= GestureMove; }
    // A mouse button is down on the control, or a gesture it began goes on.
    bool GestureInProgress() const { return m_buttonsDown != Qt::NoButton || m_gesture.kind != GestureNone; }

signals:
    void mouseDown(int button, int shift, int x, int y);        // -605
    void mouseMove(int buttons, int shift, int x, int y);       // -606
    void mouseUp(int button, int shift, int x, int y);          // -607
    void barClicked(int bar, int button);                       // 15 (left), 16 (other)
    void rowClicked(int row, int column, int button);           // 21 (left), 22 (other)
    void timeClicked(const QString& date, int row, int button); // 43 (left), 42 (other)
    void barDoubleClicked(int bar);                             // 5
    void rowDoubleClicked(int row, int column);                 // 17
    void barMoveBegin(int bar, int x, int y);                   // 45
    void barStartChanged(int bar, const QString& start);        // 44, resize of the start edge only
    void barFinishChanged(int bar, const QString& finish);      // 48, resize of the finish edge only
    void barMoved(int bar);                                     // 46
    void barMoveEnded(int bar, bool resize);                    // 33 (move, cancel), 34 (resize)
    void timescaleMoved(const QString& scaleStart, int code);   // 61: 0/1 line, 2/3 page, 4 jump
    void scaleLabelCountChanged(int labelRow, int count);       // 35

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

    void AssertGuiThread() const;
    void ModelChanged();   // repaint unless redraw is off
    void LayoutChanged();  // rows, columns or time window changed: scroll bars too
    void TimescaleChanged();

private:
    enum EGestureKind { GestureNone, GesturePending, GestureSplitter, GestureMove, GestureResizeStart, GestureResizeFinish };
    struct SGesture {
        EGestureKind kind = GestureNone;
        int bar = -1;
        int hit = 0;
        QPoint press;
        int row = -1;  // ghost row
        BoardTime start = kNoBoardTime, finish = kNoBoardTime;  // ghost period
    };
    struct SFontEntry {
        QFont font;
        int height = 0;
        int ascent = 0;
    };

    void HandlePress(QMouseEvent* event, bool doubleClick);
    void BeginGesture(int x, int y);
    void UpdateGhost(int x, int y);
    void CommitGesture();
    void CancelGesture(bool raise);
    void StructuralChange();
    void EmitTracked(int& tracked, void (CGanttControl::*signal)(int));
    BoardTime RoundToGrid(BoardTime delta) const;
    int FullRowsVisible() const;
    void UpdateScrollBars();
    bool ScrollTimeTo(BoardTime start, int code, bool emitNow);
    void UpdateCursor(int x, int y);
    int RowAtY(int y) const;
    void OnHorizontalAction(int action);
    void OnHorizontalReleased();
    void OnVerticalValue(int value);
    void PostTimescaleMoved(int code);
    void CheckLabelCounts();
    void ScheduleLabelCheck();
    CTimeAxis Axis() const;
    BoardTime LineStep() const;
    BoardTime UnionStart() const;
    BoardTime UnionEnd() const;
    const SFontEntry& Font(const QString& face, int sizePercent, bool bold, bool italic) const;
    QString ChartFontFace() const;
    QString RowFontFace() const;
    static int ShiftState(Qt::KeyboardModifiers m);
    static QColor ToColour(int v);

    // painting
    void PaintHeader(QPainter& p, const CTimeAxis& axis) const;
    void PaintRowTable(QPainter& p) const;
    void PaintChart(QPainter& p, const CTimeAxis& axis) const;
    void PaintBar(QPainter& p, const CTimeAxis& axis, int bar, int rowTop, BoardTime start, BoardTime finish,
                  bool ghost) const;
    void PaintLabelRow(QPainter& p, const CTimeAxis& axis, int labelRow, int top) const;
    struct SLabelRowLayout {
        std::vector<double> separators;  // x of each unit boundary drawn
        std::vector<SScaleLabel> labels;
    };
    SLabelRowLayout LayOutLabelRow(const CTimeAxis& axis, int labelRow) const;

    CGanttModel m_model;
    SGanttTimescale m_scale;
    SGanttRowColumn m_rowColumns[6];  // 1..5 used
    SGanttBarColumn m_barColumns[7];
    QString m_dateFormat;
    QString m_secondDateFormat;
    int m_selectFlag = 0;
    bool m_redraw = true;
    int m_resHeaderColour = 0xC8C8C8;
    int m_resBackColour = 0xFFFFFF;
    int m_chartBackColour = 0xFFFFFF;
    std::vector<QString> m_fontFaces;
    int m_fontIndex = -1;
    int m_fontIndex2 = -1;
    int m_scrollStep = 10;
    int m_firstDayOfWeek = 0;
    int m_firstWeekRule = 1;
    int m_gridMinutes = 1;
    int m_rowPx = 30;
    int m_topRow = 0;
    int m_splitPos = -1;  // row-table width the planner dragged, -1 none

    SGesture m_gesture;
    // As the last mouse event on the control had them; none once the
    // control loses the focus or is hidden, where a release may go elsewhere.
    Qt::MouseButtons m_buttonsDown = Qt::NoButton;
    int m_trackedBar = -1;   // bar of the signals being raised, renumbered by deletes
    bool m_syncingScrollBars = false;
    bool m_layoutDirty = true;
    bool m_thumbMoved = false;
    int m_wheelRest[2] = {0, 0};
    int m_lastLabelCount[2] = {-1, -1};
    bool m_labelCheckPosted = false;
    QTimer* m_wheelTimer = nullptr;

    mutable QHash<QString, SFontEntry> m_fonts;
    mutable std::vector<int> m_scratch;
};
