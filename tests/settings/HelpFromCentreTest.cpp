// The personal centre of "QuvTarsel" opens the help list and, for a head
// teacher, the service review by their rows' names: the real screens, each
// in a stack of its own, which load their lists.
#include "settings/help/FeedbackModuleData.h"
#include "settings/help/ProblemListViewController.h"
#include "settings/reviews/BusinessCheckViewController.h"
#include "study/CPModuleData.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Both tests sign in with this one role, so a change to its type or subRole bears on the help row
// and the review row alike.
const CentreRole kHelpCentreTeacher{.id = 5301, .type = 1, .subRole = 5, .name = "许青", .className = "三年级二班"};

class HelpFromCentre : public CentreTest {};

TEST_F(HelpFromCentre, OnlineServiceOpensTheHelpListWithItsQuestions) {
    runAs("QuvTarsel");
    signIn({kHelpCentreTeacher});
    json reply = envelope(1, "ok", FeedbackModuleData::kProblemListCmd);
    // The reply is registered before the row is tapped, because opening the screen is what sends
    // the request.
    reply["list"] = {{{"id", 1}, {"content", "怎样修改密码"}}, {{"id", 2}, {"content", "怎样请假"}}};
    backend.on(commandRoute(DataConfig::GET_FEEDBACK_MODULE(), FeedbackModuleData::kProblemListCmd),
               Reply{.body = reply.dump()});
    auto panel = mountPanel();
    ASSERT_TRUE(tapIn(*panel.centre->view(), "在线客服"));
    auto list = std::dynamic_pointer_cast<ProblemListViewController>(presentedBy(panel.drawer));
    ASSERT_TRUE(list);
    // The list arrives after the screen is presented. Two models mean that the reply above has
    // been read, and only then are the rows laid out and searched for their text.
    ASSERT_TRUE(WAIT_FOR(list->models().size() == 2));
    letTimePass();
    EXPECT_EQ(list->title(), ProblemListViewController::kTitle);
    layOut();
    EXPECT_TRUE(showsText("2、怎样请假"));
    panel.drawer->dismissViewController(false);
    letTimePass();
}

TEST_F(HelpFromCentre, ServiceReviewOpensTheReviewForAHeadTeacher) {
    runAs("QuvTarsel");
    signIn({kHelpCentreTeacher});
    json reply = envelope(1, "ok", CPModuleData::kServiceCheckCmd);
    // One item waiting and none passed give the two tab titles checked below their counts,
    // "待审核(1)" and "已审核(0)".
    reply["noPassItems"] = json::array({{{"id", 7}, {"userName", "孙悦"}}});
    reply["passedItems"] = json::array();
    backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kServiceCheckCmd), Reply{.body = reply.dump()});
    auto panel = mountPanel();
    ASSERT_TRUE(tapIn(*panel.centre->view(), "业务审核"));
    auto review = std::dynamic_pointer_cast<BusinessCheckViewController>(presentedBy(panel.drawer));
    ASSERT_TRUE(review);
    // The selector is null until the screen has built its pages, and the title check dereferences
    // it, so the test waits here first.
    ASSERT_TRUE(WAIT_FOR(review->pageSelectView() != nullptr));
    letTimePass();
    EXPECT_EQ(review->title(), BusinessCheckViewController::kTitle);
    EXPECT_EQ(review->pageSelectView()->titlesArray(), (std::vector<std::string>{"待审核(1)", "已审核(0)"}));
    // The screen is dismissed without animation and time is let pass, so that work left by the
    // dismissal runs while the panel still exists.
    panel.drawer->dismissViewController(false);
    letTimePass();
}

}  // namespace
