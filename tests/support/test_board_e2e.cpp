// The shared end-to-end fixture's own verbs, where a fault would let every
// test that leans on them pass without looking: the write mark and the
// reader of the ERP's calls.
#include "support/board_e2e.h"

#include "records/view_type.h"

namespace {

class BoardEndToEndVerbs : public testsupport::BoardEndToEnd {};

TEST_F(BoardEndToEndVerbs, TheWriteMarkSeesEveryWriteSinceItAndNamesIt)
{
    const SWriteMark mark = MarkWrites();
    EXPECT_TRUE(NothingWrittenSince(mark));
    EXPECT_EQ(WrittenSince(mark), 0);
    // Another connection's statements count as the program's own do.
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET stna = stna WHERE orno = 'XR1'"));
    ASSERT_TRUE(Exec("DELETE FROM tssoc206_audit WHERE orno = 'none'"));
    const ::testing::AssertionResult written = NothingWrittenSince(mark);
    EXPECT_FALSE(written);
    EXPECT_STREQ(written.message(), "written: UPDATE tssoc200, DELETE tssoc206_audit");
    EXPECT_EQ(WrittenSince(mark), 2);
    // A later mark starts afresh; a table outside the planning ones is no write.
    const SWriteMark later = MarkWrites();
    ASSERT_TRUE(Exec("UPDATE tsparameters SET backendversion = backendversion"));
    EXPECT_TRUE(NothingWrittenSince(later));
    EXPECT_EQ(WrittenSince(mark), 2);
}

TEST_F(BoardEndToEndVerbs, TheCallsComeInFullAndByFunction)
{
    Show(kOrdersByEngineer);
    ClearErpCalls();
    ScriptErp("show.order.details", {{"out.2", ""}});
    DoubleClick(FindBar("XR2"));
    const std::vector<std::string> all = ErpCalls(), library = ErpCalls("*");
    const std::vector<std::string> details = ErpCalls("show.order.details");
    ASSERT_EQ(details.size(), 1u) << ::testing::PrintToString(all);
    EXPECT_EQ(details[0].rfind("tsintdll", 0), 0u) << details[0];
    EXPECT_NE(details[0].find(".show.order.details(100,\"XR2"), std::string::npos) << details[0];
    EXPECT_EQ(testsupport::ErpFunction(details[0]), "show.order.details");
    EXPECT_TRUE(ErpCalls("show.order").empty()) << "a function is matched whole";
    // Every library call is in the full list, in order, among the other requests.
    std::vector<std::string> onlyLibrary;
    for (const std::string& call : all)
        if (!testsupport::ErpFunction(call).empty()) onlyLibrary.push_back(call);
    EXPECT_EQ(onlyLibrary, library);
    EXPECT_GE(all.size(), library.size());
    ClearErpCalls();
    EXPECT_TRUE(ErpCalls().empty());
}

} // namespace
