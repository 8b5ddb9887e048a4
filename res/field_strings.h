#pragma once
// The labels of the order, activity and planned-activity fields that the settings pages, the
// tooltip fields, the queue's sort fields and columns all name.
namespace res {
void RegisterFieldLabelStrings();
} // namespace res
