/*
 * Each builder starts from a default record, sets the key from its own parameters and copies over
 * the named fields. The key is kept out of the field structs, so a test cannot leave it out by
 * accident.
 */
#include "support/record_builders.h"

namespace testsupport {

COrderRecord OrderRecord(const std::string& orno, const SOrderFields& fields)
{
    COrderRecord o;
    o.orno = orno;
    o.ccfg = fields.ccfg;
    o.osta = fields.osta;
    o.emno = fields.emno;
    o.ordu = fields.ordu;
    o.pstm = fields.pstm;
    o.pftm = fields.pftm;
    o.stna = fields.stna;
    return o;
}

// asln comes from the fields and is 0 unless named. The asgPstm that CRecordingBoard's time-window
// check reads is not set here; a test that needs it sets it on the result.
CActivityRecord ActivityRecord(const std::string& orno, int acln, const SActivityFields& fields)
{
    CActivityRecord a;
    a.orno = orno;
    a.acln = acln;
    a.asta = fields.asta;
    a.dsca = fields.dsca;
    a.ccfg = fields.ccfg;
    a.crob = fields.crob;
    a.oseq = fields.oseq;
    a.acdu = fields.acdu;
    a.asln = fields.asln;
    a.emno = fields.emno;
    a.pstm = fields.pstm;
    a.pftm = fields.pftm;
    return a;
}

CPlannedActivityRecord PlannedActivityRecord(const std::string& ccfg, const std::string& crac, int aseq,
                                             const SPlannedActivityFields& fields)
{
    CPlannedActivityRecord p;
    p.ccfg = ccfg;
    p.crac = crac;
    p.aseq = aseq;
    p.dsca = fields.dsca;
    p.psct = fields.psct;
    p.pfct = fields.pfct;
    p.adur = fields.adur;
    p.stat = fields.stat;
    return p;
}

CEngineerRecord EngineerRecord(const std::string& emno, const SEngineerFields& fields)
{
    CEngineerRecord e;
    e.emno = emno;
    e.dsca = fields.dsca;
    e.ccal = fields.ccal;
    return e;
}

} // namespace testsupport
