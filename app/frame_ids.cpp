/*
 * Puts the main window's texts into the shared string table and holds two small helpers for the
 * setting codes. One writes the document's current settings back into its settings list, the other
 * cuts a '^'-joined selection into codes.
 */
#include "app/frame_ids.h"

#include "app/doc.h"
#include "records/string_table.h"

void RegisterFrameStrings()
{
    // The text for IDS_WAITING_FOR_ERP_SINCE is a format: a text goes in first, then a whole
    // number, so a changed wording must keep %s before %d.
    strings::RegisterMissing({
        {IDS_SERVICE_CENTERS, "Service Centers"},
        {IDS_SERVICE_AREAS, "Service Areas"},
        {IDS_SKILLS, "Skills"},
        {IDS_CONFIGURATION, "Configuration"},
        {IDS_BLANK, " "},
        {IDS_AVAILABILITY_TYPES, "Availability Types"},
        {IDS_ORDER_NOT_FOUND, "Service Order was not found."},
        {IDS_SYNC_STATUS_PANE, std::string(49, ' ')},
        {IDS_DEFAULT_FONT, "Arial"},
        {IDS_TO_BEFORE_FROM, "To date cannot be less than From date."},
        {IDS_REFRESH_DATA, "Do you want to refresh the data?"},
        {IDS_INCOMPLETE_DATASET, "Dataset might be incomplete due to the last Synchronization."},
        {IDS_FROM_BEFORE_START,
         "The From date cannot be earlier than the Start Date. Please refer to the User Settings."},
        {IDS_TO_AFTER_END, "The To date cannot be later than the End Date. Please refer to the User Settings."},
        {IDS_WAITING_FOR_ERP_SINCE, "Waiting for the ERP system at %s ...\nNo answer for %d seconds."},
    });
}

void StoreSettingsInList(CSkedraDoc& doc)
{
    for (POSITION pos = doc.m_settingsList.GetHeadPosition(); pos != kNoPosition; pos = doc.m_settingsList.NextOf(pos)) {
        // The code seco is the key. Only the first match is replaced, and without a match the list
        // stays as it is: nothing is added.
        if (doc.m_settingsList.GetAt(pos).seco == doc.m_settings.seco) {
            doc.m_settingsList.SetAt(pos, doc.m_settings);
            return;
        }
    }
}

std::vector<std::string> SplitSelection(const std::string& text)
{
    std::vector<std::string> codes;
    if (text.empty()) return codes;
    std::string code;
    // Starting at 1 drops the first character whatever it is, so "A^B" gives an empty code and B.
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '^') {
            codes.push_back(code);
            code.clear();
        } else {
            code += text[i];
        }
    }
    // The last code has no '^' after it and is added here; "^A^" therefore gives A and an empty
    // code.
    codes.push_back(code);
    return codes;
}
