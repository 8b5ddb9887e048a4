#pragma once
// One service order as the board sees it: a tssoc200 row with its location
// address, configuration description and engineer names joined in.
#include "records/binding.h"
#include "records/datetime.h"

#include <string>

// "SELECT tssoc200.*" on Oracle: ordinals are places in tssoc200 (67 columns).
class COrderBinding : public CRecordBinding {
public:
    COrderBinding();
protected:
    explicit COrderBinding(std::vector<CBindColumn> extra);
};

// The joined order query on SQL Server: the 31 rows above, then address
// columns of tccom130 and five joined names.
class COrderJoinedBinding : public COrderBinding {
public:
    COrderJoinedBinding();
};

// The explicit column list of the orders-by-configuration, assigned-orders
// and single-order queries, ending in the configuration's description: the
// order bars' default text, read with the orders rather than once per
// configuration.
class COrderColumnsBinding : public CRecordBinding {
public:
    COrderColumnsBinding();
};

class COrderRecord {
public:
    std::string orno;
    std::string ccfg;
    std::string cfgDescription;
    // cfgDescription was read with the order, also when the configuration
    // has none: the board then asks for no description of its own.
    bool cfgDescriptionRead = false;
    std::string preferredEngineer;
    std::string project;
    CDateTime ordt;
    int osta = 0;
    std::string cwoc;
    std::string csar;
    std::string emno;
    unsigned char blyn = 0;
    unsigned char emer = 0;
    unsigned char ityn = 0;
    double ordu = 0.0;
    double tvdu = 0.0;
    CDateTime pstm;
    CDateTime pftm;
    CDateTime estm;
    CDateTime lftm;
    unsigned char otim = 0;
    unsigned char appo = 0;
    unsigned char rsrp = 0;
    CDateTime ract;
    CDateTime tstm;
    CDateTime astm;
    CDateTime aftm;
    std::string contract;
    std::string quotation;
    std::string shipto;
    std::string stna;
    std::string lcad;
    std::string nama;
    std::string namc;
    std::string hono;
    std::string name;
    std::string pstc;
    std::string crit;
    std::string tecaName;
    std::string tecbName;
    std::string tecrName;
    std::string objectEngineerName;
    std::string cstp;

    // Equal when the order numbers are equal byte for byte.
    bool operator==(const COrderRecord& o) const { return orno == o.orno; }

    void FromBinding(const COrderBinding& b);
    void FromBinding(const COrderJoinedBinding& b);
    void FromBinding(const COrderColumnsBinding& b);
    // The ERP's order detail text; orno and fields it does not carry stay.
    void FromErpString(std::string text);
};

// An ERP boolean: 1 yes, 2 no (stored as 0); any other value unchanged.
unsigned char ErpBool(const std::string& token);
// An ERP time: seconds since 1970, 0 meaning no date.
CDateTime ErpTime(const std::string& token);
