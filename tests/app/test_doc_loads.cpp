// The document's loads against the test database: each view type fills its
// own lists and no other, the periods they load, and the board lists the
// engineer rows gather in ascending planned start without repeats.
#include "doc_data_fixture.h"

#include "records/convert.h"
#include "support/test_time.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace {

class DocLoads : public DocDataFixture {
protected:
    std::vector<std::string> sent;

    void SetUp() override
    {
        OpenDoc();
        if (HasFatalFailure()) return;
        Exec({
            "INSERT INTO tsmdm140 (emno, dsca) VALUES ('E1','Anna'), ('E2','Bram'), ('E3','Chloe')",
            "INSERT INTO tscfg220 (ccfg, dsca, cwoc, csar) VALUES ('CF1','Config one','AMS','N1'), "
            "('CF2','Config two','AMS','N1')",
            "INSERT INTO tscfg200 (ccfg, crob, oseq, dsca) VALUES ('CF1','OB1','1','Pump'), ('CF1','OB2','2','Fan')",
            "INSERT INTO tssoc200 (orno, ccfg, osta, cwoc, csar, emno, ityn, blyn, emer, pstm, pftm) VALUES "
            "('Q1','CF1',5,'AMS','N1','',0,0,0,NULL,NULL), "
            "('Q2','CF1',5,'AMS','N1','',0,0,0,'2024-03-12 08:00','2024-03-12 09:00'), "
            "('P1','CF1',10,'AMS','N1','E1',0,0,0,'2024-03-05 08:00','2024-03-05 09:00'), "
            "('P2','CF1',10,'AMS','N1','E1',0,0,0,'2024-03-07 08:00','2024-03-07 09:00'), "
            "('P3','CF1',10,'AMS','N1','E2',0,0,0,'2024-03-06 08:00','2024-03-06 09:00'), "
            "('P4','CF2',10,'AMS','N1','E2',0,0,0,'2024-03-07 08:00','2024-03-07 09:00'), "
            "('P5','CF2',10,'AMS','N1','E2',0,0,0,'2024-03-20 08:00','2024-03-20 09:00'), "
            "('P6','CF2',10,'AMS','N1','E3',0,0,0,'2024-03-25 08:00','2024-03-25 09:00'), "
            "('P7','CF2',10,'AMS','N1','E3',0,0,0,'2024-03-28 08:00','2024-03-28 09:00'), "
            "('P8','CF2',10,'AMS','N1','E3',0,0,0,'2024-04-15 08:00','2024-04-15 09:00')",
            "INSERT INTO tssoc210 (orno, acln, dsca, asta, ccfg, crob, oseq, pstm, pftm) VALUES "
            "('Q1',10,'Look',5,'CF1','OB1','1',NULL,NULL), "
            "('P1',10,'Inspect',10,'CF1','OB1','1','2024-03-05 08:00','2024-03-05 09:00'), "
            "('P1',20,'Repair',10,'CF1','OB2','2','2024-03-05 10:00','2024-03-05 11:00'), "
            "('P3',10,'Check',10,'CF1','OB2','2','2024-03-06 08:00','2024-03-06 09:00')",
            "INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES "
            "('P1',1,10,'E1','2024-03-05 08:00','2024-03-05 09:00'), "
            "('P1',2,20,'E2','2024-03-05 10:00','2024-03-05 11:00'), "
            "('P1',3,20,'E1','2024-03-05 10:00','2024-03-05 11:00'), "
            "('P3',1,10,'E2','2024-03-06 08:00','2024-03-06 09:00')",
            "INSERT INTO tsspc200 (ccfg, crac, aseq, dsca, crob, oseq, stat, orno, psct, pfct) VALUES "
            "('CF1','PLAN',1,'Yearly','OB1','1',5,'','2024-03-08 08:00','2024-03-08 10:00')",
            "INSERT INTO Filters (seco, tviw, fltr) VALUES ('PLAN','1','Orders only'), ('PLAN','2','Activities only')",
        });
        CUserSettings& s = doc->m_settings;
        s.seco = "PLAN";
        s.scse = s.sase = s.skse = s.avse = "";
        s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
        s.pbet = CDateTime(2024, 3, 31, 0, 0, 0);
        s.vfro = s.vplo = 1;
        s.vrlo = s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
        doc->m_currentConfiguration.ccfg = "CF1";
        doc->m_bReloadEngineers = 1;
        doc->m_data.SetStatementObserver([this](const std::string& sql) { sent.push_back(sql); });
    }

    static std::string Orno(const COrderRecord& o) { return Trim(o.orno); }
    static std::string Line(const CActivityRecord& a)
    {
        return Trim(a.orno) + "/" + std::to_string(a.acln) + "/" + std::to_string(a.asln);
    }

    // Every view list of the document holds one stray record.
    void Dirty()
    {
        CEngineerRecord engineer;
        engineer.emno = "STRAY";
        doc->m_engineers.AddTail(engineer);
        doc->m_configurations.AddTail(CConfigurationRecord());
        doc->m_objects.AddTail(CObjectRecord());
        COrderRecord order;
        order.orno = "STRAY";
        doc->m_boardOrders.AddTail(order);
        doc->m_queueOrders.AddTail(order);
        CActivityRecord activity;
        activity.orno = "STRAY";
        doc->m_activities.AddTail(activity);
        doc->m_queueActivities.AddTail(activity);
        doc->m_boardActivities.AddTail(activity);
        doc->m_assignments.AddTail(CAssignmentRecord());
        doc->m_plannedActivities.AddTail(CPlannedActivityRecord());
    }

    // The view lists that hold something, by name.
    std::vector<std::string> Filled() const
    {
        std::vector<std::string> names;
        const auto add = [&](const char* name, size_t count) {
            if (count) names.push_back(name);
        };
        add("engineers", doc->m_engineers.GetCount());
        add("configurations", doc->m_configurations.GetCount());
        add("objects", doc->m_objects.GetCount());
        add("boardOrders", doc->m_boardOrders.GetCount());
        add("queueOrders", doc->m_queueOrders.GetCount());
        add("activities", doc->m_activities.GetCount());
        add("queueActivities", doc->m_queueActivities.GetCount());
        add("boardActivities", doc->m_boardActivities.GetCount());
        add("assignments", doc->m_assignments.GetCount());
        add("plannedActivities", doc->m_plannedActivities.GetCount());
        return names;
    }
};

TEST_F(DocLoads, EachViewLoadFillsExactlyItsLists)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* view;
        std::function<void(CSkedraDoc&)> load;
        V filled;
        const char* filter;  // the filter kind's one filter, or none
    };
    const Case cases[] = {
        {"0 Orders by Engineer", [](CSkedraDoc& d) { d.LoadOrdersByEngineer(); }, V{"engineers", "queueOrders"},
         "Orders only"},
        {"1 Orders by Configuration", [](CSkedraDoc& d) { d.LoadOrdersByConfiguration(); },
         V{"configurations", "boardOrders"}, "Orders only"},
        {"2 Activities by Engineer", [](CSkedraDoc& d) { d.LoadActivitiesByEngineer(); },
         V{"engineers", "queueActivities"}, "Activities only"},
        {"3 Activities by Objects", [](CSkedraDoc& d) { d.LoadActivitiesByObjects(); },
         V{"configurations", "objects", "boardActivities"}, "Activities only"},
        {"4 Planned Activities by Configuration", [](CSkedraDoc& d) { d.LoadPlannedActivitiesByConfiguration(); },
         V{"configurations", "plannedActivities"}, nullptr},
        {"5 Planned Activities by Objects", [](CSkedraDoc& d) { d.LoadPlannedActivitiesByObjects(); },
         V{"configurations", "objects", "plannedActivities"}, nullptr},
    };
    for (const Case& c : cases) {
        Dirty();
        doc->m_filters.RemoveAll();
        c.load(*doc);
        // Views 3 and 5 keep the configurations as they were (here the stray one).
        EXPECT_EQ(Filled(), c.filled) << c.view;
        CFilterItem filter;
        if (c.filter) {
            ASSERT_TRUE(doc->m_filters.GetFirst(filter)) << c.view;
            EXPECT_EQ(TrimRight(filter.name), c.filter) << c.view;
            EXPECT_EQ(doc->m_filters.GetCount(), 1u) << c.view;
        } else {
            EXPECT_TRUE(doc->m_filters.IsEmpty()) << c.view;
        }
    }
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DocLoads, WhatEachViewLoadReads)
{
    doc->LoadOrdersByEngineer();
    EXPECT_EQ(Keys(doc->m_engineers, [](const CEngineerRecord& e) { return Trim(e.emno); }),
              (std::vector<std::string>{"E1", "E2", "E3"}));
    EXPECT_EQ(Keys(doc->m_queueOrders, Orno), (std::vector<std::string>{"Q2", "Q1"}));

    doc->LoadOrdersByConfiguration();
    EXPECT_EQ(Keys(doc->m_boardOrders, Orno), (std::vector<std::string>{"P1", "P3", "P2", "Q2", "P4", "P5", "P6", "P7"}));
    EXPECT_EQ(Keys(doc->m_configurations, [](const CConfigurationRecord& c) { return Trim(c.ccfg); }),
              (std::vector<std::string>{"CF1", "CF2"}));

    doc->LoadActivitiesByEngineer();
    EXPECT_EQ(Keys(doc->m_queueActivities, Line), std::vector<std::string>{"Q1/10/0"});

    doc->LoadActivitiesByObjects();
    EXPECT_EQ(Keys(doc->m_objects, [](const CObjectRecord& o) { return Trim(o.crob); }),
              (std::vector<std::string>{"OB1", "OB2"}));
    EXPECT_EQ(doc->m_boardActivities.GetCount(), 3u);

    doc->LoadPlannedActivitiesByObjects();
    EXPECT_EQ(doc->m_plannedActivities.GetCount(), 1u);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DocLoads, BoardOrdersGatherEveryRowInAscendingStartWithoutRepeats)
{
    doc->LoadOrdersByEngineer();
    std::map<std::string, std::vector<std::string>> rows;
    for (const CEngineerRecord& engineer : doc->m_engineers) {
        COrderList own;
        doc->LoadAssignedOrders(engineer, &own);
        rows[Trim(engineer.emno)] = Keys(own, Orno);
    }
    EXPECT_EQ(rows["E1"], (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(rows["E2"], (std::vector<std::string>{"P3", "P4", "P5"}));
    // E3's orders start after all others: appended in their own order.
    EXPECT_EQ(rows["E3"], (std::vector<std::string>{"P6", "P7"}));
    // P4 starts with P2 and comes after it, the one already there.
    EXPECT_EQ(Keys(doc->m_boardOrders, Orno), (std::vector<std::string>{"P1", "P3", "P2", "P4", "P5", "P6", "P7"}));

    // A new view load starts the board list afresh.
    doc->LoadOrdersByEngineer();
    EXPECT_TRUE(doc->m_boardOrders.IsEmpty());
}

TEST_F(DocLoads, AnOrderOfTwoRowsIsOnTheBoardListOnce)
{
    doc->LoadOrdersByEngineer();
    CEngineerRecord bram, anna;
    bram.emno = "E2";
    anna.emno = "E1";
    COrderList own;
    doc->LoadAssignedOrders(bram, &own);
    // P3 now also stands in Anna's row when hers is filled.
    Exec({"UPDATE tssoc200 SET emno = 'E1' WHERE orno = 'P3'"});
    doc->LoadAssignedOrders(anna, &own);
    EXPECT_EQ(Keys(own, Orno), (std::vector<std::string>{"P1", "P3", "P2"}));
    EXPECT_EQ(Keys(doc->m_boardOrders, Orno), (std::vector<std::string>{"P1", "P3", "P4", "P2", "P5"}));
}

// The engineer rows' lists are read ahead from the view load on: the fill,
// asking engineer after engineer, gets what a direct read gives, and the
// statements are told in the order the fill asks, each engineer read once. Once the
// document has written, or a row is asked out of turn, the reads are direct.
TEST_F(DocLoads, ReadAheadServesTheFillAsADirectReadWould)
{
    // The engineers the assigned-orders statements name, in the order told:
    // one engineer's, or a group's read ahead in one statement.
    const auto assigned = [&] {
        std::vector<std::string> emnos;
        for (const auto& sql : sent) {
            if (sql.find("tssoc200.tvdu") == std::string::npos) continue;
            if (const size_t one = sql.find("tssoc200.emno = "); one != std::string::npos)
                emnos.push_back(sql.substr(one + 16, 5));
            if (size_t at = sql.find("tssoc200.emno IN ("); at != std::string::npos)
                for (at += 18; sql[at] != ')'; at += sql[at + 5] == ',' ? 6 : 5) emnos.push_back(sql.substr(at, 5));
        }
        return emnos;
    };
    CEngineerRecord anna, bram, chloe;
    anna.emno = "E1";
    bram.emno = "E2";
    chloe.emno = "E3";
    COrderList own;

    doc->LoadOrdersByEngineer();
    sent.clear();
    for (const CEngineerRecord* e : {&anna, &bram, &chloe}) doc->LoadAssignedOrders(*e, &own);
    EXPECT_EQ(Keys(own, Orno), (std::vector<std::string>{"P6", "P7"}));
    EXPECT_EQ(assigned(), (std::vector<std::string>{"N'E1'", "N'E2'", "N'E3'"}));
    EXPECT_EQ(Keys(doc->m_boardOrders, Orno), (std::vector<std::string>{"P1", "P3", "P2", "P4", "P5", "P6", "P7"}));

    // The document's own write, after someone else's change: read afresh.
    doc->LoadOrdersByEngineer();
    Exec({"UPDATE tssoc200 SET emno = 'E2' WHERE orno = 'P6'"});
    COrderRecord p1;
    p1.orno = "P1";
    ASSERT_TRUE(doc->m_data.UpdateInterrupt(p1, 0));
    doc->LoadAssignedOrders(anna, &own);
    doc->LoadAssignedOrders(bram, &own);
    EXPECT_EQ(Keys(own, Orno), (std::vector<std::string>{"P3", "P4", "P5", "P6"}));

    // Out of turn: read directly, and so on to the end of the fill.
    doc->LoadOrdersByEngineer();
    sent.clear();
    doc->LoadAssignedOrders(chloe, &own);
    doc->LoadAssignedOrders(bram, &own);
    EXPECT_EQ(Keys(own, Orno), (std::vector<std::string>{"P3", "P4", "P5", "P6"}));
    EXPECT_EQ(assigned(), (std::vector<std::string>{"N'E3'", "N'E2'"}));
    EXPECT_EQ(ErrLog(), "");
}

// The main window's view loads read the queue's list on a session of its
// own while the board fills. Taken, it is what the direct read gives, and
// the statements told are the direct load's; a write of the document's own
// after the read is seen, and a new load leaves nothing stale behind.
TEST_F(DocLoads, QueueReadAheadIsTakenAsTheDirectReadWould)
{
    using V = std::vector<std::string>;
    using EQ = CSkedraDoc::EQueueRead;
    const auto sorted = [](V v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    doc->LoadOrdersByEngineer();
    const V direct = sent;
    sent.clear();
    doc->LoadOrdersByEngineer(EQ::kAhead);
    EXPECT_TRUE(doc->m_queueOrders.IsEmpty());
    doc->TakeQueueReadAhead();
    EXPECT_EQ(Keys(doc->m_queueOrders, Orno), (V{"Q2", "Q1"}));
    EXPECT_EQ(sorted(sent), sorted(direct));

    doc->LoadActivitiesByEngineer(kActivitiesByEngineer, COrderRecord(), EQ::kAhead);
    EXPECT_TRUE(doc->m_queueActivities.IsEmpty());
    doc->TakeQueueReadAhead();
    EXPECT_EQ(Keys(doc->m_queueActivities, Line), V{"Q1/10/0"});

    // Once the sessions reading ahead are connected and idle again (so the
    // queue's has most likely read), another planner takes Q2 and this
    // document writes: the take reads afresh.
    doc->LoadOrdersByEngineer(EQ::kAhead);
    testsupport::COdbcTestConnection check(db.ConnectionString());
    const std::string settled = std::string("SELECT CASE WHEN count(*) FILTER (WHERE state = 'idle') >= 4 AND "
                                            "count(*) FILTER (WHERE state <> 'idle') = 0 THEN 1 ELSE 0 END") +
                                testsupport::kClientSessions + " AND pid <> pg_backend_pid()";
    for (const auto until = testsupport::Deadline(std::chrono::seconds(5));
         check.Scalar(settled) != "1" && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Exec({"DELETE FROM tssoc200 WHERE orno = 'Q2'"});
    COrderRecord p1;
    p1.orno = "P1";
    ASSERT_TRUE(doc->m_data.UpdateInterrupt(p1, 0));
    doc->TakeQueueReadAhead();
    EXPECT_EQ(Keys(doc->m_queueOrders, Orno), V{"Q1"});

    // A load over a pending one, and a take with none pending.
    doc->LoadOrdersByEngineer(EQ::kAhead);
    doc->LoadOrdersByEngineer(EQ::kAhead);
    doc->TakeQueueReadAhead();
    doc->TakeQueueReadAhead();
    EXPECT_EQ(Keys(doc->m_queueOrders, Orno), V{"Q1"});
    // Every load read ahead on the same three sessions besides the document's.
    doc->ClearViewData();
    EXPECT_EQ(
        check.Scalar(std::string("SELECT count(*)") + testsupport::kClientSessions + " AND pid <> pg_backend_pid()"),
        "4");
    EXPECT_EQ(ErrLog(), "");
}

// The views read in one statement take their board list on a reading
// session; when none will open (the server refuses new sessions, the
// document's own stays), the document's session reads the same rows, and
// the statements are told alike.
TEST_F(DocLoads, TheOneStatementViewsReadOnTheDocumentsSessionWhenNoOtherOpens)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* view;
        std::function<void(CSkedraDoc&)> load;
        std::function<V(const CSkedraDoc&)> read;
    };
    const auto planned = [](const CSkedraDoc& d) {
        return Keys(d.m_plannedActivities, [](const CPlannedActivityRecord& p) { return Trim(p.crac); });
    };
    const Case cases[] = {
        {"Orders by Configuration", [](CSkedraDoc& d) { d.LoadOrdersByConfiguration(); },
         [](const CSkedraDoc& d) { return Keys(d.m_boardOrders, Orno); }},
        {"Activities by Objects", [](CSkedraDoc& d) { d.LoadActivitiesByObjects(); },
         [](const CSkedraDoc& d) { return Keys(d.m_boardActivities, Line); }},
        {"Planned Activities by Configuration", [](CSkedraDoc& d) { d.LoadPlannedActivitiesByConfiguration(); },
         planned},
        {"Planned Activities by Objects", [](CSkedraDoc& d) { d.LoadPlannedActivitiesByObjects(); }, planned},
    };
    std::string error;
    ASSERT_TRUE(db.AllowConnections(false, error)) << error;
    std::vector<std::pair<V, V>> refused;  // rows and statements
    for (const Case& c : cases) {
        sent.clear();
        c.load(*doc);
        refused.emplace_back(c.read(*doc), sent);
        EXPECT_FALSE(refused.back().first.empty()) << c.view;
    }
    ASSERT_TRUE(db.AllowConnections(true, error)) << error;
    for (size_t i = 0; i < std::size(cases); ++i) {
        sent.clear();
        cases[i].load(*doc);
        EXPECT_EQ(cases[i].read(*doc), refused[i].first) << cases[i].view;
        EXPECT_EQ(sent, refused[i].second) << cases[i].view;
    }
    EXPECT_NE(ErrLog().find("not currently accepting connections"), std::string::npos) << ErrLog();
}

TEST_F(DocLoads, BoardActivitiesGatherAssignmentLinesInAscendingStart)
{
    doc->LoadActivitiesByEngineer();
    std::map<std::string, std::vector<std::string>> rows;
    for (const CEngineerRecord& engineer : doc->m_engineers) {
        CActivityList own;
        doc->LoadAssignedActivities(engineer, &own);
        rows[Trim(engineer.emno)] = Keys(own, Line);
    }
    EXPECT_EQ(rows["E1"], (std::vector<std::string>{"P1/10/1", "P1/20/3"}));
    EXPECT_EQ(rows["E2"], (std::vector<std::string>{"P1/20/2", "P3/10/1"}));
    // Two lines of one activity are two entries; a line is never listed twice.
    EXPECT_EQ(Keys(doc->m_boardActivities, Line),
              (std::vector<std::string>{"P1/10/1", "P1/20/3", "P1/20/2", "P3/10/1"}));
    CActivityList again;
    doc->LoadAssignedActivities(doc->m_engineers.GetAt(doc->m_engineers.GetHeadPosition()), &again);
    EXPECT_EQ(doc->m_boardActivities.GetCount(), 4u);
}

TEST_F(DocLoads, ALoadedPeriodServesTheBoardAndLeavesTheQueueEmpty)
{
    doc->m_bPeriodOverride = 1;
    doc->m_loadedPeriodStart = CDateTime(2024, 4, 1, 0, 0, 0);
    doc->m_loadedPeriodEnd = CDateTime(2024, 4, 30, 0, 0, 0);
    for (int view : {0, 2}) {
        view == 0 ? doc->LoadOrdersByEngineer() : doc->LoadActivitiesByEngineer();
        EXPECT_TRUE(doc->m_queueOrders.IsEmpty()) << view;
        EXPECT_TRUE(doc->m_queueActivities.IsEmpty()) << view;
        EXPECT_EQ(doc->m_engineers.GetCount(), 3u) << view;
    }
    doc->LoadOrdersByEngineer();
    CEngineerRecord chloe;
    chloe.emno = "E3";
    COrderList own;
    doc->LoadAssignedOrders(chloe, &own);
    EXPECT_EQ(Keys(own, Orno), std::vector<std::string>{"P8"});
    EXPECT_EQ(Keys(doc->m_boardOrders, Orno), std::vector<std::string>{"P8"});

    doc->LoadOrdersByConfiguration();
    EXPECT_EQ(Keys(doc->m_boardOrders, Orno), std::vector<std::string>{"P8"});
}

TEST_F(DocLoads, EngineerRowsAreKeptOrReloadedAndTheLoadedPeriodServesOnce)
{
    // Not reloaded: the rows of the previous load stay and no query is made.
    doc->m_bReloadEngineers = 0;
    CEngineerRecord kept;
    kept.emno = "KEPT";
    doc->m_engineers.AddTail(kept);
    sent.clear();
    doc->LoadOrdersByEngineer();
    EXPECT_EQ(Keys(doc->m_engineers, [](const CEngineerRecord& e) { return e.emno; }), std::vector<std::string>{"KEPT"});
    for (const auto& sql : sent) EXPECT_EQ(sql.find("SELECT tsmdm140.*"), std::string::npos) << sql;

    // Reloaded, the first time over the loaded period only (an availability
    // selection puts the period into the engineer query).
    doc->m_settings.avse = "^W";
    doc->m_bReloadEngineers = 1;
    doc->m_bUseLoadedPeriod = 1;
    doc->m_loadedPeriodStart = CDateTime(2031, 1, 6, 0, 0, 0);
    doc->m_loadedPeriodEnd = CDateTime(2031, 1, 12, 0, 0, 0);
    const auto engineerStatement = [&] {
        for (const auto& sql : sent)
            if (sql.find("SELECT tsmdm140.*") != std::string::npos) return sql;
        return std::string();
    };
    for (int load = 0; load < 2; ++load) {
        sent.clear();
        load == 0 ? doc->LoadActivitiesByEngineer() : doc->LoadOrdersByEngineer();
        EXPECT_NE(engineerStatement().find(load == 0 ? "2031" : "2024"), std::string::npos) << engineerStatement();
        EXPECT_EQ(engineerStatement().find("2031") != std::string::npos, load == 0) << engineerStatement();
        EXPECT_EQ(doc->m_bUseLoadedPeriod, 0);
    }
    EXPECT_EQ(doc->m_bReloadEngineers, 1);
}

} // namespace
