/*
 * Copies the whole changed record, then puts the line's own fields back over it. A field added to
 * the record later therefore comes from changed unless it is also listed here.
 */
#include "commands/activity_line_fields.h"

CActivityRecord WithActivityFieldsOf(const CActivityRecord& line, const CActivityRecord& changed)
{
    CActivityRecord merged = changed;
    merged.orno = line.orno;
    merged.acln = line.acln;
    merged.asln = line.asln;
    merged.emno = line.emno;
    merged.dltm = line.dltm;
    merged.actm = line.actm;
    merged.rjtm = line.rjtm;
    merged.jctm = line.jctm;
    merged.ltct = line.ltct;
    merged.asgPstm = line.asgPstm;
    merged.asgPftm = line.asgPftm;
    merged.asgAstm = line.asgAstm;
    merged.asgAftm = line.asgAftm;
    return merged;
}
