#pragma once
// The labels of the order and activity fields that the settings pages, the
// tooltip fields, the queue's sort fields and columns all name.
namespace res {
void RegisterFieldLabelStrings();
} // namespace res
