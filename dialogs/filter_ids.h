/*
 * Keys for the string table that the filter dialogs use to look up their captions, operator names
 * and messages. The numbers are shared between the code that loads a text and the table in
 * RegisterFilterDlgStrings, so changing or adding one means keeping both in step. Each value must
 * stay unique, since the id alone selects the text.
 */
#pragma once
// String ids of the filter editor and chooser.
inline constexpr int IDS_FLT_EQUALS_OR_BEFORE = 59480;
inline constexpr int IDS_FLT_EQUALS_OR_AFTER = 59481;
inline constexpr int IDS_FLT_CONTAINS = 59482;
inline constexpr int IDS_FLT_NOT_CONTAIN = 59483;
inline constexpr int IDS_FLT_AT_LEAST = 59484;
inline constexpr int IDS_FLT_AT_MOST = 59485;
inline constexpr int IDS_FLT_MORE_THAN = 59486;
inline constexpr int IDS_FLT_LESS_THAN = 59487;
inline constexpr int IDS_FLT_ON_OR_BEFORE = 59488;
inline constexpr int IDS_FLT_ON_OR_AFTER = 59489;
inline constexpr int IDS_FLT_EXACTLY = 59490;
inline constexpr int IDS_FLT_NOT = 59491;
inline constexpr int IDS_FLT_IN = 59492;
inline constexpr int IDS_FLT_NOT_IN = 59493;
inline constexpr int IDS_FLT_AFTER = 59494;
inline constexpr int IDS_FLT_BEFORE = 59495;
inline constexpr int IDS_FLT_ATTRIBUTE = 59507;
inline constexpr int IDS_FLT_CONDITION = 59508;
inline constexpr int IDS_FLT_VALUE = 59509;
inline constexpr int IDS_FLT_CONDITION_WRONG = 59510;
inline constexpr int IDS_FLT_NAME_EXISTS = 59511;
inline constexpr int IDS_FLT_NO_CONDITION = 59512;
inline constexpr int IDS_FLT_APPLY = 59513;
inline constexpr int IDS_FLT_EDIT = 59514;
inline constexpr int IDS_FLT_REMOVE = 59515;
inline constexpr int IDS_FLT_CAPTION = 59516;
inline constexpr int IDS_FLT_DATE_INVALID = 59517;
inline constexpr int IDS_FLT_NONE_LEFT = 59521;
inline constexpr int IDS_FLT_IN_USE = 59522;
inline constexpr int IDS_FLT_STATUS_INVALID = 59567;
// The status names a Status condition takes: "Free" to "Closed".
inline constexpr int IDS_FLT_STATUS_FIRST = 59276;
// The range includes both ends: 59276 to 59282 gives seven status ids. RegisterFilterDlgStrings
// registers no texts for them.
inline constexpr int IDS_FLT_STATUS_LAST = 59282;

void RegisterFilterDlgStrings();
