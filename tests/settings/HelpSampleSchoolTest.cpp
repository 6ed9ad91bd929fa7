// The sample school's help desk, served in-process as scripts/run serves it:
// the common questions and their search, a question's detail, the sample
// teacher's conversation and its answered questions, a new question that
// joins the conversation as waiting and a request for a person.
#include "session/QuvGlobal.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/SampleSchool.h"

using namespace quv;
using namespace quv::test;

namespace {

using HelpSampleList = std::vector<std::shared_ptr<ProblemModel>>;

class HelpSampleSchool : public SessionTest {
protected:
    HelpSampleList problems(void (FeedbackModuleData::*call)(const FeedbackModuleData::Params&, StartBlock,
                                                             FeedbackModuleData::Problems, FailureBlock),
                            const FeedbackModuleData::Params& params) {
        return receive<HelpSampleList>([&](auto& h) {
            (FeedbackModuleData::shareInstance().get()->*call)(params, h.start(), h.success(), h.failure());
        });
    }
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
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[1]->answerState(), ProblemModel::kAnsweredAutomatically);
    EXPECT_EQ(mine[2]->replyList.at(0)->demo, F::kWaitingReply);
    EXPECT_EQ(problems(&F::requestMyProblemWithParameters, FeedbackParams::answered(1, 20)).size(), 1u);

    const std::string sent = receive<std::string>([](auto& h) {
        F::shareInstance()->requestProblemWithParameters(FeedbackParams::text("能导出通讯录吗？"), h.start(),
                                                         h.success(), h.failure());
    });
    EXPECT_EQ(sent, "1");
    const std::string handed = receive<std::string>([&](auto& h) {
        F::shareInstance()->requestHelpWithParameters(FeedbackParams::question(*mine[1]->base_id), h.start(),
                                                      h.success(), h.failure());
    });
    EXPECT_EQ(handed, "1");
    mine = problems(&F::requestMyProblemWithParameters, FeedbackParams::paged(1, 20));
    ASSERT_EQ(mine.size(), 4u);
    EXPECT_EQ(mine[0]->content, "能导出通讯录吗？");
    EXPECT_EQ(mine[2]->answerState(), 0);
    EXPECT_TRUE(mine[2]->questionsList.empty());
}

}  // namespace
