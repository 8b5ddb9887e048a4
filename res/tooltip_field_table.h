#pragma once
// The fields of the bar tooltips, in the item order of the six field lists
// as back-end version 5 numbers them: the label's string id of each item.
// The ToolTip Fields dialog offers them and the board's tooltips show them,
// so both read this one table.
namespace res {

// Items only back-end version 5 has; without them every later item of its
// list moves up by one.
inline constexpr int kRescheduleWithDsrpField = 59169;  // order lists
inline constexpr int kPlannedServiceTypeField = 59323;  // planned-activity lists

inline constexpr int kOrderToolTipFields[] = {
    59145, 59146, 59502, 59497, 59150, 59147, 59149, 59148, 59151, 59152, 59153, 59154,
    59155, 59156, 59157, 59158, 59160, 59159, 59161, 59162, 59163, 59164, 59165, 59166,
    59167, 59168, kRescheduleWithDsrpField, 59170, 59171, 59172, 59173, 59174, 59175, 59176, 59177, 59431,
};

struct SActivityToolTipField {
    int label;
    int second;             // joined after a blank; 0 for none
    bool engineerListOnly;  // not in the Activities By Objects list
};

inline constexpr int kObjectLabel = 59186;
inline constexpr int kLocationLabel = 59150;
inline constexpr int kTimeLabel = 59595;

inline constexpr SActivityToolTipField kActivityToolTipFields[] = {
    {59178, 0, false}, {59179, 0, false}, {59594, 0, true},  {59181, 0, false}, {59180, 0, false},
    {59182, 0, false}, {59183, 0, false}, {59184, 0, false}, {59185, 0, false}, {59502, 0, false},
    {59186, 0, false}, {59503, 0, false}, {59187, 0, false}, {59498, 0, false}, {59188, 0, false},
    {59189, 0, false}, {59190, 0, false}, {59191, 0, false}, {59192, 0, false}, {59193, 0, false},
    {59194, 0, false}, {59195, 0, false}, {59196, 0, false}, {59197, 0, false}, {59198, 0, false},
    {59199, 0, false}, {59200, 0, false}, {59201, 0, false}, {59202, 0, false}, {59203, 0, false},
    {59204, 0, false}, {59205, 0, false},
    {kObjectLabel, kLocationLabel, false},
    {59177, 0, false}, {59147, 0, false}, {59149, 0, false}, {59148, 0, false}, {59151, 0, false},
    {59590, kTimeLabel, true}, {59591, kTimeLabel, true}, {59592, kTimeLabel, true}, {59593, kTimeLabel, true},
};

inline constexpr int kPlannedToolTipFields[] = {
    59318, 59319, 59320, 59321, 59322, kPlannedServiceTypeField, 59324, 59325, 59326, 59327, 59328,
    59329, 59330, 59331, 59332, 59333, 59334, 59335, 59336, 59337, 59338, 59339,
};

} // namespace res
