// The paste of a board record in the configuration, object and planned views,
// and of a copied activity onto another engineer.
#include "board/view/skedra_view.h"

#include "commands/clipboard_record.h"

void CSkedraView::PasteRecord(const CClipboardRecord& /*record*/) {}
