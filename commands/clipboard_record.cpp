/*
 * Turns a clipboard record into bytes and back. Both directions run the same Serialize, so the
 * layout is stated once. Reading goes in two stages, first the archive's own bounds errors and
 * then the checks on the values, and the caller's record is replaced only when both pass.
 */
#include "commands/clipboard_record.h"

#include <cmath>

#include "commands/byte_archive.h"
#include "records/view_type.h"
#include "records/datetime.h"

void CClipboardRecord::Serialize(CByteArchive& ar)
{
    // The order of these calls is the wire layout and differs from the order the members are
    // declared in. Moving, adding or dropping a call breaks exchange with other instances. With
    // all seven strings empty the record takes 53 bytes: 6 for the words, 24 for the double words,
    // 16 for the doubles and 7 length bytes.
    ar.Word(m_nViewType);
    ar.Word(m_nSourcePane);
    ar.String(m_strOrder);
    ar.DWord(m_nActivityLine);
    ar.DWord(m_nOrderStatus);
    ar.DWord(m_nActivityStatus);
    ar.String(m_strEngineer);
    ar.String(m_strOrderEngineer);
    ar.Double(m_dtStart);
    ar.Double(m_dtFinish);
    ar.Word(m_nCut);
    ar.String(m_strConfiguration);
    ar.String(m_strObject);
    ar.String(m_strObjectSequence);
    ar.String(m_strActivityCode);
    ar.DWord(m_nPlanSequence);
    ar.DWord(m_nPlanStatus);
    ar.DWord(m_nAssignmentLine);
}

std::string WriteClipboardRecord(const CClipboardRecord& record)
{
    CByteArchive ar;
    CClipboardRecord copy = record;  // Serialize runs both ways, so it takes a non-const record
    copy.Serialize(ar);
    return ar.Bytes();
}

namespace {

EClipboardReadError ArchiveError(EArchiveError error)
{
    switch (error) {
    case EArchiveError::kNone: return EClipboardReadError::kNone;
    case EArchiveError::kShort: return EClipboardReadError::kShort;
    case EArchiveError::kStringPastEnd: return EClipboardReadError::kStringPastEnd;
    case EArchiveError::kStringTooLong: return EClipboardReadError::kStringTooLong;
    }
    // Reached only by a value outside the enumerators; it still counts as a failure.
    return EClipboardReadError::kShort;
}

EClipboardReadError CheckDate(double value)
{
    // Tested before the split because a NaN compares false with everything and would slip through
    // the later finish-before-start test.
    if (!std::isfinite(value)) return EClipboardReadError::kDateNotFinite;
    CDateTime::Parts parts{};
    // The last second of 9999 rounds up into the year 10000, which the
    // range of values lets through.
    if (!CDateTime::Split(value, parts) || parts.year > 9999) return EClipboardReadError::kDateOutOfRange;
    return EClipboardReadError::kNone;
}

// Reports the first fault only, so the flags are judged before the dates. Start 45000.5 with
// finish 45000.25 is refused, equal times pass, and a finish of 0 skips the comparison.
EClipboardReadError CheckRecord(const CClipboardRecord& r)
{
    if (!IsValidViewType(r.m_nViewType)) return EClipboardReadError::kViewTypeOutOfRange;
    if (r.m_nSourcePane != CClipboardRecord::kFromBoard && r.m_nSourcePane != CClipboardRecord::kFromQueue)
        return EClipboardReadError::kSourcePaneOutOfRange;
    if (r.m_nCut != 0 && r.m_nCut != 1) return EClipboardReadError::kCutFlagOutOfRange;
    if (const auto e = CheckDate(r.m_dtStart); e != EClipboardReadError::kNone) return e;
    if (const auto e = CheckDate(r.m_dtFinish); e != EClipboardReadError::kNone) return e;
    // 0 is no time (a queue's record); two times run forward.
    if (r.m_dtStart != 0 && r.m_dtFinish != 0 && r.m_dtFinish < r.m_dtStart)
        return EClipboardReadError::kFinishBeforeStart;
    return EClipboardReadError::kNone;
}

} // namespace

CClipboardReadResult ReadClipboardRecord(std::string_view block, CClipboardRecord& out)
{
    CByteArchive ar(block);
    CClipboardRecord record;
    // Runs through all the fields even after one fails; the failed and later ones keep their
    // defaults, and the error is looked at once afterwards.
    record.Serialize(ar);
    CClipboardReadResult result;
    result.error = ArchiveError(ar.Error());
    // The values are judged only after a complete read, since leftover defaults could pass for
    // real ones.
    if (result.Ok()) result.error = CheckRecord(record);
    if (!result.Ok()) return result;
    result.used = ar.Offset();
    out = std::move(record);
    return result;
}

const char* ClipboardReadErrorText(EClipboardReadError error)
{
    switch (error) {
    case EClipboardReadError::kNone: return "no error";
    case EClipboardReadError::kShort: return "the block is too short for a clipboard record";
    case EClipboardReadError::kStringPastEnd: return "a text of the record runs past the end of the block";
    case EClipboardReadError::kStringTooLong: return "a text of the record is longer than any field allows";
    case EClipboardReadError::kViewTypeOutOfRange: return "the record's view type is not one of the seven";
    case EClipboardReadError::kSourcePaneOutOfRange: return "the record's source pane is neither board nor queue";
    case EClipboardReadError::kCutFlagOutOfRange: return "the record's cut flag is neither 0 nor 1";
    case EClipboardReadError::kDateNotFinite: return "a date of the record is not a number";
    case EClipboardReadError::kDateOutOfRange: return "a date of the record lies outside the years 100 to 9999";
    case EClipboardReadError::kFinishBeforeStart: return "the record's finish lies before its start";
    }
    return "unknown error";
}

bool IsImpossibleTimes(EClipboardReadError error)
{
    // CheckRecord reaches these three only after the view type, source pane and cut flag have
    // passed.
    return error == EClipboardReadError::kDateNotFinite || error == EClipboardReadError::kDateOutOfRange ||
           error == EClipboardReadError::kFinishBeforeStart;
}
