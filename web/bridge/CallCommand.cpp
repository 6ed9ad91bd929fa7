// call: the page opens one of the client's own functions by number (1 to
// 11), through the screens' routes from the presenting screen.
#include <nlohmann/json.hpp>

#include "circles/CircleModel.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "study/CPModuleData.h"
#include "views/popups/FavoriteGrowingTreeView.h"
#include "web/BaseWebViewController.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kSignInFirstText = "请先登录再操作。";
constexpr const char* kNotOpenYetText = "抱歉，暂未开放此功能。";
constexpr const char* kStillLoadingText = "数据加载中,请稍后再试。";
// The class group among the role's contacts.
constexpr int32_t kClassGroupType = 20;

using Screen = std::shared_ptr<platform::ui::ViewController>;

// Does nothing without a screen, so callers can pass on a presenter that may be gone. Several of
// the blocks passed in capture the caller's locals by reference and are valid only while that
// caller is still running.
void open(const Screen& screen, const char* name, const RouteHelper::ParameterBlock& parameters = nullptr) {
    if (!screen) return;
    if (parameters) {
        RouteHelper::navigationToVCWithSelf(screen, name, parameters);
    } else {
        RouteHelper::navigationToVCWithSelf(screen, name);
    }
}

// The class group's chat, its name set to the role's class name.
void openClassChat(const Screen& screen, BridgeState& state) {
    auto groups = ContactModuleData::getGroupByGroupType(kClassGroupType);
    // Null entries go first, so that the emptiness test counts only usable groups and front()
    // below can be dereferenced.
    std::erase(groups, nullptr);
    if (groups.empty()) {
        prompt(state, kStillLoadingText);
        return;
    }
    // The name is changed on a copy, so that the group object in the contact data keeps its own.
    // Without a current role the copy keeps the group's name, and a group with none opens with an
    // empty title.
    auto group = groups.front()->copy();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (role) group->name = role->className;
    const std::string name = group->name.value_or("");
    open(screen, "YqChatViewController", [&](RouteParameters& p) {
        p["chatId"] = group->groupId;
        p["chatType"] = static_cast<int64_t>(group->type);
        p["groupInfo"] = group;
        p["chatName"] = name;
        p["navTitle"] = name;
        p["chatThumb"] = group->thumb.value_or("");
    });
}

// The circle square of the circle a page describes in "ext" (an object);
// nothing for anything else.
void openCircleSquare(const Screen& screen, const nlohmann::json& payload) {
    // "ext" has a different shape per function: an id for type 1, an object here. Its kind is
    // therefore tested before any key is read.
    auto ext = payload.find("ext");
    if (ext == payload.end() || !ext->is_object()) return;
    auto circle = std::make_shared<CircleModel>();
    // Keys the page leaves out become "" or 0, so a partial description still opens the square.
    circle->name = textValue(*ext, "name");
    circle->desc = textValue(*ext, "desc");
    circle->thumb = textValue(*ext, "thumb");
    circle->users = integerValue(*ext, "users");
    circle->following = integerValue(*ext, "following");
    circle->circleId = integerValue(*ext, "circleId");
    open(screen, "SquareContainerViewController", [&](RouteParameters& p) { p["circleModel"] = circle; });
}

// Slots are looked up by name on the web view, so this key must differ from the others set there,
// such as the bridge state's.
constexpr const char* kGrowTreeSlot = "quv.bridge.growtree";
constexpr const char* kAddedToGrowTreeText = "已经添加成功，你可以去成长树查看了";

// The growth-tree page of the role, in a new browser on the presenting
// screen's stack.
void openGrowTreePage(const Screen& screen) {
    auto url = MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kGrowTreePage);
    auto* navigation = screen ? screen->navigationController() : nullptr;
    // The browser is pushed and not presented, so without a navigation stack there is nowhere to
    // put it and nothing opens.
    if (!url || !navigation) return;
    auto browser = std::make_shared<BaseWebViewController>();
    browser->setUrlString(*url);
    navigation->pushViewController(browser, true);
}

// Hears the growth-tree dialog for one web view and sends the item the page
// described once a category is picked.
class GrowTreeListener : public FavoriteGrowingTreeViewDelegate {
public:
    // The state is held weakly: a category picked after the state is gone finds nothing to lock
    // and sends nothing.
    explicit GrowTreeListener(std::weak_ptr<BridgeState> state) : state_(std::move(state)) {}
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override {
        auto state = state_.lock();
        // openGrowTreeDialog stores the parameters before it shows the dialog; the picked category
        // is the last value they need before the request.
        if (!state || !state->shareParams) return;
        state->shareParams->tagId = tagId;
        std::weak_ptr<BridgeState> weakState = state_;
        // Both callbacks capture only a weak state, so a request still under way does not keep it
        // alive, and its result is dropped without a prompt if the state has gone.
        BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
            state->shareParams, nullptr,
            [weakState](const std::string&) {
                if (auto shown = weakState.lock()) prompt(*shown, kAddedToGrowTreeText);
            },
            [weakState](const std::string& text, int64_t code) {
                if (auto shown = weakState.lock()) shown->prompts.showProgressHudWithFailText(text, code);
            });
    }

private:
    std::weak_ptr<BridgeState> state_;
};

// Collects what the page wants to add, parks it in the bridge state and asks for a category. The
// request itself is sent by GrowTreeListener, so the parameters and the listener must both be in
// place before the dialog is shown.
void openGrowTreeDialog(const Invocation& call) {
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoType = 1;
    const nlohmann::json& payload = *call.json;
    if (auto images = payload.find("images"); images != payload.end() && images->is_array() && !images->empty())
        params->takeImages(*images);
    // Pairs each JSON key with the field it fills. A blank value is skipped and leaves the field
    // as constructed: a "title" of two spaces counts as no title.
    for (auto [key, field] :
         {std::pair{"content", &ShareToGrowTreeParams::content}, std::pair{"title", &ShareToGrowTreeParams::title},
          std::pair{"url", &ShareToGrowTreeParams::url}}) {
        const std::string value = textValue(payload, key);
        if (!platform::text::isBlank(value)) (*params).*field = value;
    }
    call.state->shareParams = params;
    auto listener = std::make_shared<GrowTreeListener>(call.state);
    // The slot shares ownership of the listener, which would otherwise depend on the dialog alone
    // once this function returns. It is stored under the delegate's type, the one a lookup has to
    // ask for.
    call.webView->setSlot(kGrowTreeSlot, std::shared_ptr<FavoriteGrowingTreeViewDelegate>(listener));
    const auto bounds = platform::ui::Screen::main().bounds;
    // Leaves 30 at each side and sits slightly above the middle: on a 320 by 568 screen the dialog
    // is 260 wide and runs from 164 to 394.
    auto dialog = platform::ui::View::make<FavoriteGrowingTreeView>(
        platform::ui::Rect{30, bounds.height() / 2 - 120, bounds.width() - 60, 230}, listener);
    dialog->show();
}

// Reads the function number, applies the sign-in rule and then opens the matching screen. The
// payload row for this command lets only a JSON object through, so call.json can be dereferenced
// without a test.
void callCommand(const Invocation& call) {
    const int64_t type = integerValue(*call.json, "type");
    // A missing or unreadable "type" reads as 0 and ends here without a prompt, like any number
    // out of range.
    if (type < 1 || type > 11) return;
    auto global = QuvGlobal::sharedQuvGlobal();
    // Checked before any route is taken: signed out, type 7 gets the prompt and opens nothing,
    // while type 5 goes ahead. A new function that needs an account has to be added to this list.
    const bool needsSignIn = type == 3 || type == 7 || type == 8 || type == 9 || type == 10;
    if (needsSignIn && !global->getIsLogin()) {
        prompt(*call.state, kSignInFirstText);
        return;
    }
    const bool teacher = global->isTeacher();
    // May be null when the presenting screen is gone; open and openGrowTreePage both test for it.
    auto screen = call.presenter();
    switch (type) {
        case 1: {
            auto model = std::make_shared<CPModel>();
            // Here "ext" is the id itself, and 42 and "42" both work.
            model->cpId = integerValue(*call.json, "ext");
            open(screen, "CPDetailViewController", [&](RouteParameters& p) { p["model"] = model; });
            break;
        }
        case 2:
            if (teacher) {
                open(screen, "ClassAlbumListViewController");
            } else {
                auto role = global->currentRole();
                // Without a current role the album is asked for class 0.
                const int64_t classId = role ? role->classId : 0;
                open(screen, "ClassAlbumDetailViewController", [&](RouteParameters& p) {
                    p["title"] = std::string("相册");
                    p["pusMarkViewControllerType"] = int64_t{0};
                    p["requestClassId"] = classId;
                });
            }
            break;
        case 3:
            open(screen, "HomeworkMainViewController");
            break;
        case 4:
            // Only a teacher gets the growth-tree page; other roles are told that it is not open
            // yet.
            if (teacher) {
                openGrowTreePage(screen);
            } else {
                prompt(*call.state, kNotOpenYetText);
            }
            break;
        case 5:
            open(screen, "CirclesListViewController", [](RouteParameters& p) {
                p["circleType"] = int64_t{2};
                p["topicType"] = int64_t{0};
                p["isSquare"] = false;
                p["title"] = std::string("圈子");
            });
            break;
        case 6:
            // Takes the whole call, as the dialog needs the payload, the state and the web view's
            // slot, but no presenting screen.
            openGrowTreeDialog(call);
            break;
        case 7:
            // The same number leads to two places: a teacher sees the message list, any other role
            // goes straight into the class group's chat.
            if (teacher) {
                open(screen, "MessageListViewController", [](RouteParameters& p) { p["type"] = int64_t{2}; });
            } else {
                openClassChat(screen, *call.state);
            }
            break;
        case 8:
            open(screen, "MsgNotifyViewControllerContainer", [teacher](RouteParameters& p) {
                if (teacher) {
                    p["showRightVC"] = true;
                } else {
                    p["title"] = std::string("通知");
                }
            });
            break;
        case 9:
            open(screen, "VoteContainerViewController");
            break;
        case 10:
            // Only the route name depends on the role; neither screen is given parameters.
            open(screen, teacher ? "TeacherHomeworkListViewController" : "HomeworkListForParentViewController");
            break;
        case 11:
            openCircleSquare(screen, *call.json);
            break;
        default:
            break;
    }
}

}  // namespace

QUV_BRIDGE_COMMAND(kCall, callCommand)

}  // namespace quv::QuvJSBridge
