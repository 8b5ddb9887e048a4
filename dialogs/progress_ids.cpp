/*
 * Fills the string table with the progress window's title and four column words, taking the title
 * from the application's own string when there is one.
 */
#include "dialogs/progress_ids.h"

#include "records/string_table.h"
#include "res/resource.h"

#include <map>
#include <string>

void RegisterProgressDlgStrings()
{
    // The progress window carries the application's own title.
    std::string title = strings::Load(IDS_APP_TITLE);
    // An empty result from the string table gets this fixed title.
    if (title.empty()) title = "QRO Service Skedra ";
    const std::map<int, std::string> texts = {
        {progress_ids::kProgressCaption, title},
        {progress_ids::kServiceOrder, "Service Order"},
        {progress_ids::kActivity, "Activity"},
        {progress_ids::kPlanned, "Planned"},
        {progress_ids::kActual, "Actual"},
    };
    strings::RegisterMissing(texts);
}
