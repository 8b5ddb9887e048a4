#include "dialogs/queue_sort_fields.h"

#include "records/string_table.h"

std::vector<int> OrderSortFieldIds(int erpVersion)
{
    std::vector<int> ids = {59145, 59146, 59502, 59497, 59150, 59147, 59149, 59148, 59151,
                            59152, 59153, 59154, 59155, 59156, 59157, 59158, 59160, 59431,
                            59159, 59161, 59162, 59163, 59164, 59165, 59166, 59167, 59168};
    if (erpVersion == 5) ids.push_back(59169);
    for (int id : {59170, 59171, 59172, 59173, 59174, 59175, 59176, 59177}) ids.push_back(id);
    return ids;
}

std::vector<int> ActivitySortFieldIds()
{
    return {59178, 59179, 59181, 59180, 59182, 59183, 59184, 59185, 59502, 59186, 59503, 59187, 59498,
            59188, 59189, 59190, 59191, 59192, 59193, 59194, 59195, 59196, 59197, 59198, 59199, 59200,
            59201, 59202, 59203, 59204, 59205, 59186, 59150, 59177, 59147, 59149, 59148, 59151};
}

void RegisterQueueSortFieldStrings()
{
    strings::Register({
        {59145, "Service Order"},
        {59146, "Configuration"},
        {59147, "Address"},
        {59148, "City"},
        {59149, "House Number"},
        {59150, "Location"},
        {59151, "Zip Code"},
        {59152, "Project"},
        {59153, "Order Date"},
        {59154, "Status"},
        {59155, "Service Center"},
        {59156, "Service Area"},
        {59157, "Service Engineer"},
        {59158, "Blocked"},
        {59159, "Emergency"},
        {59160, "Interrupted"},
        {59161, "Order Duration"},
        {59162, "Travel Duration"},
        {59163, "Planned Start Time"},
        {59164, "Planned Finish Time"},
        {59165, "Earliest Start Time"},
        {59166, "Latest Finish Time"},
        {59167, "Overtime"},
        {59168, "Appointment"},
        {59169, "Reschedule with DSRP"},
        {59170, "Dispatch Time"},
        {59171, "Travel Start Time"},
        {59172, "Execution Start Time"},
        {59173, "Execution Finish Time"},
        {59174, "Service Contract"},
        {59175, "Service Order Quotation"},
        {59176, "Ship-to BP"},
        {59177, "Sold-to BP Name"},
        {59178, "Service Order"},
        {59179, "Activity"},
        {59180, "Status"},
        {59181, "Description"},
        {59182, "Reference Activity"},
        {59183, "Service Type"},
        {59184, "Activity Group"},
        {59185, "Configuration"},
        {59186, "Object"},
        {59187, "Object Number"},
        {59188, "Call"},
        {59189, "Response Time"},
        {59190, "Problem Priority"},
        {59191, "Customer Priority"},
        {59192, "Object Priority"},
        {59193, "Problem"},
        {59194, "Solution"},
        {59195, "Skill 1"},
        {59196, "Skill 2"},
        {59197, "Skill 3"},
        {59198, "Activity Duration"},
        {59199, "Appointment"},
        {59200, "Planned Start Time"},
        {59201, "Planned Finish Time"},
        {59202, "Earliest Start Time"},
        {59203, "Latest Finish Time"},
        {59204, "Execution Start Time"},
        {59205, "Execution Finish Time"},
        {59431, "Interrupt Code"},
        {59497, "Preferred Engineer"},
        {59498, "Preferred Engineer"},
        {59502, "Configuration Description"},
        {59503, "Object Description"},
    });
}
