/*
 * Lists, as string ids, the fields by which the order and activity queues can be sorted. The
 * sequence of ids carries meaning, so an id inserted or moved changes what a kept position
 * selects.
 */
#include "dialogs/queue_sort_fields.h"

#include "res/field_strings.h"

std::vector<int> OrderSortFieldIds(int erpVersion)
{
    std::vector<int> ids = {59145, 59146, 59502, 59497, 59150, 59147, 59149, 59148, 59151,
                            59152, 59153, 59154, 59155, 59156, 59157, 59158, 59160, 59431,
                            59159, 59161, 59162, 59163, 59164, 59165, 59166, 59167, 59168};
    // With version 5 this id takes position 27 and 59170 moves to 28; otherwise 59170 stands at
    // 27.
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

void RegisterQueueSortFieldStrings() { res::RegisterFieldLabelStrings(); }
