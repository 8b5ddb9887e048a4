#pragma once
// Appointment and Remove Appointment: the ERP sets or clears the appointment
// flag of a service order (views 0 and 1) or an order activity (views 2, 3
// and 6); the order or activity is then read back from the ERP, written
// with its audit row and repainted on the board or in the queue.
class ISkedraSession;

inline constexpr int kAppointmentSet = 1;
inline constexpr int kAppointmentClear = 0;

// flag: kAppointmentSet or kAppointmentClear. The board's selected bar while
// the board is active, else the queue's first selected row.
void RunAppointment(ISkedraSession& session, int flag);
