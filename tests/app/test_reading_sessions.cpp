// The reading sessions kept for the read-aheads, on the test database: the
// ones opened ahead and the ones given back serve the next takers, each a
// session of its own, with the document's command timeout and no observer
// of an earlier reader.
#include "app/reading_sessions.h"
#include "doc_data_fixture.h"

#include <set>

namespace {

class ReadingSessions : public DocDataFixture {
protected:
    void SetUp() override { OpenDoc(); }

    static std::string Backend(CDataAccess& session)
    {
        CDbError error;
        auto rs = session.Connection().Query("SELECT pg_backend_pid()", error);
        std::string pid;
        if (!rs || !rs->GetText(0, pid, error)) return "none: " + error.text;
        return pid;
    }
};

TEST_F(ReadingSessions, KeptSessionsServeTheNextReadersEachOnItsOwn)
{
    CReadingSessions sessions;
    sessions.OpenAhead(doc->m_data, 2);
    std::vector<std::unique_ptr<CDataAccess>> taken;
    std::set<std::string> backends{Backend(doc->m_data)};
    for (int i = 0; i < 3; ++i) {  // two opened ahead, one opened by its lease
        taken.push_back(sessions.Take(doc->m_data).Open());
        ASSERT_TRUE(taken.back());
        backends.insert(Backend(*taken.back()));
    }
    EXPECT_EQ(backends.size(), 4u);

    // Given back, with an observer and a lower limit than the document's
    // session has meanwhile: the next taker gets one of them, as it is now.
    bool observed = false;
    taken[0]->SetStatementObserver([&observed](const std::string&) { observed = true; });
    CDbError error;
    ASSERT_TRUE(doc->m_data.Connection().SetCommandTimeout(77, error)) << error.text;
    for (auto& session : taken) sessions.Give(std::move(session));
    sessions.Give(nullptr);
    std::set<std::string> again;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CDataAccess> session = sessions.Take(doc->m_data).Open();
        ASSERT_TRUE(session);
        again.insert(Backend(*session));
        EXPECT_EQ(session->CommandTimeout(), 77);
        CEngineerList engineers;
        session->LaodServiceEmployees(doc->m_settings, &engineers, CDateTime(), CDateTime());
        taken.push_back(std::move(session));
    }
    EXPECT_FALSE(observed);
    backends.erase(Backend(doc->m_data));
    EXPECT_EQ(again, backends);
    EXPECT_EQ(ErrLog(), "");
}

} // namespace
