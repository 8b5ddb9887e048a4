#pragma once
// Release: the ERP releases a service order (views 0 and 1, from the board
// or the queue) or an order activity (views 2, 3 and 6, the board's selected
// bar) for an engineer and a planned time; the database then follows the
// ERP and the bars or the queue row are repainted.
class ISkedraSession;

void RunRelease(ISkedraSession& session);
