#pragma once
// One activity of a service order as the activity views see it: a tssoc210
// row with its order's header fields, configuration and object descriptions,
// engineer names, three addresses and the one that applies, and at most one
// assignment line (tssoc206).
#include "records/binding.h"
#include "records/datetime.h"

#include <string>

// The five address texts of a tccom130 row.
struct CActivityAddress {
    std::string nama;  // location
    std::string namc;  // address
    std::string hono;  // house number
    std::string name;  // city
    std::string pstc;  // zip code

    bool IsBlank() const { return nama.empty() && namc.empty() && hono.empty() && name.empty() && pstc.empty(); }
};

// "SELECT tssoc210.*" on Oracle, the re-read before a write-back and the
// incremental refresh there: the 28 bound tssoc210 columns (53 in the table).
class CActivityBinding : public CRecordBinding {
public:
    CActivityBinding();
protected:
    explicit CActivityBinding(std::vector<CBindColumn> extra);
};

// The joined activity query: tssoc210.* and then the order header, engineer
// names, descriptions and three addresses (object, configuration, location).
class CActivityJoinedBinding : public CActivityBinding {
public:
    CActivityJoinedBinding();
};

// The joined row of the objects view: the order header, the configuration's
// and object's address codes and the three addresses.
class CActivityObjectsBinding : public CActivityBinding {
public:
    CActivityObjectsBinding();
protected:
    explicit CActivityObjectsBinding(std::vector<CBindColumn> extra);
};

// The objects row followed by its assignment line (tssoc206.*).
class CAssignedActivityBinding : public CActivityObjectsBinding {
public:
    CAssignedActivityBinding();
};

class CActivityRecord {
public:
    std::string orno;  // key, with acln
    int acln = 0;
    int asta = 0;
    std::string dsca;
    std::string crac;
    std::string cstp;
    std::string cagr;
    std::string ccfg;
    std::string cfgDescription;
    std::string crob;
    std::string objectDescription;
    std::string oseq;
    std::string preferredEngineer;
    std::string orderCcfg;
    std::string tecaName;
    std::string tecbName;
    std::string tecrName;
    std::string objectEngineerName;
    std::string ccll;
    std::string crtc;
    int prpr = 0;
    int cupr = 0;
    int obpr = 0;
    std::string cprl;
    std::string cstn;
    std::string skla;
    std::string sklb;
    std::string sklc;
    double acdu = 0.0;
    unsigned char appo = 0;
    CDateTime asgPstm;
    CDateTime asgPftm;
    CDateTime estm;
    CDateTime lftm;
    CDateTime asgAstm;
    CDateTime asgAftm;
    unsigned char blyn = 0;
    unsigned char emer = 0;
    std::string lcad;
    std::string stna;
    std::string cadr;
    std::string cdel;
    // The address that applies: the object's, else the configuration's,
    // else the order location's.
    std::string nama;
    std::string namc;
    std::string hono;
    std::string name;
    std::string pstc;
    CActivityAddress objectAddress;
    CActivityAddress cfgAddress;
    CActivityAddress locationAddress;
    int asln = 0;  // 0 when the record carries no assignment line
    std::string emno;
    CDateTime dltm;
    CDateTime actm;
    CDateTime rjtm;
    CDateTime jctm;
    CDateTime ltct;
    CDateTime pstm;
    CDateTime pftm;
    CDateTime astm;
    CDateTime aftm;

    // The order line only; the assignment line takes no part.
    bool operator==(const CActivityRecord& o) const { return orno == o.orno && acln == o.acln; }

    void FromBinding(const CActivityBinding& b);
    void FromBinding(const CActivityJoinedBinding& b);
    void FromBinding(const CActivityObjectsBinding& b);
    void FromBinding(const CAssignedActivityBinding& b);

    // One line of the ERP's list of an order's activities.
    void FromErpActivityLine(std::string text);
    // What such a line carries, taken from a record read from one; the
    // rest of this record stays as it was.
    void TakeErpActivityLine(const CActivityRecord& line);
    // One line of the ERP's list of an order's assignment lines.
    void FromErpAssignmentLine(std::string text);
    // The ERP's activity detail text (fields split at the character 1 only).
    void FromErpString(std::string text);
};
