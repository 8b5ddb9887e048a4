/*
 * Gives tests one database seen through two data-access objects, the inherited one and one
 * switched to the Oracle dialect, and turns what they read into text that can be compared. SetUp
 * opens both and begins recording the Oracle object's statements; the rows come only when a test
 * calls Seed, which writes them over a separate connection. A test then reads through either
 * object, flattens the records with the text functions at the end, and can check how often a
 * statement was sent or whether it was kept prepared.
 */
#pragma once
// The test database with the orders, activities, assignment lines,
// configurations, objects, engineers and addresses of the order and activity
// reads, and a second data-access object on it in the Oracle dialect.
#include "data_fixture.h"

#include "records/convert.h"

#include <algorithm>
#include <mutex>
#include <vector>

class OrderActivityFixture : public DataFixture {
protected:
    CDataAccess ora;
    // Every statement text reported by ora since the end of SetUp, in order of arrival. What the
    // opening itself sent is not in it, because the observer is installed last.
    std::vector<std::string> oracleSent;
    std::mutex sentMutex;  // statements are built on worker threads too

    void SetUp() override
    {
        DataFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the
        // second object would be opened on a database that is not there.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ora.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                          db.Name(), "1"));
        // The type is changed once the session is open and before ChangeSettingsForDatabase, so
        // that this call already works with the Oracle type.
        ora.m_nDatabaseType = kOracle;
        ASSERT_TRUE(ora.ChangeSettingsForDatabase(""));
        ora.SetStatementObserver([this](const std::string& sql) {
            std::lock_guard lock(sentMutex);
            oracleSent.push_back(sql);
        });
    }

    void Seed()
    {
        // The rows go in over a connection of their own, so none of these inserts shows up in
        // oracleSent.
        auto check = Check();
        // The rows carry the edge cases. E'4, O'Brien and SO'5 hold an apostrophe, doubled here as
        // SQL requires. E5 has a blank name, A3 is an empty address, SO2 names an address that
        // does not exist and SO3 has no configuration. Start times of 2024-03-31 23:59:59 and
        // 2024-04-01 00:00:00 lie on either side of the month's end, so a read up to kMarch31
        // shows whether it takes in the whole last day and nothing after it.
        const char* rows[] = {
            "INSERT INTO tsmdm140 (emno, dsca) VALUES ('E1','Anna'), ('E2','Bram'), ('E3','Chloe'), "
            "('E''4','Daan O''Brien'), ('E5','   ')",
            "INSERT INTO tccom130 (cadr, nama, namc, hono, name, pstc) VALUES "
            "('A1','Site one','Damrak','1','Amsterdam','1000 AA'), ('A2','','','','','2000 BB'), "
            "('A3','','','','',''), ('A4','Head office','Coolsingel','40','Rotterdam','3000 CC')",
            "INSERT INTO tscfg220 (ccfg, dsca, teca, tecb, tecr, cadr, cwoc, csar) VALUES "
            "('CF1','Config one','E1','E2','','A2','AMS','N1'), ('CF2',NULL,'','','E3',NULL,'RTM','S1'), "
            "('CF3','Config three','E5','E2','','A4','AMS','N1')",
            "INSERT INTO tscfg200 (ccfg, crob, oseq, dsca, emno, cdel) VALUES "
            "('CF1','OB1','1','Pump',NULL,'A3'), ('CF1','OB2','2','Fan','E''4','A1'), "
            "('CF2','OB1','1','Valve',NULL,NULL), ('CF3','OB1','1','Boiler',NULL,NULL)",
            "INSERT INTO tssoc200 (orno, ccfg, lcad, osta, cwoc, csar, emno, ityn, blyn, emer, pstm, pftm, csco, csqu, "
            "stbp, cprj, stna, cstp) VALUES "
            "('SO1','CF1','A4',5,'AMS','N1','',0,1,0,NULL,NULL,'K1','Q1','B1','P1','Shell','REP'), "
            "('SO2','CF2','NOADDR',10,'RTM','S1','E3',0,0,1,'2024-03-10 09:00','2024-03-10 12:00','','','','','',''), "
            "('SO3','',NULL,10,'AMS','N1','E1',1,0,0,'2024-03-31 23:59:59','2024-04-01 01:00','','','','','',''), "
            "('SO4','CF1','A4',5,'AMS','N1','',0,0,0,'2024-04-01 00:00:00',NULL,'','','','','',''), "
            "('SO''5','CF1','A1',5,'AMS','N1','',0,0,0,NULL,NULL,'','','','','',''), "
            "('SO6','CF1',NULL,10,'AMS','N1','E1',0,0,0,'2024-03-05 08:00','2024-03-05 12:00','','','','','',''), "
            "('SO7','CF1','A1',10,'AMS','N1','E''4',0,0,0,'2024-03-02 08:00','2024-03-02 09:00','','','','','',''), "
            "('SO8','CF3','A4',5,'AMS','N1','',0,0,0,NULL,NULL,'','','','','','')",
            "INSERT INTO tssoc210 (orno, acln, dsca, asta, ccfg, crob, oseq, pstm, pftm) VALUES "
            "('SO1',10,'Inspect',5,'CF1','OB1','1',NULL,NULL), ('SO1',20,'Repair',5,'CF1','OB2','2',NULL,NULL), "
            "('SO2',10,'Valve swap',10,'CF2','OB1','1','2024-03-10 09:00','2024-03-10 10:00'), "
            "('SO2',20,'Test',10,'CF2','OB1','1','2024-03-10 11:00','2024-03-10 12:00'), "
            "('SO3',10,'Urgent',10,'','','','2024-03-31 23:59:59',NULL), "
            "('SO''5',10,'Quote',5,'CF1','OB1','1',NULL,NULL), "
            "('SO6',10,'Fan check',10,'CF1','OB2','2','2024-03-05 08:00',NULL), "
            "('SO6',20,'Pump check',10,'CF1','OB1','1','2024-03-05 10:00',NULL), "
            "('SO7',10,'Fan fix',10,'CF1','OB2','2','2024-03-02 08:00',NULL), "
            "('SO8',10,'Boiler',5,'CF3','OB1','1',NULL,NULL)",
            "INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm, jctm, ltct) VALUES "
            "('SO2',1,10,'E3','2024-03-10 09:00','2024-03-10 10:00',NULL,'2024-03-10 12:00'), "
            "('SO2',2,10,'E3','2024-03-31 23:59:59','2024-04-01 01:00',NULL,NULL), "
            "('SO2',3,10,'E3','2024-04-01 00:00:00','2024-04-01 01:00',NULL,NULL), "
            "('SO2',4,20,'E3',NULL,NULL,NULL,NULL), "
            "('SO3',1,10,'E1','2024-03-31 23:00','2024-03-31 23:30',NULL,NULL), "
            "('SO7',1,10,'E''4','2024-03-02 08:00','2024-03-02 09:00',NULL,NULL)",
        };
        for (const char* sql : rows) ASSERT_TRUE(check.Exec(sql)) << check.LastError() << "\n" << sql;
    }

    // Sets every field it names, zeros included, so that a test does not depend on the defaults of
    // CUserSettings. Without an argument scse is empty.
    static CUserSettings Selection(const char* centres = "")
    {
        CUserSettings s;
        s.scse = centres;
        s.sase = "";
        s.vfro = s.vplo = 1;
        s.vrlo = s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
        return s;
    }

    // The read whose text holds part is one statement kept prepared on d's
    // session and has run there at least twice on one plan: read again, it
    // is neither sent as a new statement nor planned anew.
    static void ExpectOneKeptStatement(CDataAccess& d, const std::string& part)
    {
        // PostgreSQL lists in pg_prepared_statements only those of the asking session, so the
        // query must run on d's own connection. part is placed inside a quoted literal and must
        // not hold an apostrophe. With no match min gives null, which coalesce turns into 0, so
        // the checks below fail on numbers and not on a missing value.
        CDbError error;
        auto rs = d.Connection().Query("SELECT count(*)::integer, coalesce(min(generic_plans), 0)::integer FROM "
                                       "pg_prepared_statements WHERE position('" +
                                           part + "' in statement) > 0",
                                       error);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(rs) << error.text;
        std::string count, runs;
        ASSERT_TRUE(rs->GetText(0, count, error) && rs->GetText(1, runs, error)) << error.text;
        EXPECT_EQ(count, "1") << part;
        // generic_plans counts the runs on the kept plan. Runs planned for their own values are
        // counted elsewhere, so a statement that is planned anew each time stays at 0.
        EXPECT_GE(StrToInt(runs), 2) << part;
    }

    // Counts statements, not occurrences: a statement that holds part twice counts once.
    size_t Count(const std::string& part) const
    {
        return static_cast<size_t>(std::count_if(oracleSent.begin(), oracleSent.end(),
                                                 [&](const std::string& s) { return s.find(part) != std::string::npos; }));
    }
};

inline const CDateTime kMarch1(2024, 3, 1, 0, 0, 0);
// Midnight at the start of the last day, so the seeded 23:59:59 of that day lies after this value.
inline const CDateTime kMarch31(2024, 3, 31, 0, 0, 0);

// The texts of a record as both dialects fill them, codes without their padding.
inline std::string DateText(const CDateTime& d) { return d.IsValid() ? d.Iso() : "-"; }

// Codes are trimmed, but descriptions and engineer names are taken as they are, so stray padding
// in those shows up as a difference. blyn and emer stand side by side: 1 and 0 give "10". An order
// with no start time has "-" in that place, and an empty engineer leaves nothing between its bars.
inline std::string OrderFields(const COrderRecord& o)
{
    const auto t = [](const std::string& s) { return Trim(s); };
    return t(o.orno) + "|" + t(o.ccfg) + "|" + std::to_string(o.osta) + "|" + t(o.emno) + "|" + DateText(o.pstm) + "|"
        + std::to_string(o.ityn) + "|" + std::to_string(o.blyn) + std::to_string(o.emer) + "|" + t(o.lcad) + "|"
        + t(o.nama) + "/" + t(o.namc) + "/" + t(o.hono) + "/" + t(o.name) + "/" + t(o.pstc) + "|" + o.cfgDescription
        + "|" + o.tecaName + "/" + o.tecbName + "/" + o.tecrName + "|" + o.objectEngineerName + "|"
        + o.preferredEngineer;
}

// The slashes stay when parts are missing: an empty address gives "////", and one with only a
// postcode "////2000 BB".
inline std::string AddressText(const CActivityAddress& a)
{
    return Trim(a.nama) + "/" + Trim(a.namc) + "/" + Trim(a.hono) + "/" + Trim(a.name) + "/" + Trim(a.pstc);
}

// names: the queue and single reads carry engineer names and descriptions; the objects rows do not.
inline std::string ActivityFields(const CActivityRecord& a, bool names, bool line)
{
    const auto t = [](const std::string& s) { return Trim(s); };
    std::string s = t(a.orno) + "/" + std::to_string(a.acln) + "|" + std::to_string(a.asta) + "|" + a.dsca + "|"
        + t(a.ccfg) + "/" + t(a.crob) + "/" + t(a.oseq) + "|" + DateText(a.pstm) + "|" + std::to_string(a.blyn)
        + std::to_string(a.emer) + "|" + t(a.lcad) + "|" + t(a.stna) + "|" + AddressText(a.objectAddress) + "|"
        + AddressText(a.cfgAddress) + "|" + AddressText(a.locationAddress) + "|" + t(a.nama) + "/" + t(a.namc) + "/"
        + t(a.hono) + "/" + t(a.name) + "/" + t(a.pstc);
    // One of the two endings is always added, so the expected texts of a test must be written for
    // the same value of names.
    if (names)
        s += "|" + a.tecaName + "/" + a.tecbName + "/" + a.tecrName + "|" + a.objectEngineerName + "|"
            + a.preferredEngineer + "|" + a.cfgDescription + "|" + a.objectDescription;
    else
        s += "|" + t(a.orderCcfg) + "|" + t(a.cdel);
    // The assignment part comes last, so the text before it is the same with or without a line.
    // Times that are not set appear as "-".
    if (line)
        s += "|" + std::to_string(a.asln) + "|" + t(a.emno) + "|" + DateText(a.asgPstm) + "|" + DateText(a.asgPftm)
            + "|" + DateText(a.jctm) + "|" + DateText(a.ltct);
    return s;
}

// Record appears in no parameter and cannot be deduced, so a call names List and Record and leaves
// F to the compiler. Rows are sorted unless the caller passes false, which a test needs when the
// order of the rows is itself being checked.
template <class List, class Record, class F>
std::vector<std::string> Fields(List& list, F field, bool sorted = true)
{
    std::vector<std::string> out;
    Record r;
    // Each row is turned into text before the next one is read into the same record. An empty list
    // fails at GetFirst and gives an empty result.
    for (bool ok = list.GetFirst(r); ok; ok = list.GetNext(r)) out.push_back(field(r));
    if (sorted) std::sort(out.begin(), out.end());
    return out;
}
