// The document's refresh from the ERP, with the ERP stand-in answering over
// a real socket and the rows written to the test database: what an answer
// writes, in the ERP's order, and that a failed or blank answer writes
// nothing at all.
#include "doc_data_fixture.h"

#include "erp/erp_session.h"
#include "records/convert.h"
#include "standins/erp/erp_model.h"
#include "support/record_builders.h"
#include "support/standin_process.h"

#include <cstdlib>

using testsupport::OrderRecord;

namespace {

using standin::CScriptStep;

const CDateTime kMarch5At8(2024, 3, 5, 8, 0, 0);
const CDateTime kMarch5At10(2024, 3, 5, 10, 0, 0);

// The separator follows the last entry too: "a" and "b" become a, \x01, b, \x01. An empty list
// gives an empty text.
std::string Joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const auto& e : entries) text += e + "\x01";
    return text;
}

std::string ActivityEntry(int acln, int asta, const CDateTime& pstm)
{
    CActivityRecord a;
    a.acln = acln;
    a.asta = asta;
    a.pstm = pstm;
    // The date value counts in days, so 1.0 / 24 adds one hour: a start at 08:00 finishes at
    // 09:00.
    a.pftm = CDateTime(pstm.Value() + 1.0 / 24, EDateStatus::Valid);
    a.estm = a.lftm = CDateTime::Invalid();
    return CErpModel::ActivityLine(a);
}

class DocRefresh : public DocDataFixture {
protected:
    testsupport::CStandinProcess standin{SKEDRA_ERP_STANDIN};
    // Starts empty after SetUp because the observer is installed last. A test that checks more
    // than one refresh clears it in between.
    std::vector<std::string> writes;  // every UPDATE, INSERT and DELETE sent

    void SetUp() override
    {
        ASSERT_TRUE(standin.Start()) << standin.Error();
        // Has to be in the environment before the link connects by class name. setenv copies the
        // text, so the temporary string may go at the end of the line.
        setenv("SKEDRA_CLASSES", standin.WriteClassRegistry({"Vorn.Application"}).c_str(), 1);
        auto link = CreateErpLink();
        ASSERT_EQ(link->Connect("Vorn.Application"), 0);
        link->SetVersion(CErpSession::VersionText(6));
        link->SetCompany(100);
        OpenDoc(std::move(link));
        // A fatal assertion inside a helper returns from that helper alone, so SetUp has to stop
        // here itself before it uses the document.
        if (HasFatalFailure()) return;
        // Status 5, a blank engineer and NULL times are the "untouched" state that later checks
        // rely on. There are two orders because the order test refreshes one with each of its two
        // methods.
        Exec({
            "INSERT INTO tssoc200 (orno, ccfg, osta, cwoc, csar, emno, ityn, blyn, emer, pstm, pftm) VALUES "
            "('SO1','CF1',5,'AMS','N1','',0,0,0,NULL,NULL), ('SO2','CF1',5,'AMS','N1','',0,0,0,NULL,NULL)",
            "INSERT INTO tssoc210 (orno, acln, dsca, asta, ccfg, crob, oseq, pstm, pftm) VALUES "
            "('SO1',10,'Inspect',5,'CF1','OB1','1',NULL,NULL), ('SO1',20,'Repair',5,'CF1','OB2','2',NULL,NULL), "
            "('SO1',30,'Test',5,'CF1','OB1','1',NULL,NULL)",
        });
        doc->m_data.SetStatementObserver([this](const std::string& sql) {
            // The three keywords are six letters long, so one cut serves them all. The comparison
            // is case-sensitive, and a shorter statement is simply taken whole.
            const std::string head = Trim(sql).substr(0, 6);
            if (head == "UPDATE" || head == "INSERT" || head == "DELETE") writes.push_back(Trim(sql));
        });
    }
    void TearDown() override
    {
        doc.reset();
        unsetenv("SKEDRA_CLASSES");
        standin.Stop();
        EXPECT_EQ(standin.SanitizerReports(), "");
    }

    // The next call of the function answers this text and return value.
    void Answer(const std::string& function, const std::string& output, const std::string& returnValue = "0")
    {
        CScriptStep step;
        step.key = function;
        step.values["out.2"] = output;
        step.values["return"] = returnValue;
        // A failed assertion here ends Answer but not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(standin.Control().Script(step)) << standin.Control().LastError();
    }

    // Opens a new connection for each query, so it sees what the document has committed and not
    // what it holds in memory. Trailing blanks are cut so that padded columns compare equal to
    // plain texts.
    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        auto rows = check.Query(sql);
        for (auto& row : rows)
            for (auto& field : row) field = TrimRight(field);
        return rows;
    }
};

TEST_F(DocRefresh, TheOrderRowTakesTheErpAnswerWithItsAuditRow)
{
    // No configuration: the answer starts with a blank field.
    COrderRecord erp;
    erp.ccfg = "";
    erp.osta = 10;
    erp.cwoc = "RTM";
    erp.csar = "S1";
    erp.emno = "E1";
    erp.pstm = kMarch5At8;
    erp.pftm = kMarch5At10;
    erp.estm = erp.lftm = erp.ract = erp.tstm = erp.astm = erp.aftm = CDateTime::Invalid();
    // One answer for each of the two refreshes below, which must leave the same result in their
    // rows.
    Answer("Get.Full.Order.Details", CErpModel::OrderDetailText(erp));
    Answer("Get.Full.Order.Details", CErpModel::OrderDetailText(erp));
    doc->UpdateOrderFromErp(OrderRecord("SO1"));
    doc->UpdateOrderFromErp2(OrderRecord("SO2"));

    const auto rows = Rows("SELECT orno, ccfg, osta, cwoc, csar, emno, pstm, pftm FROM tssoc200 ORDER BY orno");
    using R = std::vector<std::string>;
    // The seeded CF1 is overwritten with a blank, and the fields after it still land in their own
    // columns: a lost leading blank would shift 10 and RTM one place to the left.
    EXPECT_EQ(rows, (std::vector<R>{R{"SO1", "", "10", "RTM", "S1", "E1", "2024-03-05 08:00:00", "2024-03-05 10:00:00"},
                                    R{"SO2", "", "10", "RTM", "S1", "E1", "2024-03-05 08:00:00", "2024-03-05 10:00:00"}}));
    EXPECT_EQ(Rows("SELECT orno, action FROM tssoc200_audit ORDER BY orno"),
              (std::vector<R>{R{"SO1", "U"}, R{"SO2", "U"}}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DocRefresh, ThreeActivitiesAreWrittenInTheErpsOrderWithTheirAuditRows)
{
    // 30, 10, 20 is neither ascending nor descending, so sorting on the way to the database would
    // show.
    Answer("Get.All.Activities.Details",
           Joined({ActivityEntry(30, 10, kMarch5At10), ActivityEntry(10, 10, kMarch5At8),
                   ActivityEntry(20, 15, kMarch5At10)}));
    doc->UpdateActivitiesFromErp(OrderRecord("SO1"));

    std::vector<std::string> lines;
    for (const auto& sql : writes)
        if (sql.find("UPDATE tssoc210") != std::string::npos)
            lines.push_back(sql.substr(sql.find("tssoc210.acln = ")));
    // The cut runs from the key condition to the end of the statement, so this also expects that
    // condition to come last.
    EXPECT_EQ(lines, (std::vector<std::string>{"tssoc210.acln = 30", "tssoc210.acln = 10", "tssoc210.acln = 20"}));
    using R = std::vector<std::string>;
    EXPECT_EQ(Rows("SELECT acln, dsca, asta, pstm FROM tssoc210 ORDER BY acln"),
              (std::vector<R>{R{"10", "Inspect", "10", "2024-03-05 08:00:00"}, R{"20", "Repair", "15", "2024-03-05 10:00:00"},
                              R{"30", "Test", "10", "2024-03-05 10:00:00"}}));
    EXPECT_EQ(Rows("SELECT acln, action FROM tssoc210_audit WHERE orno = 'SO1' ORDER BY acln"),
              (std::vector<R>{R{"10", "U"}, R{"20", "U"}, R{"30", "U"}}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DocRefresh, AssignmentAndEngineerLinesFollowTheErp)
{
    CErpModelAssignment line;
    line.orno = "SO1";
    line.asln = 1;
    line.acln = 10;
    line.emno = "E1";
    line.pstm = kMarch5At8;
    line.pftm = kMarch5At10;
    CErpModelAssignment second = line;
    second.asln = 2;
    second.acln = 20;
    second.emno = "E2";
    Answer("Get.All.Assignments.Details", Joined({CErpModel::AssignmentLine(line), CErpModel::AssignmentLine(second)}));
    doc->UpdateAssignmentsFromErp(OrderRecord("SO1"));
    using R = std::vector<std::string>;
    // SetUp seeds no assignments, so these lines were added by the refresh.
    EXPECT_EQ(Rows("SELECT asln, acln, pstm FROM tssoc206 WHERE orno = 'SO1' ORDER BY asln"),
              (std::vector<R>{R{"1", "10", "2024-03-05 08:00:00"}, R{"2", "20", "2024-03-05 08:00:00"}}));

    CErpModelAssignment moved = second;
    moved.emno = "E3";
    Answer("get.all.engineer.details", Joined({CErpModel::EngineerLine(moved)}));
    doc->UpdateEngineerAssignmentsFromErp(OrderRecord("SO1"));
    EXPECT_EQ(Rows("SELECT asln, TRIM(emno) FROM tssoc206 WHERE orno = 'SO1' ORDER BY asln"),
              (std::vector<R>{R{"1", "E1"}, R{"2", "E3"}}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tssoc206_audit WHERE orno = 'SO1'"), (std::vector<R>{R{"2"}}));
}

// The ERP has accepted the change already: a read that did not count is
// asked once more before the part counts as unanswered.
TEST_F(DocRefresh, AReadThatFailsIsAskedOnceMore)
{
    const std::string activities = Joined({ActivityEntry(10, 15, kMarch5At10)});
    // The text is well formed and would be usable; the return value -1 alone makes the read fail.
    Answer("Get.All.Activities.Details", activities, "-1");
    Answer("Get.All.Activities.Details", activities);
    EXPECT_TRUE(doc->UpdateActivitiesFromErp(OrderRecord("SO1")));
    using R = std::vector<std::string>;
    EXPECT_EQ(Rows("SELECT asta FROM tssoc210 WHERE orno = 'SO1' AND acln = 10"), (std::vector<R>{R{"15"}}));

    writes.clear();
    // Each answer has its own status, so the row tells what was used: 20 would mean a failed
    // answer was written, 23 that a third read was made. It must stay at 15.
    Answer("Get.All.Activities.Details", activities, "-1");
    Answer("Get.All.Activities.Details", Joined({ActivityEntry(10, 20, kMarch5At10)}), "-1");
    Answer("Get.All.Activities.Details", Joined({ActivityEntry(10, 23, kMarch5At10)}));
    EXPECT_FALSE(doc->UpdateActivitiesFromErp(OrderRecord("SO1")));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(writes.empty()) << writes.front();
    EXPECT_EQ(Rows("SELECT asta FROM tssoc210 WHERE orno = 'SO1' AND acln = 10"), (std::vector<R>{R{"15"}}));
}

TEST_F(DocRefresh, AFailedOrBlankAnswerWritesNothing)
{
    // A complete, valid order text, so that the return value is the one reason to reject it. STALE
    // and 10 would be easy to spot in the row.
    const std::string fullOrder = [] {
        COrderRecord stale;
        stale.emno = "STALE";
        stale.osta = 10;
        return CErpModel::OrderDetailText(stale);
    }();
    const std::string activities = Joined({ActivityEntry(10, 20, kMarch5At8)});
    struct Case {
        const char* name;
        const char* function;
        std::string output;
        std::string returnValue;
        std::function<void(CSkedraDoc&)> refresh;
    };
    const auto order = [](CSkedraDoc& d) { d.UpdateOrderFromErp(OrderRecord("SO1")); };
    // Blank comes in several forms: nothing, blanks, and a separator between blanks. The
    // assignment text is split into pieces because a hex escape takes in the hex digits that
    // follow it, so "\x0210" would not be \x02 and then 10.
    const Case cases[] = {
        {"order, call failed", "Get.Full.Order.Details", fullOrder, "-1", order},
        {"order, blank answer", "Get.Full.Order.Details", "   ", "0", order},
        {"order, empty answer", "Get.Full.Order.Details", "", "0", order},
        {"activities, call failed", "Get.All.Activities.Details", activities, "-1",
         [](CSkedraDoc& d) { d.UpdateActivitiesFromErp(OrderRecord("SO1")); }},
        {"activities, blank answer", "Get.All.Activities.Details", " \x01 ", "0",
         [](CSkedraDoc& d) { d.UpdateActivitiesFromErp(OrderRecord("SO1")); }},
        {"assignments, call failed", "Get.All.Assignments.Details",
         "1\x02"
         "10\x02"
         "E1",
         "-1", [](CSkedraDoc& d) { d.UpdateAssignmentsFromErp(OrderRecord("SO1")); }},
        {"engineer lines, blank answer", "get.all.engineer.details", "  ", "0",
         [](CSkedraDoc& d) { d.UpdateEngineerAssignmentsFromErp(OrderRecord("SO1")); }},
    };
    for (const Case& c : cases) {
        Answer(c.function, c.output, c.returnValue);
        c.refresh(*doc);
        EXPECT_TRUE(writes.empty()) << c.name << ": " << (writes.empty() ? "" : writes.front());
        // Keeps a write from one case from being reported against the next.
        writes.clear();
    }
    // Nor when the ERP has gone.
    standin.Stop();
    doc->UpdateOrderFromErp(OrderRecord("SO1"));
    doc->UpdateActivitiesFromErp(OrderRecord("SO1"));
    EXPECT_TRUE(writes.empty());
    using R = std::vector<std::string>;
    // Read after all the cases, so it covers them together: the order still has its seeded blank
    // engineer and status 5.
    EXPECT_EQ(Rows("SELECT TRIM(emno), osta FROM tssoc200 WHERE orno = 'SO1'"), (std::vector<R>{R{"", "5"}}));
    EXPECT_TRUE(Rows("SELECT * FROM tssoc200_audit").empty());
    EXPECT_TRUE(Rows("SELECT * FROM tssoc210_audit").empty());
    EXPECT_TRUE(Rows("SELECT * FROM tssoc206_audit").empty());
}

} // namespace
