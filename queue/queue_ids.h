/*
 * Names the numbers under which the queue's texts are kept, as compile-time integers. The column
 * titles of the two lists run on from each other without a gap: the order list takes 59145 to
 * 59177 and the activity list 59178 to 59205. A few titles outside those runs and the texts shared
 * by both lists have scattered numbers. RegisterQueueStrings puts the texts into the string table,
 * so it has to run before a look-up by these ids can find them.
 */
#pragma once
// String ids of the queue view; its command ids are the application's.

#include "res/command_ids.h"

// Column titles of the order list.
inline constexpr int IDS_Q_SERVICE_ORDER = 59145;
inline constexpr int IDS_Q_CONFIGURATION = 59146;
inline constexpr int IDS_Q_ADDRESS = 59147;
inline constexpr int IDS_Q_CITY = 59148;
inline constexpr int IDS_Q_HOUSE_NUMBER = 59149;
inline constexpr int IDS_Q_LOCATION = 59150;
inline constexpr int IDS_Q_ZIP_CODE = 59151;
inline constexpr int IDS_Q_PROJECT = 59152;
inline constexpr int IDS_Q_ORDER_DATE = 59153;
inline constexpr int IDS_Q_STATUS = 59154;
inline constexpr int IDS_Q_SERVICE_CENTER = 59155;
inline constexpr int IDS_Q_SERVICE_AREA = 59156;
inline constexpr int IDS_Q_SERVICE_ENGINEER = 59157;
inline constexpr int IDS_Q_BLOCKED = 59158;
inline constexpr int IDS_Q_EMERGENCY = 59159;
inline constexpr int IDS_Q_INTERRUPTED = 59160;
inline constexpr int IDS_Q_ORDER_DURATION = 59161;
inline constexpr int IDS_Q_TRAVEL_DURATION = 59162;
inline constexpr int IDS_Q_PLANNED_START = 59163;
inline constexpr int IDS_Q_PLANNED_FINISH = 59164;
inline constexpr int IDS_Q_EARLIEST_START = 59165;
inline constexpr int IDS_Q_LATEST_FINISH = 59166;
inline constexpr int IDS_Q_OVERTIME = 59167;
inline constexpr int IDS_Q_APPOINTMENT = 59168;
inline constexpr int IDS_Q_RESCHEDULE_DSRP = 59169;
inline constexpr int IDS_Q_DISPATCH_TIME = 59170;
inline constexpr int IDS_Q_TRAVEL_START = 59171;
inline constexpr int IDS_Q_EXECUTION_START = 59172;
inline constexpr int IDS_Q_EXECUTION_FINISH = 59173;
inline constexpr int IDS_Q_SERVICE_CONTRACT = 59174;
inline constexpr int IDS_Q_QUOTATION = 59175;
inline constexpr int IDS_Q_SHIP_TO_BP = 59176;
inline constexpr int IDS_Q_SOLD_TO_BP_NAME = 59177;
// The run cannot go on at 59178, which is the activity list's first title, so this and the next
// two titles take numbers further up. A loop from the first id to the last would pass through ids
// of other texts.
inline constexpr int IDS_Q_INTERRUPT_CODE = 59431;
inline constexpr int IDS_Q_PREFERRED_ENGINEER = 59497;
inline constexpr int IDS_Q_CONFIGURATION_DESC = 59502;

// Column titles of the activity list.
inline constexpr int IDS_QA_SERVICE_ORDER = 59178;
inline constexpr int IDS_QA_ACTIVITY = 59179;
inline constexpr int IDS_QA_STATUS = 59180;
inline constexpr int IDS_QA_DESCRIPTION = 59181;
inline constexpr int IDS_QA_REFERENCE_ACTIVITY = 59182;
inline constexpr int IDS_QA_SERVICE_TYPE = 59183;
inline constexpr int IDS_QA_ACTIVITY_GROUP = 59184;
// Ids of like titles are not a fixed step apart between the lists: configuration is 59146 and
// 59185, 39 apart, while status is 59154 and 59180, 26 apart. Name the id instead of computing it.
inline constexpr int IDS_QA_CONFIGURATION = 59185;
inline constexpr int IDS_QA_OBJECT = 59186;
inline constexpr int IDS_QA_OBJECT_NUMBER = 59187;
inline constexpr int IDS_QA_CALL = 59188;
inline constexpr int IDS_QA_RESPONSE_TIME = 59189;
inline constexpr int IDS_QA_PROBLEM_PRIORITY = 59190;
inline constexpr int IDS_QA_CUSTOMER_PRIORITY = 59191;
inline constexpr int IDS_QA_OBJECT_PRIORITY = 59192;
inline constexpr int IDS_QA_PROBLEM = 59193;
inline constexpr int IDS_QA_SOLUTION = 59194;
inline constexpr int IDS_QA_SKILL1 = 59195;
inline constexpr int IDS_QA_SKILL2 = 59196;
inline constexpr int IDS_QA_SKILL3 = 59197;
inline constexpr int IDS_QA_ACTIVITY_DURATION = 59198;
inline constexpr int IDS_QA_APPOINTMENT = 59199;
inline constexpr int IDS_QA_PLANNED_START = 59200;
inline constexpr int IDS_QA_PLANNED_FINISH = 59201;
inline constexpr int IDS_QA_EARLIEST_START = 59202;
inline constexpr int IDS_QA_LATEST_FINISH = 59203;
inline constexpr int IDS_QA_EXECUTION_START = 59204;
inline constexpr int IDS_QA_EXECUTION_FINISH = 59205;
// 59498 follows the order list's 59497, and 59503 below follows 59502: outside the runs, like
// titles are numbered in pairs across the two lists.
inline constexpr int IDS_QA_PREFERRED_ENGINEER = 59498;
inline constexpr int IDS_QA_OBJECT_DESC = 59503;

// Both lists.
inline constexpr int IDS_Q_FLASH = 59292;
inline constexpr int IDS_Q_COLOR_STATUS = 59581;
inline constexpr int IDS_Q_COLOR_SERVICE_TYPE = 59582;
inline constexpr int IDS_Q_COLOR_PRIORITY = 59583;
inline constexpr int IDS_Q_NA = 59584;
// Lies just past the end of the activity titles at 59205; the order of lines here is not the order
// of numbers.
inline constexpr int IDS_Q_BLANK = 59211;
inline constexpr int IDS_Q_FILTER = 59496;

// Adds the queue's texts to the string table (again is harmless).
void RegisterQueueStrings();
