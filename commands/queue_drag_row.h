#pragma once
// A queue row on its way to the board: the queue writes it into the drag
// under its own MIME type, the board reads it back where the drag ends.
#include <optional>
#include <string>

inline constexpr const char* kQueueRowMimeType = "application/x-skedra-queue-row";

struct SQueueDragRow {
    int row = -1;       // the queue row's index when the drag began
    std::string orno;   // column 2
    int acln = 0;       // column 3 (0 for an order row)
};

// "row\norno\nacln"
std::string EncodeQueueDragRow(const SQueueDragRow& row);
// nullopt for anything that is not a whole entry (a foreign drag).
std::optional<SQueueDragRow> DecodeQueueDragRow(const std::string& bytes);
