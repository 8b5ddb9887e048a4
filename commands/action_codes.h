#pragma once
// The codes the views pass to the main window's action dispatcher. A code
// between or beyond the listed ones does nothing.

enum ActionCode : int {
    kActionCut = 10,
    kActionCopy = 20,
    kActionPaste = 30,
    kActionInterrupt = 40,
    kActionRemoveInterruption = 50,
    kActionAppointment = 60,
    kActionRemoveAppointment = 70,
    kActionUnassign = 80,
    kActionRelease = 90,
    kActionTransfer = 100,
    kActionServiceOrderActivities = 110,
    kActionActivityDetails = 120,
    kActionServiceOrders = 130,
    kActionOrderDetails = 140,
    kActionEngineers = 150,
    kActionMaterialLines = 160,
    kActionLaborLines = 170,
    kActionOtherLines = 180,
    kActionOrderProgress = 190,
};
