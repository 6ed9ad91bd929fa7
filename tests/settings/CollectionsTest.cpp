// Collected circle posts: "我的收藏" in the edition that has it opens the
// menu and its one row the list of the sample school's collected posts;
// the list's pages (10041 in circle 5), its empty prompt, the removal by
// swipe (100411) failing and succeeding, one at a time, and a post opening
// its detail and coming back to a fresh page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "circles/HomeSchoolDynamicViewController.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "settings/account/MyCollectionViewController.h"
#include "settings/account/TopicCollectTableViewCell.h"
#include "settings/account/TopicCollectViewController.h"
#include "shell/PromptViews.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

const CentreRole kCollectingParent{.id = 6001, .type = 2, .name = "林海", .className = "三年级一班"};

// A collected post as the back end lists it.
json collectedPost(int64_t id, int64_t minutesAgo, int pictures = 0) {
    const int64_t now = platform::Date::now().millisSince1970();
    json images = json::array();
    for (int i = 0; i < pictures; ++i)
        images.push_back({{"thumb", "/p" + std::to_string(id) + ".png"}, {"original", ""}});
    return {{"id", id},
            {"userName", "作者" + std::to_string(id)},
            {"userThumb", ""},
            {"content", "收藏的动态" + std::to_string(id)},
            {"images", images},
            {"isFavorite", true},
            {"status", 1},
            {"dt", now - minutesAgo * 60000},
            {"lastUpdateTime", now - minutesAgo * 60000 + 5}};
}

}  // namespace

class Collections : public CentreTest {
protected:
    Route postsRoute() { return commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPostsCmd); }
    Route favouriteRoute() { return commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFavoriteCmd); }
    Reply page(const std::vector<json>& posts) {
        json body = envelope(1, "ok", JXQModuleData::kPostsCmd);
        body["items"] = posts;
        body["circleUsers"] = 0;
        return Reply{.body = body.dump()};
    }
    std::vector<json> pageBodies() { return bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPostsCmd); }
    std::vector<json> favouriteBodies() { return bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFavoriteCmd); }
    // The list pushed over the menu, as its row opens it; waits for the first page.
    void openList() {
        menu = std::make_shared<MyCollectionViewController>();
        stack = host(menu);
        letTimePass();
        ASSERT_TRUE(tapIn(*menu->view(), "话题收藏"));
        list = std::dynamic_pointer_cast<TopicCollectViewController>(stack->topViewController());
        ASSERT_TRUE(list);
        ASSERT_TRUE(WAIT_FOR(!pageBodies().empty() && progressOverlays(overlayIsShown, list->view().get()).empty()));
        letTimePass();
        layOut();
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& post : list->dataSource) ids.push_back(post->jxqId);
        return ids;
    }
    // A left swipe on the row, then its "删除".
    bool swipeDelete(long row) {
        layOut();
        auto cell = list->tableView()->cellForRowAtIndexPath({0, row});
        if (!cell) return false;
        if (!input.swipe(*cell, ui::SwipeLeft)) {
            ADD_FAILURE() << "swipe missed";
            return false;
        }
        letTimePass();
        auto button = list->tableView()->deleteButton();
        if (!button) {
            ADD_FAILURE() << "no delete button";
            return false;
        }
        EXPECT_EQ(button->currentTitle(), "删除");
        return tap(*button);
    }
    static bool promptShown(ui::View& view) {
        auto prompt = view.viewWithTag(TzUIViewHelper::kPromptViewTag);
        return prompt && !prompt->isHidden();
    }
    std::shared_ptr<MyCollectionViewController> menu;
    std::shared_ptr<TopicCollectViewController> list;
    std::shared_ptr<BaseNavigationViewController> stack;
};

TEST_F(Collections, TheCentresRowOpensTheSampleSchoolsCollectedPostsNewestFirst) {
    runAs("QuvOrvin");
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAs(2, &failure)) << failure;
    letTimePass();
    auto panel = mountPanel();
    ASSERT_TRUE(tapIn(*panel.centre->view(), "我的收藏"));
    letTimePass();
    menu = std::dynamic_pointer_cast<MyCollectionViewController>(presentedBy(panel.drawer));
    ASSERT_TRUE(menu) << "presented in a stack of its own";
    EXPECT_EQ(menu->title(), "我的收藏");
    EXPECT_EQ(menu->dataSource, (std::vector<std::string>{"话题收藏"}));
    ASSERT_TRUE(tapIn(*menu->view(), "话题收藏"));
    list = std::dynamic_pointer_cast<TopicCollectViewController>(menu->navigationController()->topViewController());
    ASSERT_TRUE(list) << "pushed by name";
    ASSERT_TRUE(WAIT_FOR(!list->dataSource.empty()));
    EXPECT_EQ(list->title(), "话题收藏");
    // The parent's collected posts across circles, newest first.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"975001", "970001", "970002", "970009"}));
    const json sent = pageBodies().back();
    for (const char* key :
         {"size", "type", "circleId", "topicCircleId", "classId", "topicId", "page", "dt", "pullType"})
        EXPECT_TRUE(sent.contains(key)) << key;
    EXPECT_EQ(sent["circleId"], 5);
    EXPECT_EQ(sent["size"], 10);
    EXPECT_EQ(sent["type"], 0);
    EXPECT_EQ(sent["classId"], 0) << "the collection is of no class";
    EXPECT_EQ(sent["pullType"], 1);
    // A post without pictures shows no thumbnail.
    layOut();
    for (long row = 0; row < 4; ++row) {
        auto cell =
            std::dynamic_pointer_cast<TopicCollectTableViewCell>(list->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->thumbView()->isHidden(), list->dataSource[static_cast<size_t>(row)]->images.empty());
        EXPECT_EQ(cell->frame().height(), 60);
        if (!cell->thumbView()->isHidden()) {
            EXPECT_LE(cell->contentLabel()->frame().maxX(), cell->thumbView()->frame().x())
                << "no text under the picture";
        }
    }
    EXPECT_TRUE(list->dataSource[2]->images.empty()) << "970002 has no pictures";

    // Removing one at the sample school: it is gone on the next load too.
    ASSERT_TRUE(swipeDelete(0));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("取消收藏成功")));
    EXPECT_EQ(favouriteBodies().back()["isFavorite"], 0);
    EXPECT_EQ(favouriteBodies().back()["id"], "975001");
    list->loadTopicData();
    ASSERT_TRUE(WAIT_FOR(pageBodies().size() >= 2 && list->dataSource.size() == 3));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"970001", "970002", "970009"}));
}

TEST_F(Collections, AFailedRemovalPutsThePostBackAndOnlyOneRemovalIsOutAtATime) {
    signIn({kCollectingParent});
    backend.on(postsRoute(), page({collectedPost(1, 1, 1), collectedPost(2, 2), collectedPost(3, 3, 2)}));
    openList();
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"1", "2", "3"}));

    // The first removal is held: the row goes at once and a second delete is ignored.
    backend.onSequence(favouriteRoute(), {Reply{.body = envelope(0, "收藏服务忙", JXQModuleData::kFavoriteCmd).dump()},
                                          Reply{.body = envelope(1, "ok", JXQModuleData::kFavoriteCmd).dump()}});
    {
        auto held = backend.hold(favouriteRoute());
        ASSERT_TRUE(swipeDelete(1));
        EXPECT_EQ(shownIds(), (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
        EXPECT_TRUE(textsHold(progressOverlayTexts(overlayIsShown), "取消收藏..."));
        // The overlay hides itself after 1.5 s while the request is still out.
        letTimePass(1600);
        EXPECT_TRUE(progressOverlayTexts(overlayIsShown).empty());
        ASSERT_TRUE(swipeDelete(0));
        EXPECT_EQ(shownIds(), (std::vector<std::string>{"1", "3"})) << "ignored while one is out";
        held.release();
        ASSERT_TRUE(WAIT_FOR(!list->deleteIndexPath));
    }
    // It failed: back at its former row, the server's text shown.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(overlaysShow("收藏服务忙"));
    ASSERT_EQ(favouriteBodies().size(), 1u);
    EXPECT_EQ(favouriteBodies()[0]["id"], "2");
    EXPECT_EQ(favouriteBodies()[0]["circleId"], 5);
    EXPECT_EQ(favouriteBodies()[0]["isFavorite"], 0);
    clearOverlays();

    // The next removal goes through.
    ASSERT_TRUE(swipeDelete(2));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("取消收藏成功")));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(favouriteBodies().back()["id"], "3");
}

TEST_F(Collections, AnEmptyCollectionSaysSoUntilALaterLoadFindsPostsAndPagesGoOnFromTheLastPost) {
    signIn({kCollectingParent});
    std::vector<json> first;
    for (int i = 0; i < 10; ++i) first.push_back(collectedPost(100 + i, 10 + i));
    backend.onSequence(postsRoute(), {page({}), page(first), page({collectedPost(200, 50)}), page({})});
    openList();
    EXPECT_TRUE(list->tableView()->isHidden());
    EXPECT_TRUE(promptShown(*list->view()));
    EXPECT_TRUE(showsText("您还没有收藏过话题哦~"));

    // The screen appears again (back from another screen): posts now.
    stack->pushViewController(std::make_shared<BaseViewController>(), false);
    letTimePass();
    stack->popViewController(false);
    ASSERT_TRUE(WAIT_FOR(list->dataSource.size() == 10));
    letTimePass();
    EXPECT_FALSE(list->tableView()->isHidden());
    EXPECT_FALSE(promptShown(*list->view()));

    // Pull up: the page after the last post shown, appended.
    list->beginFooterRefesh();
    ASSERT_TRUE(WAIT_FOR(list->dataSource.size() == 11));
    const json older = pageBodies().back();
    EXPECT_EQ(older["pullType"], 2);
    EXPECT_EQ(older["dt"], first.back()["dt"]);
    EXPECT_EQ(older["lastUpdateTime"], first.back()["lastUpdateTime"]);
    // An empty older page appends nothing.
    list->beginFooterRefesh();
    ASSERT_TRUE(WAIT_FOR(pageBodies().size() == 4));
    letTimePass(2000);
    EXPECT_EQ(list->dataSource.size(), 11u);
}

TEST_F(Collections, APostOpensItsDetailAndComingBackReloadsTheNewestPage) {
    signIn({kCollectingParent});
    backend.onSequence(postsRoute(), {page({collectedPost(1, 1), collectedPost(2, 2)}), page({collectedPost(2, 2)})});
    openList();
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"1", "2"}));
    auto cell = list->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    letTimePass();
    auto detail = std::dynamic_pointer_cast<HomeSchoolDynamicViewController>(stack->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->itemInfo);
    EXPECT_EQ(detail->itemInfo->jxqId, "1");
    EXPECT_EQ(detail->circleType, 5);
    EXPECT_EQ(detail->topicType, 0u);
    EXPECT_EQ(detail->jxqType, 1);
    // Its favourite was removed there: back on the list it is gone.
    stack->popViewController(false);
    ASSERT_TRUE(WAIT_FOR(list->dataSource.size() == 1));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"2"}));
}
