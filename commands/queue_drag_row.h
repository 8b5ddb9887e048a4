#pragma once
// A queue row on its way to the board: the queue writes it into the drag
// under its own MIME type, the board reads it back where the drag ends.
//
// Any program on the display can start a drag with this MIME type, and
// another instance's queue does: the entry names the queue it came from, and
// a board takes only the rows of its own queue.
#include <optional>
#include <string>

inline constexpr const char* kQueueRowMimeType = "application/x-skedra-queue-row";

struct SQueueDragRow {
    std::string origin;  // QueueDragOrigin of the queue that began the drag
    int row = -1;        // the queue row's index when the drag began
    std::string orno;    // column 2
    int acln = 0;        // column 3 (0 for an order row)
};

// The name a queue gives its drags: its process and the queue itself.
std::string QueueDragOrigin(long long processId, const void* queue);

// "origin\nrow\norno\nacln"
std::string EncodeQueueDragRow(const SQueueDragRow& row);
// nullopt for anything that is not a whole entry (a foreign drag).
std::optional<SQueueDragRow> DecodeQueueDragRow(const std::string& bytes);
