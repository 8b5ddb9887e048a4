#include "commands/actions/paste_on_board.h"

#include "commands/actions/command_host.h"
#include "commands/clipboard_record.h"

// Planning from the queue comes with the placing routine it shares with the
// drop of a queue row onto the board; until then the paste changes nothing.
void PasteOnBoard(ICommandHost& /*host*/, const CClipboardRecord& /*record*/) {}
