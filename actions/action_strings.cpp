/*
 * Gives the messages of the planning actions their English texts, one table entry for each id.
 * Nothing has to run at start-up: ShowActionMessage and the catch-up's Tell both call the function
 * right before they need a text, so the first message shown fills the table. The texts are shown
 * as they stand, except the one for an order brought in line, whose placeholder Tell fills in. The
 * wording carries facts the planner acts on, such as whether anything was sent to the ERP or
 * written to the database, so a text has to change together with the road that shows it.
 */
#include "actions/action_strings.h"

#include "actions/action_support.h"
#include "records/string_table.h"

// May be called any number of times and from any road; calls after the first that finished cost
// only a check. A new caller that loads one of these ids itself has to call this first, as Tell in
// catch_up.cpp does.
void RegisterActionStrings()
{
    // The initialiser of a local static runs once, and a second thread arriving meanwhile waits
    // until it is done. If it throws, the static stays uninitialised and the next call tries
    // again.
    static const bool once = [] {
        // Long texts are split into adjacent literals that the compiler joins without adding
        // anything, so each piece must keep its own space at the seam: "now shows " and "it as"
        // give "now shows it as". The %s of IDS_ORDER_BROUGHT_IN_LINE is no printf format: Tell
        // replaces the first one with the order number, trimmed on the right, so "A12  " gives
        // "Order A12 has been read". A text without %s is shown without the number, and a second
        // %s would stay visible.
        strings::RegisterMissing({
            {IDS_ORDER_NOT_SAVED, "Order not saved."},
            {IDS_ACTIVITY_NOT_SAVED, "Activity not saved."},
            {IDS_HEADER_ENGINEER_OF_RELEASED_ORDER, "Order Header Employee cannot be removed from a Released Order."},
            {IDS_ACTIVITY_NOT_SAVED_ON_ROW, "Activity not saved."},
            {IDS_ORDER_NOT_UNASSIGNED, "Order could not be unassigned."},
            {IDS_PLANS_NOT_TRANSFERRED, "The planned activities were not transferred into service orders."},
            {IDS_STATUS_BLANK, " "},
            {IDS_RELOAD_AFTER_FULL_SYNC,
             "Changed data is not applicable due to last full synchronization. Do you want to reload all data?"},
            {IDS_NO_CHANGED_DATA, "There is no changed data at the moment."},
            {IDS_GETTING_LATEST_DATA, "Getting latest data..."},
            {IDS_CHANGED_ELSEWHERE, "Another planner has changed this order since it was read. The board now shows "
                                    "it as it is stored; nothing was changed."},
            {IDS_ACTIVITY_CHANGED_ELSEWHERE, "Another planner has changed this activity since it was read. The "
                                             "board now shows it as it is stored; nothing was changed."},
            {IDS_DATABASE_NOT_REACHED,
             "The database cannot be reached, so it is not known whether another planner has changed this "
             "item. Nothing was sent to the ERP system and nothing was changed; try again when the database "
             "answers. The reason is written in errlog.txt."},
            {IDS_ORDER_NO_LONGER_EXISTS, "This order no longer exists in the database. It has been taken off the "
                                         "board and the queue; nothing was changed."},
            {IDS_ACTIVITY_NO_LONGER_EXISTS, "This activity no longer exists in the database. It has been taken off "
                                            "the board and the queue; nothing was changed."},
            {IDS_RECORD_FINISH_BEFORE_START, "The record on the clipboard cannot be pasted: its finish time lies "
                                             "before its start time. Nothing was changed."},
            {IDS_RECORD_TIME_OUT_OF_RANGE, "The record on the clipboard cannot be pasted: one of its times is not a "
                                           "date between the years 100 and 9999. Nothing was changed."},
            {IDS_ERP_OUTCOME_UNKNOWN,
             "The ERP system did not answer, so it is not known whether it has carried out the change. Nothing "
             "was written to the database. As soon as the ERP system answers again, this order is read from it "
             "and the database and the board take what it holds; you will be told."},
            {IDS_HELD_BY_ANOTHER_PLANNER,
             "Another planner is changing this order or one of its activities right now. Nothing was sent to the "
             "ERP system and nothing was changed; try again in a moment."},
            {IDS_HELD_BY_CATCH_UP,
             "The program is bringing this order in line with the ERP system right now. Nothing was sent to the "
             "ERP system and nothing was changed; try again in a moment."},
            {IDS_LAST_STEP_NOT_STORED,
             "The database does not hold your last change to this order or activity: the ERP system accepted it, "
             "but it was not stored. Nothing was sent to the ERP system and nothing was changed. Reload All Data "
             "(F5) shows the order as the database holds it; then try again, and the database takes what the ERP "
             "system then holds."},
            {IDS_ERP_HOLDING_NOT_READ,
             "The ERP system did not say what it holds of this order, so it is not known whether the database "
             "is in line with it. Nothing was sent to the ERP system and nothing was changed; try again in a "
             "moment."},
            {IDS_ERP_HOLDING_NOT_STORED,
             "The ERP system holds this order otherwise than the database, so nothing was sent to the ERP system "
             "and nothing was changed. The database could not take what the ERP system holds; the reason is "
             "written in errlog.txt. The order is read from the ERP system again as soon as the database can be "
             "written, and the database and the board then take what the ERP system holds; you will be told "
             "when that is done."},
            {IDS_ORDER_BEING_BROUGHT_IN_LINE,
             "The database does not yet hold what the ERP system holds of this order, and the program is "
             "bringing it in line by itself. Nothing was sent to the ERP system and nothing was changed. The "
             "order is read from the ERP system again, and the database and the board take what it holds; you "
             "will be told when that is done."},
            {IDS_ORDER_BROUGHT_IN_LINE, "Order %s has been read from the ERP system again: the database and the "
                                        "board now hold what the ERP system holds."},
        });
        // The value carries no result; it only gives the static something to be initialised from.
        return true;
    }();
    (void)once;
}
