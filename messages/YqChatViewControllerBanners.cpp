// What surrounds the chat screen's list: the unread banners and the new-row
// counter, the filtered view of the teachers' messages, the navigation bar
// by conversation type and look, the empty-conversation prompt, and the
// screens the chat opens (a sender's detail, the group's detail, the pages
// behind the reminder cards).
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/ChatLayout.h"
#include "messages/ChatLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "messages/YqChatViewController.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "statistics/StatisticsService.h"
#include "views/badges/NumberCircle.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

constexpr platform::Duration kSlideDuration{500};
constexpr platform::Duration kCounterFade{200};
// The first page already shows this many of the newest messages, so the total banner offers just
// the unread ones beyond it: 14 unread gives 4.
constexpr int64_t kUnreadShown = 10;

// Gives both banners one look, so they differ in frame, first title and ground colour. It takes no
// action here; placeBanners attaches the taps.
std::shared_ptr<NbButton> bannerButton(const Rect& frame, const std::string& title, const ui::Color& ground) {
    auto button = NbButton::buttonWithFrame(frame, 0, nullptr);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setTitleColor(BaseHelperTheme::currentThemeColor(), ui::StateHighlighted);
    button->setTitleColor(BaseHelperTheme::currentThemeColor(), ui::StateSelected);
    button->setBackgroundColor(ground);
    button->titleLabel()->setFont(ui::Font::system(13));
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    button->setTitleEdgeInsets({0, 5, 0, 5});
    return button;
}

// Puts the count where the first "%lu" stands, by plain text replacement and not by printf rules:
// "%lu条信息未读" with 4 becomes "4条信息未读". A text without the mark comes back unchanged.
std::string countText(const char* format, uint64_t count) {
    std::string text = format;
    const auto at = text.find("%lu");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

// ---- Banners and the counter --------------------------------------------------------------

void YqChatViewController::makeBanners() {
    const double width = ChatLayout::screenWidth();
    // The table must exist and have its frame by now, since the counter and the teachers' banner
    // are placed from its lower edge.
    const double tableBottom = tableView->frame().maxY();
    // Starts just past the right edge, so it is out of sight without being hidden. On a screen 375
    // wide it waits at x 375 and later slides to 275, where its last 20 points stay beyond the
    // edge and cover the rounded right corners.
    auto total = bannerButton(Rect{width, 10, 120, 27}, "0条信息未读", ui::Color::withRGB255(154, 172, 182));
    total->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The strong member keeps the button alive until placeBanners hands it to the view; unReadBtn_
    // is weak and would otherwise be empty as soon as this method returns.
    totalBanner_ = total;
    unReadBtn_ = total;
    numberCircle_ = ui::View::make<NumberCircle>(Rect{width - 30, tableBottom - 47, 20, 20});
    numberCircle_->numberBgColor = BaseHelperTheme::currentThemeColor();
    numberCircle_->setHidden(true);
    // Other conversations get no teachers' banner, so teacerUnReadBtn_ stays null there and its
    // users test it first.
    if (!isClassChatOrCommittee()) return;
    teacerUnReadBtn_ = bannerButton(Rect{(width - 160) / 2, tableBottom - 47, 160, 27}, "老师消息：0条未读",
                                    ui::Color::withRGB255(153, 179, 155));
    teacerUnReadBtn_->setHidden(true);
}

// The banners over the list, with their taps; the total banner lives in the view alone.
void YqChatViewController::placeBanners() {
    // The exchange empties the strong member, so from here on the view's hold keeps the banner
    // alive, and a further call finds no total banner to add.
    if (auto total = std::exchange(totalBanner_, nullptr)) {
        total->addActionWithBlock(weakly(&YqChatViewController::actionByBtn));
        view()->addSubview(total);
    }
    if (numberCircle_) view()->addSubview(numberCircle_);
    if (!teacerUnReadBtn_) return;
    teacerUnReadBtn_->addActionWithBlock(whileShown([this] {
        // The filtered view takes its size from unReadTeacherCount_, which hiding the banner
        // leaves as it is.
        navigationToNewChatVCWithType(1);
        hiddenTeacherUnReadBtn();
    }));
    view()->addSubview(teacerUnReadBtn_);
}

void YqChatViewController::updateTotalUnReadView() {
    // Counts the unread messages of the whole conversation, whoever sent them; the answer arrives
    // later in showTotalUnread.
    MsgModuleData::requestMessageUnreadCount(conversationSendType(), subSendType::kAny, chatId, 0, 0,
                                             whileShown([this](int64_t total) { showTotalUnread(total); }));
}

void YqChatViewController::showTotalUnread(int64_t total) {
    // Clamped before the cast, since a negative answer would turn into a huge unsigned count. The
    // full total is kept, not the banner's number, because actionByBtn subtracts the loaded
    // messages itself: 14 unread is stored as 14 while the banner says 4.
    unReadTotalCount_ = static_cast<uint64_t>(std::max<int64_t>(total, 0));
    if (total <= kUnreadShown) {
        hiddenUnReadMessageView();
    } else {
        showUnreadMessageViewCount(total - kUnreadShown);
    }
}

void YqChatViewController::showUnreadMessageViewCount(int64_t count) {
    // The banner is held weakly and may be gone, in which case there is nothing to show.
    auto banner = unReadBtn();
    if (!banner) return;
    if (count <= 0) {
        hiddenUnReadMessageView();
        return;
    }
    banner->setTitle(countText("%lu条信息未读", static_cast<uint64_t>(count)));
    Rect frame = banner->frame();
    // Moves x alone, so the height and size given in makeBanners hold. The matching value for out
    // of sight is the full screen width, used in hiddenUnReadMessageView.
    frame.origin.x = ChatLayout::screenWidth() - 100;
    ui::View::animate(kSlideDuration, [banner, frame] { banner->setFrame(frame); });
}

// Hides by sliding past the right edge instead of setting the hidden flag, so a later show needs
// just another slide back.
void YqChatViewController::hiddenUnReadMessageView() {
    auto banner = unReadBtn();
    if (!banner) return;
    Rect frame = banner->frame();
    frame.origin.x = ChatLayout::screenWidth();
    ui::View::animate(kSlideDuration, [banner, frame] { banner->setFrame(frame); });
}

void YqChatViewController::actionByBtn() {
    std::optional<platform::Date> oldest;
    // The front of messagesArray_ is the oldest loaded message, and the page asked for ends before
    // it. With nothing loaded the date stays empty.
    if (!messagesArray_.empty()) oldest = messagesArray_.front()->dt;
    // Both sides are made signed before subtracting, since more messages may be loaded than were
    // unread. With 14 unread and 10 loaded, 4 are missing; after two more pages, 30 loaded give
    // -16, which is passed on as 0.
    const int64_t missing = static_cast<int64_t>(unReadTotalCount_) - static_cast<int64_t>(messagesArray_.size());
    // Nothing missing, or less: the store sets no limit and every older message comes.
    // Marked read once the older messages have come, as they were.
    loadEarlierDataWith(oldest, missing > 0 ? missing : 0, true, weakly(&YqChatViewController::setMessageToReaded));
    // Both banners go at once, without waiting for the page, because the teachers' messages belong
    // to the same conversation that is about to be marked read.
    hiddenUnReadMessageView();
    hiddenTeacherUnReadBtn();
}

void YqChatViewController::removeUnReadBtn() {
    // Taking the banner out of the view drops the hold placeBanners left there. Once it is
    // released, unReadBtn() gives null and later show or hide calls return early.
    if (auto banner = unReadBtn()) banner->removeFromSuperview();
}

void YqChatViewController::updateTeacherUnReadCountView() {
    // Asks with the group send type and narrows the senders to teachers, so this count is a part
    // of the one updateTotalUnReadView asks for.
    MsgModuleData::requestMessageUnreadCount(sendType::kGroup, subSendType::kAny, chatId, chatType::kTeacher, 0,
                                             whileShown([this](int64_t count) { showTeacherUnread(count); }));
}

void YqChatViewController::showTeacherUnread(int64_t count) {
    // Stored even when there is no banner to show it, since navigationToNewChatVCWithType reads
    // it. A single unread message is enough here, unlike the total banner with its threshold of
    // 10.
    unReadTeacherCount_ = static_cast<uint64_t>(std::max<int64_t>(count, 0));
    if (count > 0) {
        showTeacherUnReadCount(unReadTeacherCount_);
    } else {
        hiddenTeacherUnReadBtn();
    }
}

void YqChatViewController::showTeacherUnReadCount(uint64_t count) {
    if (!teacerUnReadBtn_) return;
    teacerUnReadBtn_->setTitle(countText("老师消息：%lu条未读", count));
    teacerUnReadBtn_->setHidden(false);
}

void YqChatViewController::hiddenTeacherUnReadBtn() {
    if (teacerUnReadBtn_) teacerUnReadBtn_->setHidden(true);
}

void YqChatViewController::removeTeachUnReadBtn() {
    if (!teacerUnReadBtn_) return;
    teacerUnReadBtn_->removeFromSuperview();
    // This banner is held strongly by the screen, so leaving the view is not enough to release it.
    // The empty pointer also turns later show and hide calls into no-ops.
    teacerUnReadBtn_.reset();
}

void YqChatViewController::bottomUnReadViewCount(uint64_t count) {
    if (!numberCircle_) return;
    // Adds to the running count instead of replacing it: 2 new rows and then 3 more show 5.
    // hiddenUnReadNewView starts it again from zero.
    unReadNewCount_ += count;
    numberCircle_->setNumber(static_cast<int64_t>(unReadNewCount_));
    numberCircle_->setAlpha(1);
    numberCircle_->setHidden(unReadNewCount_ == 0);
}

void YqChatViewController::hiddenUnReadNewView() {
    // Reset before the early return, so the count starts afresh even when the circle is absent or
    // already hidden.
    unReadNewCount_ = 0;
    if (!numberCircle_ || numberCircle_->isHidden()) return;
    // The animation blocks hold the circle itself and not the screen, so the fade can finish
    // without touching this object.
    auto counter = numberCircle_;
    ui::View::animate(
        kCounterFade, [counter] { counter->setAlpha(0); },
        [counter](bool) {
            // Hidden first and then made opaque again, so restoring the alpha does not flash the
            // circle and the next show starts fully visible.
            counter->setHidden(true);
            counter->setAlpha(1);
        });
}

// ---- The filtered view ---------------------------------------------------------------------

void YqChatViewController::navigationToNewChatVCWithType(int32_t filterType) {
    // The filtered view is a second instance of this class on the same conversation, sharing the
    // person and group objects. Its fields are set before the push, because the new screen chooses
    // its title, bar and reading by them.
    auto filtered = std::make_shared<YqChatViewController>();
    filtered->chatId = chatId;
    filtered->personModel = personModel;
    filtered->groupInfo = groupInfo;
    filtered->chatType = chatType;
    filtered->chatName = chatName;
    filtered->chatThumb = chatThumb;
    filtered->navTitle = navTitle;
    filtered->messageFilterType = filterType;
    // The teachers' unread count is handed over whatever the filter type is.
    filtered->filterSize = unReadTeacherCount_;
    if (auto* nav = navigationController()) nav->pushViewController(filtered, true);
}

void YqChatViewController::moduleSelectedWithFilterType(int32_t filterType) {
    // Zero means nothing to report. Filters 1, 2 and 5 become events 1, 2 and 3; other filter
    // values send no statistics.
    int64_t event = 0;
    if (filterType == 1) event = 1;
    if (filterType == 2) event = 2;
    if (filterType == 5) event = 3;
    if (event) StatisticsService::sharedStatisticsService()->moduleFilterClassChatWithType(event);
}

// ---- The navigation bar ----------------------------------------------------------------------

void YqChatViewController::configNavigation() {
    navItemType(kBackItem, true, weakly(&YqChatViewController::popBack));
    if (chatType == chatType::kClassGroup) {
        setTitle(navTitle + "班群");
    } else {
        setTitle(navTitle);
    }
    // A filtered view keeps the back item and the title and gets no buttons on the right.
    if (!isMessageFilterAll()) return;
    auto barButton = [](std::shared_ptr<ui::Image> image, NbButton::Block action) {
        auto button = NbButton::buttonWithFrame(Rect{0, 0, 44, 44}, 0, std::move(action));
        button->setImage(std::move(image));
        return ui::BarButtonItem::withCustomView(button);
    };
    auto group = [] { return BaseHelperTheme::themeImageWithImageName(kGroupButtonImage); };
    auto filter = [] { return BaseHelperTheme::themeImageWithImageName(kFilterButtonImage); };
    auto global = QuvGlobal::sharedQuvGlobal();
    std::vector<std::shared_ptr<ui::BarButtonItem>> items;
    auto nothing = [] {};
    if (chatType == chatType::kCommitteeGroup) {
        auto role = global->currentRole();
        const int64_t groupClass = groupInfo ? groupInfo->classId : 0;
        // The class must match as well: a head teacher with class 12 gets the button in the group
        // of class 12, but for class 15 falls through to the parent test. A missing groupInfo
        // counts as class 0.
        if (global->isHeaderTeacher() && role && role->classId == groupClass) {
            items = {barButton(group(), nothing)};
        } else if (global->isParent()) {
            items = {barButton(group(), nothing), barButton(filter(), nothing)};
        }
    } else if (chatType == chatType::kDiscussionGroup) {
        items = {barButton(group(), weakly(&YqChatViewController::checkGroupInfo))};
    } else if (chatType == chatType::kClassGroup) {
        if (look().classGroupFilterButton) {
            items = {barButton(group(), nothing), barButton(filter(), nothing)};
        } else {
            items = {barButton(group(), weakly(&YqChatViewController::checkGroupInfo))};
        }
    }
    // With no buttons chosen, the right side of the bar is left untouched.
    if (!items.empty()) navigationItem()->setRightBarButtonItems(items);
}

void YqChatViewController::checkGroupInfo() {
    openRoute("GroupDetailViewController", [this](RouteParameters& p) {
        p["groupId"] = chatId;
        // The map holds std::any values, which are read back by exact type, so the cast fixes this
        // one as int64_t although the member is int32_t.
        p["chatType"] = static_cast<int64_t>(chatType);
    });
}

void YqChatViewController::popBack() {
    // A filtered view has no input bar, hence the test. The bar is reset and following the
    // keyboard is switched off before the screen is popped.
    if (chatToolView_) chatToolView_->reset();
    keyboardFollowed_ = false;
    popToViewControllerName("DiscussionGroupViewController", nullptr);
}

void YqChatViewController::openRoute(const std::string& target, std::function<void(RouteParameters&)> fill) {
    RouteHelper::navigationToVCWithSelf(sharedController(), target, fill);
}

// ---- The empty-conversation prompt ------------------------------------------------------------

std::string YqChatViewController::emptyPromptText() const {
    // The order decides. A filtered view with a text of its own uses it, and without one falls
    // through to the general text. The whole class or committee conversation gets no text when the
    // look has a welcome, because addNodataTipLabel draws a label there instead.
    if (!isMessageFilterAll() && !look().filteredEmptyPrompt.empty()) return look().filteredEmptyPrompt;
    if (look().classChatWelcome && isMessageFilterAll() && isClassChatOrCommittee()) return "";
    return look().emptyPrompt;
}

void YqChatViewController::addNodataTipLabel() {
    // The prompt is for an empty list, so a single row is enough to leave it out.
    if (!dataSource_.empty() || !tableView) return;
    const double frameHeight = ChatLayout::applicationFrameHeight();
    auto prompt =
        TzUIViewHelper::showPromptViewInView(*tableView, frameHeight - look().promptInset, emptyPromptText(), nullptr);
    // Mirrors the condition under which emptyPromptText returns an empty text; the two must change
    // together, or the screen shows both the text and the welcome, or neither.
    if (!prompt || !look().classChatWelcome || !isMessageFilterAll() || !isClassChatOrCommittee()) return;
    auto welcome = ui::View::make<ui::Label>(Rect{40, 20, ChatLayout::screenWidth() - 80, 40});
    welcome->setBackgroundColor(ui::Color::white());
    welcome->layer().setCornerRadius(4);
    welcome->setClipsToBounds(true);
    welcome->setTextAlignment(ui::TextAlignment::Center);
    // With the title "三班" a class group reads "三班班群欢迎您!" and a committee group "三班欢迎您!".
    welcome->setText(navTitle + (chatType == chatType::kClassGroup ? "班群欢迎您!" : "欢迎您!"));
    // The label sits inside the prompt, so taking the prompt away takes the welcome with it.
    prompt->addSubview(welcome);
}

void YqChatViewController::removeNodataTipLabel() {
    if (tableView) TzUIViewHelper::removePromptViewInView(*tableView);
}

// ---- Routes behind the cards -----------------------------------------------------------------

void YqChatViewController::routeRemindCell(YqMessageRemindBaseCell&, const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    // What tid identifies depends on the message type: a document, a class dynamic, a vote or a
    // class. It is copied so that the blocks below do not depend on the message. Types without a
    // case open nothing.
    const int64_t tid = message->tid;
    switch (message->messageType) {
        case 13:
            // This card goes by its address and not by tid; a message without one passes an empty
            // string.
            navigationToActivtyUlr(message->url.value_or(""));
            break;
        case 14:
            openRoute("FileInfoViewController", [tid](RouteParameters& p) { p["documentId"] = tid; });
            break;
        case 15:
            openRoute("HomeSchoolDynamicViewController",
                      [tid](RouteParameters& p) { p["homeSchoolJxqId"] = std::to_string(tid); });
            break;
        case 16:
            navigationToVoteDetailWithVoteID(std::to_string(static_cast<uint64_t>(tid)));
            break;
        case 17:
            navigationToCookBook();
            break;
        case 18: {
            // A parent sees a fixed title, others the group's name, which is empty when the group
            // or its name is absent.
            const std::string title = QuvGlobal::sharedQuvGlobal()->isParent()
                                          ? std::string("相册")
                                          : (groupInfo ? groupInfo->name.value_or("") : std::string());
            openRoute("ClassAlbumDetailViewController", [tid, title](RouteParameters& p) {
                p["title"] = title;
                // Written as int64_t because a bare 1 would be stored in the std::any as int and
                // fail a read as int64_t.
                p["pusMarkViewControllerType"] = int64_t{1};
                p["requestClassId"] = tid;
            });
            break;
        }
        default:
            break;
    }
}

void YqChatViewController::navigationToActivtyUlr(const std::string& url) {
    goToWebviewWithCpIdOrAppId("", url, kActivityTitle, true);
}

void YqChatViewController::navigationToVoteDetailWithVoteID(const std::string& voteId) {
    goToWebviewWithUrlString(MainIndexModuleData::getVoteDetailUrlWithVoteId(voteId), "");
}

void YqChatViewController::navigationToCookBook() {
    goToWebviewWithUrlString(
        MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kMealPage).value_or(""), "");
}

void YqChatViewController::navigationToVote() {
    // Reads the group again by its id, as a class group, and replaces the member before the page
    // opens. Without a group the page opens all the same.
    if (groupInfo)
        groupInfo = ContactModuleData::getGroupInfoByGroupId(groupInfo->groupId, chatType::kClassGroup, false);
    goToWebviewWithUrlString(
        MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kVotePublishPage).value_or(""), "");
}

}  // namespace quv
