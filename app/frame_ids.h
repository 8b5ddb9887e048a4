#pragma once
// The string ids of the main window and its bars, and their texts. Get
// Latest Data's are its road's (actions/action_strings.h).
#include "actions/action_strings.h"

inline constexpr int IDS_SERVICE_CENTERS = 59142;
inline constexpr int IDS_SERVICE_AREAS = 59143;
inline constexpr int IDS_SKILLS = 59144;
inline constexpr int IDS_CONFIGURATION = 59209;
inline constexpr int IDS_BLANK = 59211;
inline constexpr int IDS_AVAILABILITY_TYPES = 59445;
inline constexpr int IDS_ORDER_NOT_FOUND = 59448;
inline constexpr int IDS_SYNC_STATUS_PANE = 59455;
inline constexpr int IDS_DEFAULT_FONT = 59586;
inline constexpr int IDS_TO_BEFORE_FROM = 59607;
inline constexpr int IDS_REFRESH_DATA = 59417;
inline constexpr int IDS_INCOMPLETE_DATASET = 59456;
inline constexpr int IDS_FROM_BEFORE_START = 59564;
inline constexpr int IDS_TO_AFTER_END = 59565;
// The wait window's text while the ERP has not answered a call
// (app/erp_call_wait.h).
inline constexpr int IDS_WAITING_FOR_ERP_SINCE = 59907;
// The queue's saved filters: command id = this + the filter's index.
inline constexpr unsigned kFirstFilterCommand = 59457;

// Adds the texts above to the string table (once).
void RegisterFrameStrings();

// The settings list's entry for the current setting code becomes a copy of
// the settings the bars just changed.
class CSkedraDoc;
void StoreSettingsInList(CSkedraDoc& doc);
// Splits a '^'-joined selection: the leading "^" is skipped, each further
// "^" ends a code; "^A^B" gives A and B, a lone "^" one empty code.
#include <string>
#include <vector>
std::vector<std::string> SplitSelection(const std::string& text);
// Whether a '^'-joined centre selection holds the centre, as a whole code.
bool ServiceCenterSelected(const std::string& selection, const std::string& centre);
