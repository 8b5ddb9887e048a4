#pragma once
// IQueueRows: the queue's rows, as the planning actions and the main window's
// refresh change them. The queue view implements it (queue/); the actions
// reach it through the session, so they stay below the widgets.
#include "records/activity_record.h"
#include "records/order_record.h"

#include <string>
#include <unordered_set>
#include <vector>

class IQueueRows {
public:
    virtual ~IQueueRows() = default;

    // Rows, for the incremental refresh and the option commands. Rows carry
    // the order number in column 2 and the activity line in column 3.
    virtual int GetItemCount() const = 0;
    virtual std::string GetItemText(int row, int column) const = 0;
    virtual void DeleteItem(int row) = 0;
    // index -1 appends.
    virtual void InsertOrderRow(int index, COrderRecord order) = 0;
    virtual void InsertActivityRow(int index, CActivityRecord activity) = 0;
    virtual void UpdateItem(int row) = 0;
    virtual void SortFromSettings() = 0;
    // Colour column title and every row's colour by the settings' procedure.
    virtual void ApplyColorProcedure(int viewType) = 0;
    // The flashing rows computed again for the view type.
    virtual void UpdateFlashRows(int viewType) = 0;

    // Row operations the actions and pastes use. The defaults do nothing, for
    // stand-ins that list no rows.
    // View type 0: deletes the first row of the order; 1 when one went.
    virtual int RemoveOrderRow(const std::string& /*orno*/) { return 0; }
    // View types 2 and 6: deletes the first row of the activity's order line.
    virtual int RemoveActivityRow(const CActivityRecord& /*activity*/) { return 0; }
    // A queue row dropped on the board and planned there: the row the drag
    // began with when it still lists the item, else the item's first row (a
    // refresh while the button was held may have moved the rows); 1 when
    // one went.
    virtual int RemoveDraggedRow(int /*row*/, const std::string& /*orno*/, int /*acln*/) { return 0; }
    // What this queue writes into its drags as their origin
    // (commands/queue_drag_row.h); empty for a queue that starts none.
    virtual std::string DragOrigin() const { return {}; }
    // The first row of the order (view type 0, the line aside) or of the
    // activity's order line (view types 2 and 6), order numbers compared
    // without trailing blanks; -1 when none.
    virtual int FindRow(const std::string& /*orno*/, int /*acln*/) const { return -1; }
    // 1 when a row at or after firstRow lists the activity's order line.
    virtual int IsActivityListed(int /*firstRow*/, const CActivityRecord& /*activity*/) { return 0; }
    // Rewrites the texts of columns 2 and up of an order row in place.
    virtual void SetOrderRowTexts(int /*row*/, const COrderRecord& /*order*/) {}
    // Rests every row's Flash image (a drop or paste onto the board).
    virtual void ClearFlashImages() {}
    // The first selected row (the lowest-numbered), -1 when none.
    virtual int GetFirstSelectedRow() const { return -1; }
    // Makes the row the only selected one.
    virtual void SelectRow(int /*row*/) {}
    // The rows, ascending, whose order number (blanks aside) is one of
    // ornos (given without blanks). The default reads every row's text; a
    // queue of many rows looks its keys up without copying any.
    virtual std::vector<int> RowsOfOrders(const std::unordered_set<std::string>& ornos) const;
};
