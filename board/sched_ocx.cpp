/*
 * Puts the board's own calls onto the Gantt control: dates come in and go out as texts, switches
 * as numbers, and styles, rows and bars by index. Date texts are parsed on the way into the
 * control, and the model's times are written back as texts on the way out. Changes go through the
 * base control's functions, while most getters read the model directly after checking the index,
 * and answer an absent item with an empty text, 0 or -1. Where a method shares its name with one
 * of the base class, the call must name CGanttControl, or it would call itself without end.
 */
#include "board/sched_ocx.h"

#include "board/gantt/board_text.h"
#include "res/translate.h"

CSchedOCX::CSchedOCX(QWidget* parent) : CGanttControl(parent) {}

// ---- board-wide properties ---------------------------------------------------

QString CSchedOCX::GetDateFormat() const { return DateFormatText(); }
void CSchedOCX::SetDateFormat(const QString& format) { SetDateFormatText(format); }
void CSchedOCX::SetSecondDateFormat(const QString& f) { SetSecondDateFormatText(f); }
void CSchedOCX::SetSelectFlag(int flag) { SetSelectFlagValue(flag); }
void CSchedOCX::SetRedraw(bool redraw) { SetRedrawEnabled(redraw); }
int CSchedOCX::GetStyleCount() const { return StyleCount(); }
void CSchedOCX::SetStyleCount(int count) { CGanttControl::SetStyleCount(count); }
void CSchedOCX::SetResourceHeaderColor(int colour) { SetResourceHeaderColour(colour); }
void CSchedOCX::SetFontIndex(int index) { SetRowTableFontIndex(index); }
void CSchedOCX::SetRowCount(int count) { CGanttControl::SetRowCount(count); }
void CSchedOCX::SetTopRow(int row) { CGanttControl::SetTopRow(row); }
void CSchedOCX::SetResourceBackColor(int colour) { SetResourceBackColour(colour); }
// One less than the count, so a board without rows gives -1.
int CSchedOCX::GetLastRow() const { return RowCount() - 1; }
void CSchedOCX::SetScrollStep(int step) { SetScrollStepPercent(step); }
int CSchedOCX::GetBarCount() const { return BarCount(); }
void CSchedOCX::SetBarCount(int count) { CGanttControl::SetBarCount(count); }
void CSchedOCX::SetFontIndex2(int index) { SetChartFontIndex(index); }
int CSchedOCX::GetLastBar() const { return BarCount() - 1; }
void CSchedOCX::SetChartBackColor(int colour) { SetChartBackColour(colour); }
void CSchedOCX::SetFirstDayOfWeek(int day) { CGanttControl::SetFirstDayOfWeek(day); }
void CSchedOCX::SetFirstWeekOfYear(int rule) { CGanttControl::SetFirstWeekOfYear(rule); }
void CSchedOCX::SetGridInterval(const QString& interval) { SetGridIntervalText(interval); }
int CSchedOCX::GetTimeBlockCount() const { return Model().TimeBlockCount(); }

// ---- methods -------------------------------------------------------------------

void CSchedOCX::ClearRows() { CGanttControl::ClearRows(); }
void CSchedOCX::ClearBars() { CGanttControl::ClearBars(); }

// A point that has no time on the chart gives an empty text, not a date.
QString CSchedOCX::DateFromPoint(int x, int y) const
{
    const BoardTime t = TimeFromPoint(x, y);
    return t == kNoBoardTime ? QString() : BoardDateText(t);
}

// Replaces the whole row: the record starts fresh, so a field not passed here goes back to its
// default instead of keeping its old value. The row must already exist in the model. An unknown
// row is skipped with the same result 0 as a stored one, so the result tells the caller nothing.
int CSchedOCX::SetRow(int row, const QString& name, int arg3, const QString& user1, const QString& user2,
                      const QString& user3, const QString& user4, int lineHeight, int rowColour, int fontColour,
                      const QString& fontFace, int fontSize, bool bold, bool italic)
{
    if (!Model().IsRow(row)) return 0;
    SGanttRow r;
    r.name = name;
    r.arg3 = arg3;
    // The user texts are the row's keys: GetRowKey, GetRowKey2 and GetRowKey3 read the first three
    // of them back.
    r.userText[0] = user1;
    r.userText[1] = user2;
    r.userText[2] = user3;
    r.userText[3] = user4;
    r.lineHeight = lineHeight;
    // The two fallbacks differ: an unusable row colour is stored as no colour, an unusable font
    // colour as 0.
    r.colour = IsGanttColour(rowColour) ? rowColour : kNoGanttColour;
    r.fontColour = IsGanttColour(fontColour) ? fontColour : 0;
    r.fontFace = fontFace;
    // Zero and negative sizes become 100; a size such as 90 is kept. SetStyle applies the same
    // rule.
    r.fontSize = fontSize > 0 ? fontSize : 100;
    r.bold = bold;
    r.italic = italic;
    SetRowData(row, r);
    return 0;
}

// The four keys are what the bar searches compare, with key 1 as the indexed one, so they must
// identify the record behind the bar. The result is 0 in every case.
int CSchedOCX::SetBar(int bar, int row, const QString& start, const QString& finish, const QString& text5, int style,
                      int secondBar, const QString& key1, const QString& key2, const QString& key3, const QString& key4)
{
    SetBarData(bar, row, ParseBoardDateText(start), ParseBoardDateText(finish), text5, style, secondBar, key1, key2,
               key3, key4);
    return 0;
}

// Sets every part of a style in one edit: the three layers, then the settings they share. The
// board's bar styles arrive here through PutStyle, and the single setters further down change the
// same fields one at a time.
int CSchedOCX::SetStyle(int id, const QString& text, int height, int offset, int colour, int effect, int pattern,
                        int fixed8, int fixed9, const QString& text2, bool flag11, int colourValue,
                        const QString& fontFace, int fontSize, bool bold, bool italic, int pattern2, int value2,
                        int colour2, int height2, int offset2, int pattern3, int value3, int colour3, int height3,
                        int offset3)
{
    EditStyle(id, [&](SGanttStyle& s) {
        s.text = text;
        const auto layer = [](SGanttLayer& l, int h, int o, int c, int p, int v) {
            l.height = h;
            l.offset = o;
            // An unusable colour leaves the layer with the one it already has, while height,
            // offset, pattern and value are overwritten in any case.
            if (IsGanttColour(c)) l.colour = c;
            l.pattern = p;
            l.value = v;
        };
        // The first layer has no value argument, so its value is set to 0.
        layer(s.layer[0], height, offset, colour, pattern, 0);
        layer(s.layer[1], height2, offset2, colour2, pattern2, value2);
        layer(s.layer[2], height3, offset3, colour3, pattern3, value3);
        // The effect belongs to the whole style. SelectBar marks the selected bar with effect 11,
        // so defining a style again with effect 0 removes that mark.
        s.effect = effect;
        s.fixed8 = fixed8;
        s.fixed9 = fixed9;
        s.text2 = text2;
        s.flag11 = flag11;
        s.colourValue = colourValue;
        s.fontFace = fontFace;
        s.fontSize = fontSize > 0 ? fontSize : 100;
        s.bold = bold;
        s.italic = italic;
    });
    return 0;
}

// To walk a row, callers pass -1 first and then each bar they got back, until -1 is returned.
int CSchedOCX::NextBarInRow(int previousBar, int row) const { return CGanttControl::NextBarInRow(previousBar, row); }
int CSchedOCX::RowFromPoint(int x, int y) const { return CGanttControl::RowFromPoint(x, y); }
int CSchedOCX::HitTest(int x, int y, int* item) const { return CGanttControl::HitTest(x, y, item); }
int CSchedOCX::GetFontIndex(const QString& face) { return FontIndexOf(face); }

// Row and kind must be stored as given, because the row layout removes its over-capacity blocks by
// that pair before it adds new ones. The result is 0, not the number of the new block.
int CSchedOCX::AddTimeBlock(int arg1, int kind, int arg3, const QString& start, const QString& finish,
                            const QString& text, int arg7, int row, int colour)
{
    SGanttTimeBlock b;
    b.arg1 = arg1;
    b.kind = kind;
    b.arg3 = arg3;
    b.start = ParseBoardDateText(start);
    b.finish = ParseBoardDateText(finish);
    b.text = text;
    b.arg7 = arg7;
    b.row = row;
    // A block without a usable colour is stored with colour 0.
    b.colour = IsGanttColour(colour) ? colour : 0;
    CGanttControl::AddTimeBlock(b);
    return 0;
}

void CSchedOCX::ClearTimeBlocks() { CGanttControl::ClearTimeBlocks(); }

// ---- timescale -------------------------------------------------------------------

void CSchedOCX::SetTimescaleColor(int tier, int colour)
{
    // The board passes a tier with every timescale call, but only tier 0 reaches the control. The
    // setters of this section that take a tier ignore any other without notice.
    if (tier == 0) SetTimescaleColour(colour);
}
void CSchedOCX::SetScaleColumns(int tier, int columns)
{
    if (tier == 0) CGanttControl::SetScaleColumns(columns);
}
void CSchedOCX::SetMajorScaleUnit(int tier, int unit)
{
    if (tier == 0) CGanttControl::SetMajorScaleUnit(unit);
}
void CSchedOCX::SetMajorScaleFormat(int tier, int format)
{
    if (tier == 0) CGanttControl::SetMajorScaleFormat(format);
}
void CSchedOCX::SetMinorScaleUnit(int tier, int unit)
{
    if (tier == 0) CGanttControl::SetMinorScaleUnit(unit);
}
void CSchedOCX::SetMinorUnitsPerColumn(int tier, int units)
{
    if (tier == 0) CGanttControl::SetMinorUnitsPerColumn(units);
}
void CSchedOCX::SetMinorScaleFormat(int tier, int format)
{
    if (tier == 0) CGanttControl::SetMinorScaleFormat(format);
}
void CSchedOCX::SetRangeStart(int tier, const QString& start)
{
    if (tier == 0) CGanttControl::SetRangeStart(ParseBoardDateText(start));
}
void CSchedOCX::SetRangeFinish(int tier, const QString& finish)
{
    if (tier == 0) CGanttControl::SetRangeFinish(ParseBoardDateText(finish));
}
// For a tier other than 0 the text is empty, so a caller that parses it has to expect no date.
QString CSchedOCX::GetScaleStart(int tier) const { return tier == 0 ? BoardDateText(ScaleStart()) : QString(); }
void CSchedOCX::SetScaleStart(int tier, const QString& start)
{
    if (tier == 0) CGanttControl::SetScaleStart(ParseBoardDateText(start));
}
// The first argument is a label row, not a tier, so it is passed on without the test for 0.
void CSchedOCX::SetScaleSpacing(int labelRow, int spacing) { CGanttControl::SetScaleSpacing(labelRow, spacing); }
QString CSchedOCX::GetScaleEnd(int tier) const { return tier == 0 ? BoardDateText(ScaleEnd()) : QString(); }
void CSchedOCX::SetMajorScaleLabel(int tier, const QString& label)
{
    if (tier == 0) CGanttControl::SetMajorScaleLabel(label);
}

// ---- styles -------------------------------------------------------------------------

void CSchedOCX::SetStyleHeight(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[0].height = v; }); }
// A setter without a number in its name changes the first layer, layer[0]; the ending 2 means
// layer[1] and 3 means layer[2]. A bar's track is right only if height and offset agree in all
// three, which is why PutTrack writes all six.
void CSchedOCX::SetStyleOffset(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[0].offset = v; }); }
void CSchedOCX::SetStyleColor(int id, int v)
{
    // An unusable colour is dropped, so the layer keeps its present one. The setters for the other
    // two layers do the same.
    if (IsGanttColour(v)) Layer(id, [v](SGanttStyle& s) { s.layer[0].colour = v; });
}
// An unknown style answers 0, which SelectBar does not mistake for the selection effect 11.
int CSchedOCX::GetStyleEffect(int id) const { return Model().IsStyle(id) ? Model().Style(id).effect : 0; }
// Acts on the style as a whole, although it sits among the layer setters.
void CSchedOCX::SetStyleEffect(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.effect = v; }); }
void CSchedOCX::SetStylePattern(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[0].pattern = v; }); }
void CSchedOCX::SetStylePattern2(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[1].pattern = v; }); }
void CSchedOCX::SetStyleColor2(int id, int v)
{
    if (IsGanttColour(v)) Layer(id, [v](SGanttStyle& s) { s.layer[1].colour = v; });
}
void CSchedOCX::SetStyleHeight2(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[1].height = v; }); }
void CSchedOCX::SetStyleOffset2(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[1].offset = v; }); }
void CSchedOCX::SetStylePattern3(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[2].pattern = v; }); }
void CSchedOCX::SetStyleColor3(int id, int v)
{
    if (IsGanttColour(v)) Layer(id, [v](SGanttStyle& s) { s.layer[2].colour = v; });
}
void CSchedOCX::SetStyleHeight3(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[2].height = v; }); }
void CSchedOCX::SetStyleOffset3(int id, int v) { Layer(id, [v](SGanttStyle& s) { s.layer[2].offset = v; }); }

// ---- rows, row table, bar table ------------------------------------------------------------

void CSchedOCX::SetResourceColumnTitle(int column, const QString& title)
{
    // Row table titles are translated here, so callers pass the untranslated text.
    // SetBarColumnTitle hands its title on as it is.
    SetRowColumnTitle(column, res::Tr(res::kColumnTexts, title));
}
void CSchedOCX::SetResourceColumnWidth(int column, int width) { SetRowColumnWidth(column, width); }
void CSchedOCX::SetResourceColumnVisible(int column, int visible) { SetRowColumnVisible(column, visible != 0); }

// Text 0 is the row's name, and from 1 on the user texts, shifted by one: k = 2 reads userText[1].
// Only the row is checked, so k must stay within the name and the user texts; the getters below
// pass 0 to 3.
QString CSchedOCX::RowText(int row, int k) const
{
    if (!Model().IsRow(row)) return {};
    return k == 0 ? Model().Row(row).name : Model().Row(row).userText[k - 1];
}
QString CSchedOCX::GetRowName(int row) const { return RowText(row, 0); }
QString CSchedOCX::GetRowKey(int row) const { return RowText(row, 1); }
QString CSchedOCX::GetRowKey2(int row) const { return RowText(row, 2); }
QString CSchedOCX::GetRowKey3(int row) const { return RowText(row, 3); }

void CSchedOCX::SetBarColumnField(int column, int field) { CGanttControl::SetBarColumnField(column, field); }
void CSchedOCX::SetBarColumnFormat(int column, const QString& format) { CGanttControl::SetBarColumnFormat(column, format); }
void CSchedOCX::SetBarColumnTitle(int column, const QString& title) { CGanttControl::SetBarColumnTitle(column, title); }
void CSchedOCX::SetBarColumnWidth(int column, int width) { CGanttControl::SetBarColumnWidth(column, width); }
// Any value other than 0 shows the column.
void CSchedOCX::SetBarColumnVisible(int column, int visible) { CGanttControl::SetBarColumnVisible(column, visible != 0); }

// ---- bars --------------------------------------------------------------------------------------

int CSchedOCX::GetBarRow(int bar) const { return Model().IsBar(bar) ? Model().Bar(bar).row : -1; }
void CSchedOCX::SetBarRow(int bar, int row) { CGanttControl::SetBarRow(bar, row); }
// Writes a new text on each call. Code that goes through many bars, such as CollectRow, reads the
// times from the model instead.
QString CSchedOCX::GetBarStart(int bar) const { return Model().IsBar(bar) ? BoardDateText(Model().Bar(bar).start) : QString(); }
void CSchedOCX::SetBarStart(int bar, const QString& start) { CGanttControl::SetBarStart(bar, ParseBoardDateText(start)); }
QString CSchedOCX::GetBarFinish(int bar) const { return Model().IsBar(bar) ? BoardDateText(Model().Bar(bar).finish) : QString(); }
void CSchedOCX::SetBarFinish(int bar, const QString& finish) { CGanttControl::SetBarFinish(bar, ParseBoardDateText(finish)); }
// Style ids start at 1, so the 0 for an unknown bar names no bar style.
int CSchedOCX::GetBarStyle(int bar) const { return Model().IsBar(bar) ? Model().Bar(bar).style : 0; }
void CSchedOCX::SetBarGroup(int bar, int group) { CGanttControl::SetBarGroup(bar, group); }

// Counts keys from 0 while the getters count from 1: GetBarKey4 reads key[3]. An unknown bar gives
// an empty text, which a search may compare without checking the bar first.
QString CSchedOCX::BarKey(int bar, int k) const { return Model().IsBar(bar) ? Model().Bar(bar).key[k] : QString(); }
QString CSchedOCX::GetBarKey(int bar) const { return BarKey(bar, 0); }
QString CSchedOCX::GetBarKey2(int bar) const { return BarKey(bar, 1); }
QString CSchedOCX::GetBarKey3(int bar) const { return BarKey(bar, 2); }
QString CSchedOCX::GetBarKey4(int bar) const { return BarKey(bar, 3); }

void CSchedOCX::SetBarDeleted(int bar, int deleted)
{
    // Works in one direction only: a value other than 0 deletes the bar, and 0 does nothing, so it
    // cannot bring a deleted bar back.
    if (deleted != 0) DeleteBar(bar);
}
void CSchedOCX::SetBarActive(int bar, int active) { CGanttControl::SetBarActive(bar, active != 0); }

// ---- time blocks ----------------------------------------------------------------------------------

QString CSchedOCX::GetTimeBlockStart(int block) const
{
    // Checked on each call, so a block number that no longer exists gives an empty text.
    return Model().IsTimeBlock(block) ? BoardDateText(Model().TimeBlock(block).start) : QString();
}
QString CSchedOCX::GetTimeBlockFinish(int block) const
{
    return Model().IsTimeBlock(block) ? BoardDateText(Model().TimeBlock(block).finish) : QString();
}
// An unknown block answers -1, as GetBarRow does for an unknown bar, because 0 could be taken for
// a row.
int CSchedOCX::GetTimeBlockRow(int block) const { return Model().IsTimeBlock(block) ? Model().TimeBlock(block).row : -1; }
