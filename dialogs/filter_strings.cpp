/*
 * Supplies the English texts for the filter dialogs' ids, handing them to the string table in one
 * call. CFilterSelectDlg makes that call first in its constructor, before OnInitDialog loads a
 * caption by id.
 */
#include "dialogs/filter_ids.h"

#include "records/string_table.h"

// The Apply, Edit and Remove texts each serve twice in the chooser, as window title and as the
// label of its OK button, so a rewording changes both. An id used with strings::Load but not
// listed here gets no text from this function.
void RegisterFilterDlgStrings()
{
    strings::RegisterMissing({
        {IDS_FLT_EQUALS_OR_BEFORE, "Equals or before"},
        {IDS_FLT_EQUALS_OR_AFTER, "Equals or after"},
        {IDS_FLT_CONTAINS, "Contains"},
        {IDS_FLT_NOT_CONTAIN, "Does not Contain"},
        {IDS_FLT_AT_LEAST, "Is at least"},
        {IDS_FLT_AT_MOST, "Is at most"},
        {IDS_FLT_MORE_THAN, "Is more than"},
        {IDS_FLT_LESS_THAN, "Is less than"},
        {IDS_FLT_ON_OR_BEFORE, "On or before"},
        {IDS_FLT_ON_OR_AFTER, "On or after"},
        {IDS_FLT_EXACTLY, "Is exactly"},
        {IDS_FLT_NOT, "Is not"},
        {IDS_FLT_IN, "In"},
        {IDS_FLT_NOT_IN, "Not in"},
        {IDS_FLT_AFTER, "Is after"},
        {IDS_FLT_BEFORE, "Is before"},
        {IDS_FLT_ATTRIBUTE, "Attribute"},
        {IDS_FLT_CONDITION, "Condition"},
        {IDS_FLT_VALUE, "Value"},
        {IDS_FLT_CONDITION_WRONG, "Condition is not correct."},
        {IDS_FLT_NAME_EXISTS, "Filter name already exists."},
        {IDS_FLT_NO_CONDITION, "Atleast one condition must be defined."},
        {IDS_FLT_APPLY, "Apply"},
        {IDS_FLT_EDIT, "Edit..."},
        {IDS_FLT_REMOVE, "Remove"},
        {IDS_FLT_CAPTION, "Filter Condition"},
        {IDS_FLT_DATE_INVALID, "Date / Time is not valid."},
        {IDS_FLT_NONE_LEFT, "There are no more filters to delete."},
        {IDS_FLT_IN_USE, "You are using this filter now. Deletion cancelled."},
        {IDS_FLT_STATUS_INVALID, "The value of Status is invalid. Please enter a valid Status. "},
    });
}
