// The campus news on the event layer and the virtual clock: the list's
// pages, the count texts, the news page and the comment list over it, the
// composer's weighted count and its one comment at a time, the count raised
// once in all three screens, and the gift centre's cards and pages.
#include <nlohmann/json.hpp>

#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "input/ChatToolHelperView.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "public-accounts/GiftCenterListViewController.h"
#include "public-accounts/NewsCommentTableViewCell.h"
#include "public-accounts/NewsCommentViewController.h"
#include "public-accounts/NewsSendNewCommentViewController.h"
#include "public-accounts/NewsTableViewCell.h"
#include "public-accounts/NewsViewController.h"
#include "public-accounts/NewsWebViewController.h"
#include "tests/public-accounts/PublicAccountsFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// The helpers work on the list kept in `news`, so openNews() has to run before listed() or card()
// is used.
class CampusNews : public PublicAccountsTest {
protected:
    // Serves `count` news items, newest first, a minute apart, paged as the server does.
    void serveNews(int count, const std::vector<int64_t>& comments = {}) {
        // Item i has the id 5000 + i and is i + 1 minutes old, so row and id can be worked out
        // from each other: row 0 is 5000, the newest. Items past the end of `comments` get a count
        // of 0.
        const int64_t now = platform::Clock::nowMillis();
        // Shared with the handler, which is called for requests long after this method has
        // returned.
        auto items = std::make_shared<std::vector<json>>();
        for (int i = 0; i < count; ++i) {
            const int64_t n = i < static_cast<int>(comments.size()) ? comments[static_cast<size_t>(i)] : 0;
            items->push_back({{"id", 5000 + i},
                              {"title", "新闻" + std::to_string(i)},
                              {"summary", "摘要"},
                              {"image", ""},
                              {"dt", now - (i + 1) * 60000},
                              {"comments", n},
                              {"url", backend.baseUrl() + "/sample-pages/learning.html"}});
        }
        backend.onRequest(commandRoute(home(), MainIndexModuleData::kCampusNewsCmd), [items](const RecordedRequest& r) {
            const json body = r.json ? *r.json : json::object();
            const int64_t before = body.value("dt", int64_t{0});
            const size_t size = static_cast<size_t>(body.value("pageSize", int64_t{10}));
            json page = json::array();
            for (const auto& item : *items) {
                // Pull type 2 asks for older items, and the date is an exclusive bound. A page
                // that ended with item 9 sends that item's date, and the next one starts at item
                // 10 without repeating it. Other pull types ignore the date and start from the
                // newest.
                if (body.value("pullType", 1) == 2 && item["dt"].get<int64_t>() >= before) continue;
                if (page.size() < size) page.push_back(item);
            }
            json reply = envelope(1, "ok", MainIndexModuleData::kCampusNewsCmd);
            reply["items"] = page;
            return Reply{.body = reply.dump()};
        });
    }
    std::shared_ptr<NewsViewController> openNews() {
        // Replaces the list of an earlier call, and host() puts the new one on the window, which
        // is what starts its first request.
        news = std::make_shared<NewsViewController>();
        nav = host(news);
        return news;
    }
    bool listed(size_t n) { return WAIT_FOR(news->msgArray().size() == n); }
    std::shared_ptr<NewsTableViewCell> card(long row) {
        // Laid out first so that the cells match the current scroll position. The cast gives null
        // when there is no news cell for the row, and callers use the result without asking, so
        // they bring the row on screen beforehand.
        news->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<NewsTableViewCell>(
            news->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // Holds the requests since the start in the order they came, so an index stands for a step of
    // the test: 0 is the opening, 1 the first pull-up.
    std::vector<json> newsAsked() { return bodiesFor(home(), MainIndexModuleData::kCampusNewsCmd); }

    std::shared_ptr<NewsViewController> news;
};

// 23 items make pages of 10, 10 and 3, so the list grows to 10, 20 and 23, and only the pull-up
// after that finds nothing more.
TEST_F(CampusNews, PagesTenAtATimeWithPullDownAndPullUp) {
    // A stored news message gives the unread count something to stand on; once the list has
    // opened, the count for this kind of message must be 0.
    auto row = std::make_shared<MessageTableRow>();
    row->msgId = "n1";
    row->chatId = "12";
    row->sendType = sendType::kCampusNews;
    row->dt = platform::Date::now();
    ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(*row));
    ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({row}, true));
    serveNews(23);

    openNews();
    ASSERT_TRUE(listed(10));
    EXPECT_EQ(news->title(), "Corvale新闻");
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kCampusNews, -1, std::nullopt), 0);
    news->beginFooterRefesh();
    ASSERT_TRUE(listed(20));
    news->beginFooterRefesh();
    ASSERT_TRUE(listed(23));
    // At the end: nothing changes, and the next pull-up asks from the same date.
    news->beginFooterRefesh();
    // The size of the list no longer changes here, so the number of requests is the only sign that
    // a pull-up has gone out. Waiting for the fourth keeps the next pull-up from starting while
    // this one is still on its way.
    ASSERT_TRUE(WAIT_FOR(newsAsked().size() == 4));
    news->beginFooterRefesh();
    ASSERT_TRUE(WAIT_FOR(newsAsked().size() == 5));
    drain();
    EXPECT_EQ(news->msgArray().size(), 23u);
    auto asked = newsAsked();
    EXPECT_EQ(asked[0].value("pullType", 0), 1);
    EXPECT_EQ(asked[0].value("pageSize", 0), 10);
    // The default of -1 tells a request without a date from one that really sends 0.
    EXPECT_EQ(asked[0].value("dt", int64_t{-1}), 0);
    EXPECT_EQ(asked[1].value("pullType", 0), 2);
    // Row 9 is the last of the first page, so its date is the bound for the second.
    EXPECT_EQ(asked[1].value("dt", int64_t{0}), news->msgArray()[9]->dt->millisSince1970());
    // The two defaults differ on purpose: if both requests lacked the date, 0 and 1 would not
    // compare equal.
    EXPECT_EQ(asked[3].value("dt", int64_t{0}), asked[4].value("dt", int64_t{1}));
    // A pull-down asks for as many as are shown, from the newest.
    news->beginHeaderAction();
    ASSERT_TRUE(WAIT_FOR(newsAsked().size() == 6));
    // With 23 rows shown, a page of the usual 10 would shorten the list on a refresh; asking for
    // 23 keeps its length.
    EXPECT_EQ(newsAsked().back().value("pageSize", 0), 23);
    EXPECT_EQ(newsAsked().back().value("pullType", 0), 1);
    drain();
    EXPECT_EQ(news->msgArray().size(), 23u);
    EXPECT_EQ(news->msgArray().front()->newsId, 5000);
    EXPECT_DOUBLE_EQ(news->heightForRowAtIndexPath(*news->tableView, ui::IndexPath::forRow(0, 0)), 308);
}

TEST_F(CampusNews, AnEmptyListSaysSo) {
    serveNews(0);
    openNews();
    EXPECT_TRUE(WAIT_FOR(showsText(NewsViewController::kEmptyText)));
}

TEST_F(CampusNews, CountsShowAsShortNumbers) {
    // The cases sit at the steps of the format: 999 is still written out, 1000 changes to
    // thousands with one decimal, 12345 is 1.2 ten-thousands, and from a million on the text stays
    // at "100万+" as far as shown here.
    const struct {
        int64_t count;
        const char* shown;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.0+千"}, {12345, "1.2+万"}, {1000000, "100万+"}};
    std::vector<int64_t> counts;
    for (const auto& c : cases) counts.push_back(c.count);
    serveNews(static_cast<int>(counts.size()), counts);
    openNews();
    ASSERT_TRUE(listed(counts.size()));
    for (size_t i = 0; i < counts.size(); ++i) {
        SCOPED_TRACE(cases[i].count);
        // Not all the cards fit on the screen at once, so each is scrolled to the top before its
        // cell is asked for.
        news->tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(i), 0),
                                                ui::TableViewScrollPosition::Top, false);
        EXPECT_EQ(card(static_cast<long>(i))->btnComment->currentTitle(), cases[i].shown);
    }
    news->tableView->setContentOffset({0, 0});
    letTimePass();
    keepScreenshot("campus-news-card");
}

// Uses the sample school's own answers and not serveNews(), because the comment list and the
// sending of a comment have to fit the same item.
TEST_F(CampusNews, ACommentRaisesTheCountOnceInTheListThePageAndTheCommentList) {
    // The sample school's first item has two comments on the server.
    openNews();
    ASSERT_TRUE(listed(3));
    // The same model object is in the list and, as checked below, in the page. A count raised on
    // it is therefore seen by both, and raising it once per screen would give more than 3.
    auto item = news->msgArray()[0];
    ASSERT_EQ(item->comments, 2);
    drain();
    ASSERT_TRUE(tap(*card(0)->chackBtn));
    ASSERT_TRUE(WAIT_FOR(topAs<NewsWebViewController>() != nullptr));
    letTimePass();
    // A plain pointer, good for as long as the page stays on the stack. The comment list and the
    // composer open above it, so it is still there at the end of the test.
    auto* page = topAs<NewsWebViewController>();
    EXPECT_EQ(page->newsModel, item);
    EXPECT_EQ(page->chataToolHelperView->sendBtn()->currentTitle(), "2");
    keepScreenshot("campus-news-page");

    // The count button opens the comment list, which asks the server (nothing stored).
    ASSERT_TRUE(tap(*page->chataToolHelperView->sendBtn()));
    ASSERT_TRUE(WAIT_FOR(topAs<NewsCommentViewController>() != nullptr));
    auto* comments = topAs<NewsCommentViewController>();
    ASSERT_TRUE(WAIT_FOR(comments->dataSource().size() == 2));
    drain();
    keepScreenshot("campus-news-comments");

    ASSERT_TRUE(tap(*comments->chataToolHelperView->placeHolderTextView()));
    ASSERT_TRUE(WAIT_FOR(topAs<NewsSendNewCommentViewController>() != nullptr));
    letTimePass();
    auto* composer = topAs<NewsSendNewCommentViewController>();
    ASSERT_TRUE(tap(*composer->contentTextView));
    ASSERT_TRUE(input.type("写得好"));
    // Two quick taps while the first comment is out send one.
    auto held = backend.hold(commandRoute(home(), MainIndexModuleData::kSubmitNewsCommentCmd));
    ASSERT_TRUE(tap(*composer->sendButton));
    // The loading overlay hides itself after 2.5 s while the comment is still out.
    letTimePass(3000);
    ASSERT_TRUE(tap(*composer->sendButton));
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(home(), MainIndexModuleData::kSubmitNewsCommentCmd).empty()));
    held.release();
    // The answer closes the composer and brings the comment list back without a tap.
    ASSERT_TRUE(WAIT_FOR(topAs<NewsCommentViewController>() != nullptr));
    drain();
    auto sent = bodiesFor(home(), MainIndexModuleData::kSubmitNewsCommentCmd);
    // Counted only after everything has settled, since a second comment might arrive later than
    // the first.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("comment", std::string()), "写得好");
    EXPECT_EQ(sent[0].value("id", int64_t{0}), item->newsId);

    // From 2 to 3 in the model, on the button of the page and in the caption of the list, without
    // either screen having been opened again.
    EXPECT_EQ(item->comments, 3);
    EXPECT_EQ(page->chataToolHelperView->sendBtn()->currentTitle(), "3");
    ASSERT_EQ(comments->dataSource().size(), 3u);
    EXPECT_EQ(comments->dataSource().front()->comment, "写得好");
    // The new comment is put at the front by the app itself and has no id from the server yet,
    // hence 0.
    EXPECT_EQ(comments->dataSource().front()->commentId, 0);
    EXPECT_EQ(comments->commentLabel()->text(), "评论(3)");
    // The user's own comment (the local one) is 20 points taller than the same text from someone
    // else, and a one-line comment still gets 50.
    CampusNewsCmtModel own = *comments->dataSource().front();
    own.comment = std::string(300, 'x');
    CampusNewsCmtModel other = own;
    other.userId += 1;
    EXPECT_DOUBLE_EQ(
        NewsCommentTableViewCell::heightWithJXQComment(own) - NewsCommentTableViewCell::heightWithJXQComment(other),
        20);
    other.comment = "好";
    EXPECT_DOUBLE_EQ(NewsCommentTableViewCell::heightWithJXQComment(other), 50);

    // "原文" returns to the page instead of opening a second one.
    ASSERT_TRUE(tap(*comments->chataToolHelperView->sendBtn()));
    letTimePass();
    // Two screens are left, the news list and the page. A second page opened on top would make the
    // stack longer and be a different object.
    EXPECT_EQ(top(), page);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// The prompt of the news page opens the composer ready to write: what is
// typed next goes into its text view, with no second tap.
TEST_F(CampusNews, TheComposerTakesTypingAsSoonAsItOpens) {
    openNews();
    ASSERT_TRUE(listed(3));
    drain();
    ASSERT_TRUE(tap(*card(0)->chackBtn));
    ASSERT_TRUE(WAIT_FOR(topAs<NewsWebViewController>() != nullptr));
    letTimePass();
    ASSERT_TRUE(tap(*topAs<NewsWebViewController>()->chataToolHelperView->placeHolderTextView()));
    ASSERT_TRUE(WAIT_FOR(topAs<NewsSendNewCommentViewController>() != nullptr));
    letTimePass();
    auto* composer = topAs<NewsSendNewCommentViewController>();
    EXPECT_TRUE(composer->contentTextView->isFirstResponder());
    ASSERT_TRUE(input.type("写得好"));
    EXPECT_EQ(composer->contentTextView->text(), "写得好");
    EXPECT_EQ(composer->textLabel->text(), "3/250");
}

// A full-width character counts 1 and a half-width one 0.5, and the sum is rounded up: 249
// full-width ones and an "a" make 249.5 and show as 250, a single "a" shows as 1. The prompt comes
// as soon as the counter reaches 250, even when nothing has to be cut; of 300 characters the first
// 250 stay.
TEST_F(CampusNews, TheComposerCountsHalfWidthCharactersAsHalves) {
    // Appends whole strings because "好" takes several bytes in UTF-8, which the repeating
    // constructor of std::string cannot do with its single char.
    auto repeat = [](const std::string& unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += unit;
        return text;
    };
    const struct {
        const char* name;
        std::string typed;
        const char* counter;
        bool alert;
        std::string kept;
    } cases[] = {
        {.name = "249 full-width",
         .typed = repeat("好", 249),
         .counter = "249/250",
         .alert = false,
         .kept = repeat("好", 249)},
        {.name = "249.5 rounds up",
         .typed = repeat("好", 249) + "a",
         .counter = "250/250",
         .alert = true,
         .kept = repeat("好", 249) + "a"},
        {.name = "250 full-width",
         .typed = repeat("好", 250),
         .counter = "250/250",
         .alert = true,
         .kept = repeat("好", 250)},
        {.name = "300 pasted",
         .typed = repeat("好", 300),
         .counter = "250/250",
         .alert = true,
         .kept = repeat("好", 250)},
        {.name = "one half-width", .typed = "a", .counter = "1/250", .alert = false, .kept = "a"},
    };
    // "发表" sends nothing while the prompt shows or only blanks were typed.
    {
        auto composer = std::make_shared<NewsSendNewCommentViewController>();
        nav = host(composer);
        // The first tap finds the untouched composer, the second finds three blanks; in neither
        // case may the prompt or the blanks go out as a comment.
        ASSERT_TRUE(tap(*composer->sendButton));
        ASSERT_TRUE(tap(*composer->contentTextView));
        ASSERT_TRUE(input.type("   "));
        ASSERT_TRUE(tap(*composer->sendButton));
        letTimePass();
        EXPECT_TRUE(bodiesFor(home(), MainIndexModuleData::kSubmitNewsCommentCmd).empty());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new composer for each case, so that no text or count is left over from the one before.
        auto composer = std::make_shared<NewsSendNewCommentViewController>();
        nav = host(composer);
        ASSERT_TRUE(tap(*composer->contentTextView));
        ASSERT_TRUE(input.type(c.typed));
        letTimePass(600);
        const auto alerts = ui::AlertView::visibleAlerts();
        EXPECT_EQ(!alerts.empty(), c.alert);
        if (c.alert) {
            ASSERT_FALSE(alerts.empty());
            EXPECT_EQ(alerts.back()->message(), "输入字数不能超过250个字");
            // The prompt has to be closed here, because visibleAlerts() would otherwise still find
            // it in the last case, which expects none.
            answerAlert("确定");
        }
        EXPECT_EQ(composer->textLabel->text(), c.counter);
        EXPECT_EQ(composer->contentTextView->text(), c.kept);
        // Leaving the text view and coming back keeps the text.
        composer->contentTextView->resignFirstResponder();
        ASSERT_TRUE(tap(*composer->contentTextView));
        EXPECT_EQ(composer->contentTextView->text(), c.kept);
    }
}

TEST_F(CampusNews, TheGiftCentreListsPacksAndOpensThemWithTheIdentityOnlyWhenTrusted) {
    const int64_t now = platform::Clock::nowMillis();
    // Both addresses have the same path and the same placeholder, so a different result when they
    // are opened can only come from where they point.
    const std::string trusted = backend.baseUrl() + "/gift?{token}";
    const std::string elsewhere = quv::test::refusingAddress("/gift?{token}");
    reply(home(), MainIndexModuleData::kCampusGiftsCmd,
          {{"items",
            {{{"id", 1}, {"dt", now}, {"title", "新礼包"}, {"image", ""}, {"url", trusted}, {"status", 1}},
             {{"id", 2},
              {"dt", now - 400LL * 24 * 3600 * 1000},
              {"title", "旧礼包"},
              {"image", ""},
              {"url", elsewhere},
              {"status", 2}}}}});
    auto message = std::make_shared<MessageInfo>();
    // The message is handed over before the screen is hosted, so it is in place when the first
    // request is made.
    message->msgId = "g1";
    message->chatId = "790";
    auto gifts = std::make_shared<GiftCenterListViewController>();
    gifts->setGiftMessageInfo(message);
    nav = host(gifts);
    ASSERT_TRUE(WAIT_FOR(gifts->modelArray().size() == 2));
    drain();
    EXPECT_EQ(gifts->title(), "礼品中心");
    // Each gift is a section of its own with a single row, so the section is the index of the
    // gift.
    auto cellAt = [&](long section) {
        gifts->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<GiftCenterListCell>(
            gifts->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
    };
    EXPECT_EQ(cellAt(0)->button->currentTitle(), GiftCenterListCell::kNewTitle);
    // The button's width goes with its title: 135 for the new pack and 150 for the opened one.
    EXPECT_DOUBLE_EQ(cellAt(0)->button->frame().width(), 135);
    EXPECT_EQ(cellAt(1)->button->currentTitle(), GiftCenterListCell::kOpenedTitle);
    EXPECT_DOUBLE_EQ(cellAt(1)->button->frame().width(), 150);
    auto asked = bodiesFor(home(), MainIndexModuleData::kCampusGiftsCmd);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].value("pageSize", 0), 10);

    const struct {
        long section;
        bool identity;
    } opens[] = {{0, true}, {1, false}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.section);
        ASSERT_TRUE(tap(*cellAt(o.section)));
        ASSERT_TRUE(WAIT_FOR(topAs<BaseWebViewController>() != nullptr));
        const std::string url = topAs<BaseWebViewController>()->urlString;
        // Compares two truth values, so the case of the other address fails if the identity is
        // sent along, and the first fails if it is missing.
        EXPECT_EQ(url.find("Session=") != std::string::npos, o.identity) << url;
        // Without going back, the wait in the next round would be met at once by the page still
        // open, and its address would be checked in place of the new one.
        nav->popToViewController(gifts.get(), false);
        letTimePass();
    }
}

// The list reaches the bottom of the screen: no band of the background under it.
TEST_F(CampusNews, TheListReachesTheBottomOfTheScreen) {
    // Ten cards of 308 points each are far taller than the screen, so the bottom edge is covered
    // by the list's content.
    serveNews(23);
    openNews();
    ASSERT_TRUE(listed(10));
    letTimePass();
    window->layoutIfNeeded();
    // Converting to nullptr gives window coordinates, in which the list, the screen's view and the
    // window can be compared directly.
    const ui::Rect table = news->tableView->convertRect(news->tableView->bounds(), nullptr);
    EXPECT_EQ(table, news->view()->convertRect(news->view()->bounds(), nullptr));
    EXPECT_EQ(table.maxY(), window->bounds().maxY());
    // As drawn: the cards' ground at the very bottom, not the screen's darker grey.
    auto shot = screen();
    // The row just above the last one and a column near the left edge, both inside the picture.
    const int bottom = static_cast<int>(shot->pixelSize().height) - 2;
    EXPECT_FALSE(near(shot->pixel(2, bottom), ui::Color::withWhite(223 / 255.0)));
}

}  // namespace
}  // namespace quv::test
