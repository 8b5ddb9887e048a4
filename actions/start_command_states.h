#pragma once
// Whether the main menu offers a Start command (or Order Activity/Engineers)
// for the view type, the ERP back-end version and the active pane's
// selection. No Qt here.
struct SStartCommandContext {
    int viewType = 0;
    int erpVersion = 0;
    bool boardActive = false;
    bool queueActive = false;
    // A bar selected on the board, a row selected in the queue.
    bool barSelected = false;
    bool rowSelected = false;
    // A row selected on the board (the engineer row's own commands).
    bool boardRowSelected = false;
};

// Commands of the Start menu by id; an id this does not know is enabled.
bool IsStartCommandEnabled(int id, const SStartCommandContext& context);
