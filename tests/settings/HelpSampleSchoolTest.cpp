// The sample school's help desk, served in-process as scripts/run serves it:
// the common questions and their search, a question's detail, the sample
// teacher's conversation and its answered questions, a new question that
// joins the conversation as waiting and a request for a person.
#include <set>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "desk/DCollectionView.h"
#include "desk/MainIndexModuleData.h"
#include "login/LoginTexts.h"
#include "platform/foundation/Bundle.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/SampleSchool.h"

using namespace quv;
using namespace quv::test;

namespace {

using HelpSampleList = std::vector<std::shared_ptr<ProblemModel>>;

// Turns the callback requests into plain calls that return their result, so that a test can read
// as one conversation with the help desk. The requests go to the shared data object and are
// answered by the sample school the test has served, for the account it has signed in.
class HelpSampleSchool : public SessionTest {
protected:
    // The three list commands share one signature, so a pointer to the method selects which of
    // them is sent. receive() supplies the callbacks and hands back what the success callback was
    // given.
    HelpSampleList problems(void (FeedbackModuleData::*call)(const FeedbackModuleData::Params&, StartBlock,
                                                             FeedbackModuleData::Problems, FailureBlock),
                            const FeedbackModuleData::Params& params) {
        return receive<HelpSampleList>([&](auto& h) {
            (FeedbackModuleData::shareInstance().get()->*call)(params, h.start(), h.success(), h.failure());
        });
    }
    // A question without content becomes an empty string instead of being dropped, so size and
    // order still match the list.
    static std::vector<std::string> contents(const HelpSampleList& list) {
        std::vector<std::string> out;
        for (const auto& item : list) out.push_back(item->content.value_or(""));
        return out;
    }
};

TEST_F(HelpSampleSchool, TheTeachersHelpDeskAnswersTheFiveCommands) {
    auto school = serveSampleSchool();
    ASSERT_TRUE(school);
    ASSERT_TRUE(signInSampleAccount(1));
    using F = FeedbackModuleData;

    auto common = problems(&F::requestProblemListDataWithParameters, FeedbackParams::paged(1, 20));
    // The count also guards the access to common[0] further down.
    ASSERT_GE(common.size(), 5u);
    auto searched = FeedbackParams::paged(1, 200);
    searched->content = "请假";
    EXPECT_EQ(contents(problems(&F::requestProblemListDataWithParameters, searched)),
              std::vector<std::string>{"怎样给孩子请假？"});
    auto detail = problems(&F::requestProblemDetailWithParameters, FeedbackParams::question(*common[0]->base_id));
    ASSERT_EQ(detail.size(), 1u);
    ASSERT_FALSE(detail[0]->replyList.empty());
    EXPECT_FALSE(detail[0]->replyList[0]->demo.value_or("").empty());

    auto mine = problems(&F::requestMyProblemWithParameters, FeedbackParams::paged(1, 20));
    // The order matters from here on: the second question was answered automatically and the third
    // is still waiting, so its reply is the client's waiting text.
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[1]->answerState(), ProblemModel::kAnsweredAutomatically);
    EXPECT_EQ(mine[2]->replyList.at(0)->demo, F::kWaitingReply);
    // The filter for answered questions leaves one of the three.
    EXPECT_EQ(problems(&F::requestMyProblemWithParameters, FeedbackParams::answered(1, 20)).size(), 1u);

    const std::string sent = receive<std::string>([](auto& h) {
        F::shareInstance()->requestProblemWithParameters(FeedbackParams::text("能导出通讯录吗？"), h.start(),
                                                         h.success(), h.failure());
    });
    EXPECT_EQ(sent, "1");
    // The request for a person names the automatically answered question, mine[1], by its id.
    const std::string handed = receive<std::string>([&](auto& h) {
        F::shareInstance()->requestHelpWithParameters(FeedbackParams::question(*mine[1]->base_id), h.start(),
                                                      h.success(), h.failure());
    });
    EXPECT_EQ(handed, "1");
    // The list is read again, since mine still holds the old state. The new question comes first
    // and moves the others down by one, so the former mine[1] is now mine[2]. Asking for a person
    // has set it back to state 0 and removed its suggested questions.
    mine = problems(&F::requestMyProblemWithParameters, FeedbackParams::paged(1, 20));
    ASSERT_EQ(mine.size(), 4u);
    EXPECT_EQ(mine[0]->content, "能导出通讯录吗？");
    EXPECT_EQ(mine[2]->answerState(), 0);
    EXPECT_TRUE(mine[2]->questionsList.empty());
}

}  // namespace

// Every answer of the help desk names (in “”) only what the client of the
// running edition shows the role: a row of the personal centre, a tile of
// the desk or of its pool, or the login's link; none points at a tile the
// edition does not have.
TEST_F(HelpSampleSchool, EveryAnswerNamesOnlyWhatItsEditionShowsTheRole) {
    using F = FeedbackModuleData;
    // Each edition is tried with both role types, because the menu and the tiles offered depend on
    // them. The trace names the pair, as one answer text may be right for one and wrong for
    // another.
    for (const auto& edition : knownEditions()) {
        for (int32_t roleType : {1, 2}) {
            SCOPED_TRACE(edition + " " + std::to_string(roleType));
            // The edition is set before the school is served and the account signs in, so both
            // take place under the edition being checked.
            platform::Bundle::main().overrideInfo("CFBundleName", edition);
            ASSERT_TRUE(serveSampleSchool());
            ASSERT_TRUE(signInSampleAccount(roleType));
            std::set<std::string> shown = {LoginTexts::text("findBackPasswordText", "找回密码")};
            for (const auto& row : MainIndexModuleData::getLeftMenuDataList()) shown.insert(row.title);
            for (const auto& list : {MainIndexModuleData::tl_loadCurrentRoleDeskFunctionList(),
                                     MainIndexModuleData::tl_loadMoreFunctionList()}) {
                // Entries of another class have no tile title to offer and are passed over.
                for (const auto& entry : list)
                    if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(entry))
                        shown.insert(tile->titleName.value_or(""));
            }
            // Answers are gathered from the common questions and from the person's own, with all
            // replies of each question, not just the first.
            std::vector<std::string> answers;
            for (const auto& list : {problems(&F::requestProblemListDataWithParameters, FeedbackParams::paged(1, 200)),
                                     problems(&F::requestMyProblemWithParameters, FeedbackParams::paged(1, 200))}) {
                for (const auto& problem : list)
                    for (const auto& reply : problem->replyList) answers.push_back(reply->demo.value_or(""));
            }
            // Without a minimum the loop below would pass on an empty help desk and prove nothing.
            ASSERT_GE(answers.size(), 5u);
            for (const auto& answer : answers) {
                // Positions count bytes, and the opening quote takes three in UTF-8. For “设置” at
                // position 0 the name starts at 3, the closing quote stands at 9, and substr(3, 6)
                // gives 设置. The search goes on behind the opening quote, so an answer may name
                // several things.
                for (size_t open = answer.find("“"); open != std::string::npos; open = answer.find("“", open + 1)) {
                    const size_t from = open + std::string("“").size();
                    const std::string name = answer.substr(from, answer.find("”", from) - from);
                    EXPECT_TRUE(shown.count(name)) << "“" << name << "” in " << answer;
                }
            }
        }
    }
}
