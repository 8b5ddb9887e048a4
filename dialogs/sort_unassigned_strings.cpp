/*
 * Fills the string table with the field names, then the captions and directions, whose consecutive
 * ids the dialog counts up from IDS_SORTQ_NONE.
 */
#include "dialogs/sort_unassigned_ids.h"

#include "dialogs/queue_sort_fields.h"
#include "records/string_table.h"

void RegisterSortUnassignedDlgStrings()
{
    RegisterQueueSortFieldStrings();
    strings::RegisterMissing({
        {IDS_SORTQ_NONE, "None"},
        {IDS_SORTQ_NONE + 1, "Ascending"},
        {IDS_SORTQ_NONE + 2, "Descending"},
        {IDS_SORTQ_SORT_ORDER, "Sort Order"},
        {IDS_SORTQ_FIELD_NAME, "Field Name"},
    });
}
