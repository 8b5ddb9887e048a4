// Order Progress over the document: the time unit and the activity lines
// from the ERP stand-in and the test database, the figures and bars as the
// ERP gives them, and never the figures of an earlier question after a
// call that failed.
#include "app/dlg_host_progress.h"
#include "app/doc_data_fixture.h"
#include "erp/erp_session.h"
#include "platform/ui/scripted_user_interface.h"
#include "res/resource.h"
#include "support/standin_process.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using standin::CScriptStep;

// The larger figure fills its bar and the other gets its share of it: 1 against 3 gives 33 and
// 100. Two zeros leave both bars empty, as does a figure that is not a number. A negative figure
// gets an empty bar and a zero beside it a full one. The huge value checks that a tiny share comes
// out as 0.
TEST(OrderProgressBars, ScaleThePlannedAndTheActualAgainstEachOther)
{
    const double nan = std::nan("");
    const struct {
        double planned, actual;
        int plannedBar, actualBar;
    } cases[] = {
        {8, 2, 100, 25}, {2, 8, 25, 100},  {3, 3, 100, 100}, {0, 0, 0, 0},  {3, 0, 100, 0},
        {0, 5, 0, 100},  {1, 3, 33, 100},  {-2, 0, 0, 100},  {0, -2, 100, 0}, {nan, 1, 0, 0},
        {1e300, 1, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.planned) + " / " + std::to_string(c.actual));
        EXPECT_EQ(COrderProgressDlg::BarPercents(c.planned, c.actual), std::make_pair(c.plannedBar, c.actualBar));
    }
}

namespace {

class OrderProgress : public DocDataFixture {
protected:
    testsupport::CStandinProcess standin{SKEDRA_ERP_STANDIN};
    ui::CScriptedUserInterface script;

    void SetUp() override
    {
        res::RegisterStrings();
        ui::SetUserInterface(&script);
        ASSERT_TRUE(standin.Start()) << standin.Error();
        setenv("SKEDRA_CLASSES", standin.WriteClassRegistry({"Vorn.Application"}).c_str(), 1);
        auto link = CreateErpLink();
        ASSERT_EQ(link->Connect("Vorn.Application"), 0);
        link->SetVersion(CErpSession::VersionText(6));
        link->SetCompany(100);
        OpenDoc(std::move(link));
        // A fatal assertion inside OpenDoc leaves only that function, so the failure has to be
        // checked here before the database is used.
        if (HasFatalFailure()) return;
        Exec({"INSERT INTO tssoc210 (orno, acln, dsca, asta, ccfg, crob, oseq) VALUES "
              "('SO1',10,'Inspect',5,'CF1','OB1','1'), ('SO1',20,'Repair',5,'CF1','OB2','2'), "
              "('SO2',10,'Other order',5,'CF1','OB1','1')"});
        // The literal is split because a hex escape takes all the hex digits that follow, and the
        // 8 would become part of it. The labels show just the part before the separator. This
        // answer serves one call, which opening the dialog uses.
        Answer("get.parameter.data", {{"out.1", "hours\x01" "8"}});
    }
    void TearDown() override
    {
        doc.reset();
        unsetenv("SKEDRA_CLASSES");
        ui::SetUserInterface(nullptr);
        standin.Stop();
        EXPECT_EQ(standin.SanitizerReports(), "");
    }

    // Queues a reply for the named ERP function, good for the given number of calls; with a drop
    // set, the connection is cut instead. The assertion ends this helper only, so the calling test
    // carries on after a failure.
    void Answer(const std::string& function, std::map<std::string, std::string> values, int times = 1,
                CScriptStep::Drop drop = CScriptStep::NoDrop)
    {
        CScriptStep step;
        step.key = function;
        step.values = std::move(values);
        step.times = times;
        step.drop = drop;
        ASSERT_TRUE(standin.Control().Script(step)) << standin.Control().LastError();
    }
    // The planned figure travels in the third output argument and the actual one in the fourth; a
    // return of 0 marks success.
    void AnswerProgress(const std::string& planned, const std::string& actual)
    {
        Answer("get.activity.progress", {{"out.3", planned}, {"out.4", actual}, {"return", "0"}});
    }
    // The activity lines the ERP was asked about, from the call texts.
    std::vector<std::string> ProgressCalls()
    {
        std::vector<std::string> texts;
        // The call text is the second argument, hence the size check. Cutting at the first
        // parenthesis leaves the argument list, which tests compare from its start.
        for (const auto& call : standin.Control().Calls())
            if (call.args.size() > 1 && call.args[1].find(".get.activity.progress(") != std::string::npos)
                texts.push_back(call.args[1].substr(call.args[1].find('(')));
        return texts;
    }

    std::unique_ptr<COrderProgressDlg> Open(const char* orno)
    {
        // The host is kept in the fixture so that it outlives the returned dialog. A second Open
        // replaces it, so the earlier dialog must be gone by then.
        host = std::make_unique<COrderProgressHost>(*doc);
        auto dlg = std::make_unique<COrderProgressDlg>(*host);
        COrderRecord order;
        order.orno = orno;
        dlg->SetOrder(order);
        dlg->show();
        return dlg;
    }
    template <class T>
    static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Lets a test read a field without knowing whether it is a label or an edit box; a name that
    // is neither fails in Child.
    static std::string TextOf(QWidget& w, const char* name)
    {
        if (auto* label = w.findChild<QLabel*>(name)) return label->text().toStdString();
        return Child<QLineEdit>(w, name)->text().toStdString();
    }
    static std::vector<std::string> Items(QComboBox* box)
    {
        std::vector<std::string> items;
        for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
        return items;
    }
    // Groups both texts and both bars so they are compared in one step. The stream operator makes
    // a mismatch print readable values.
    struct Shown {
        std::string planned, actual;
        int plannedBar, actualBar;
        bool operator==(const Shown&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& s)
        {
            return out << "{" << s.planned << ", " << s.actual << ", " << s.plannedBar << ", " << s.actualBar << "}";
        }
    };
    static Shown Figures(QWidget& dlg)
    {
        return {TextOf(dlg, "planned"), TextOf(dlg, "actual"), Child<QProgressBar>(dlg, "plannedBar")->value(),
                Child<QProgressBar>(dlg, "actualBar")->value()};
    }

    std::unique_ptr<COrderProgressHost> host;
};

} // namespace

TEST_F(OrderProgress, OpensWithTheOrderItsActivitiesAndTheErpsTimeUnit)
{
    auto dlg = Open("SO1");
    EXPECT_EQ(TextOf(*dlg, "orderLabel"), "Service Order");
    EXPECT_EQ(TextOf(*dlg, "activityLabel"), "Activity");
    EXPECT_EQ(TextOf(*dlg, "order"), "SO1");
    EXPECT_EQ(TextOf(*dlg, "plannedLabel"), "Planned ( hours ) ");
    EXPECT_EQ(TextOf(*dlg, "actualLabel"), "Actual ( hours ) ");
    auto* activity = Child<QComboBox>(*dlg, "activity");
    // The blank first entry stands for the order as a whole and is the one selected on opening.
    EXPECT_EQ(Items(activity), (std::vector<std::string>{"", "10", "20"}));
    EXPECT_EQ(activity->currentIndex(), 0);
    EXPECT_TRUE(ProgressCalls().empty()) << "nothing is asked before Show Progress";
}

TEST_F(OrderProgress, ShowsTheErpsFiguresForTheChosenLine)
{
    const struct {
        int item;
        const char* planned;
        const char* actual;
        const char* call;
        Shown shown;
    } cases[] = {
        {2, "8", "2", "(100,\"SO1\",20,", {"8.00", "2.00", 100, 25}},
        {1, "1.5", "6", "(100,\"SO1\",10,", {"1.50", "6.00", 25, 100}},
        {0, "4.25", "4.25", "(100,\"SO1\",0,", {"4.25", "4.25", 100, 100}},
        {0, "0", "0", "(100,\"SO1\",0,", {"0.00", "0.00", 0, 0}},
    };
    auto dlg = Open("SO1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Queued inside the loop, since one answer serves one press.
        AnswerProgress(c.planned, c.actual);
        Child<QComboBox>(*dlg, "activity")->setCurrentIndex(c.item);
        Child<QPushButton>(*dlg, "showProgress")->click();
        EXPECT_EQ(Figures(*dlg), c.shown);
        ASSERT_FALSE(ProgressCalls().empty());
        EXPECT_EQ(ProgressCalls().back().rfind(c.call, 0), 0u) << ProgressCalls().back();
    }
    EXPECT_EQ(script.MessageIds(), std::vector<int>{});
}

TEST_F(OrderProgress, PressingTwiceGivesTheSameBars)
{
    auto dlg = Open("SO1");
    // Two answers, one for each press. Equal bars afterwards show that the second scaling starts
    // from the figures and not from what the bars held.
    AnswerProgress("8", "2");
    AnswerProgress("8", "2");
    Child<QPushButton>(*dlg, "showProgress")->click();
    const Shown first = Figures(*dlg);
    Child<QPushButton>(*dlg, "showProgress")->click();
    EXPECT_EQ(Figures(*dlg), first);
    EXPECT_EQ(first, (Shown{"8.00", "2.00", 100, 25}));
}

TEST_F(OrderProgress, AFailedCallNeverShowsTheFiguresOfAnEarlierOne)
{
    auto dlg = Open("SO1");
    // Three ways to fail. The error status reply also carries a planned value of 9, which must not
    // be displayed. The lost connection is scripted for two calls, so a second attempt during the
    // same press would be cut off as well.
    const struct {
        const char* name;
        std::function<void()> fail;
        size_t messages;  // the session's own lost-connection message
    } failures[] = {
        {"refused", [this] { Answer("get.activity.progress", {{"return", "-1"}}); }, 0},
        {"error status", [this] { Answer("get.activity.progress", {{"status", "-5"}, {"out.3", "9"}}); }, 0},
        {"connection lost",
         [this] { Answer("get.activity.progress", {}, 2, CScriptStep::DropBefore); }, 1},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // A successful call comes before each failure, so there are old figures on screen that
        // have to be cleared.
        AnswerProgress("8", "2");
        Child<QPushButton>(*dlg, "showProgress")->click();
        ASSERT_EQ(Figures(*dlg), (Shown{"8.00", "2.00", 100, 25}));
        // Messages pile up over the loop, so the count is taken as a difference.
        const size_t before = script.Messages().size();
        f.fail();
        Child<QPushButton>(*dlg, "showProgress")->click();
        EXPECT_EQ(Figures(*dlg), (Shown{"", "", 0, 0}));
        EXPECT_EQ(script.Messages().size() - before, f.messages);
    }
}

TEST_F(OrderProgress, AnOrderWithoutActivitiesIsAskedAsAWhole)
{
    auto dlg = Open("SO9");
    EXPECT_EQ(Items(Child<QComboBox>(*dlg, "activity")), std::vector<std::string>{""});
    AnswerProgress("3", "1");
    Child<QPushButton>(*dlg, "showProgress")->click();
    ASSERT_EQ(ProgressCalls().size(), 1u);
    EXPECT_EQ(ProgressCalls()[0].rfind("(100,\"SO9\",0,", 0), 0u) << ProgressCalls()[0];
    EXPECT_EQ(Figures(*dlg), (Shown{"3.00", "1.00", 100, 33}));
}

TEST_F(OrderProgress, WithoutTheErpsParameterDataTheUnitIsEmpty)
{
    // The hours answer queued by SetUp has to go before the dialog opens, because that is when the
    // unit is fetched. An empty unit leaves its two surrounding spaces in the label.
    standin.Control().ClearScript();
    Answer("get.parameter.data", {{"return", "-1"}, {"status", "-5"}});
    auto dlg = Open("SO1");
    EXPECT_EQ(TextOf(*dlg, "plannedLabel"), "Planned (  ) ");
    EXPECT_EQ(TextOf(*dlg, "actualLabel"), "Actual (  ) ");
}
