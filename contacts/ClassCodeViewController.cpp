// The class code screen: the page by type, its requests, the head teacher's
// switch, saving and sharing the QR picture.
#include "contacts/ClassCodeViewController.h"

#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/Edition.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"
#include "views/popups/TextCopyImgSaveView.h"
#include "web/ShareHelper.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(ClassCodeViewController)

namespace {

// The screen of the route's "classId" (text), "className" and "type" (1 when absent), pushed or presented.
class RouterForClassCodeViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        // The fields are filled before navigate, because createViews and viewDidLoad choose the
        // page, its title and its request from them.
        auto screen = std::make_shared<ClassCodeViewController>();
        screen->classId = route::text(parameters, "classId");
        screen->className = route::text(parameters, "className");
        const int64_t type = route::number(parameters, "type");
        // The signed value is tested before the cast, so a zero or negative type becomes 1 instead
        // of -1 turning into a huge unsigned number.
        screen->type = type > 0 ? static_cast<uint64_t>(type) : 1;
        navigationViewController = screen;
        navigate(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForClassCodeViewController)

}  // namespace

namespace {

// Used in the invitation, as the part of it to be picked out, and in the guide, so one change here
// reaches all of them.
constexpr const char* kClassCodeAppName = "Selvane客户端";

}  // namespace

// Adds scroll_ to the view, so createViews must have run by the time the base call returns. The
// request starts only after that, since its reply writes to the label or picture view made there.
void ClassCodeViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(className + (type == 2 ? "班级码" : "二维码"));
    view()->addSubview(scroll_);
    // The code page ends here without a bar button: its code is copied by a long press, and there
    // is no picture to save or share.
    if (type == 2) {
        requestClassGroupInviteCodeByClassId();
        return;
    }
    requestClassGroupInviteQRByClassId();
    // Only the button differs by look: one calls shareTopic directly, the other opens the menu,
    // whose second item leads to the same shareTopic.
    if (look().shareAtOnce) {
        barButton_ = navItemType(BaseViewController::kShareItem, false, weakly(&ClassCodeViewController::shareTopic));
    } else {
        barButton_ = navItemType(20, false, weakly(&ClassCodeViewController::popMenuTouchAction));
    }
}

// Stacks the page from top to bottom, each frame starting from the lower edge of the one before,
// so a changed height moves whatever follows. It creates codeLabel_ or qrImgView_, never both, and
// switchBtn_ only for the head teacher of this class; code that runs for either page must allow
// for the missing ones.
void ClassCodeViewController::createViews() {
    const double w = ui::Screen::main().bounds.width();
    const bool code = type == 2;
    scroll_ = ui::View::make<ui::ScrollView>(Rect(0, 0, w, screenSize.height));
    scroll_->setBackgroundColor(Color::withRGBA(0.9626, 0.9594, 0.9562));

    auto invitation = ui::View::make<ui::Label>(Rect(25, 25, w - 50, 40));
    invitation->setNumberOfLines(0);
    if (look().pictureCard) {
        invitation->setText("请家长扫描下方二维码，即可加入班级大家庭");
        invitation->setFont(ui::Font::named("HelveticaNeue-Light", 13));
    } else {
        const std::string text =
            std::string("邀请家长使用") + kClassCodeAppName + (code ? "输入班级码" : "扫描二维码") + "，即可加入班级";
        // Both passages use the same 13-point font, so the app name differs from the text around
        // it by colour alone.
        invitation->setAttributedText(BaseHelperText::setSourceString(text, kClassCodeAppName, ui::Font::system(13),
                                                                      BaseHelperTheme::textThemeOrViewColor(),
                                                                      ui::Font::system(13), Color::black()));
    }
    scroll_->addSubview(invitation);

    // The y position where the hint starts, set by whichever branch runs. The invitation ends at
    // 25 + 40 = 65, so it becomes 65 + 10 + 80 = 155 for the code and 65 + 15 + 220 + 10 = 310 for
    // the plain QR.
    double below = 0;
    if (code) {
        codeLabel_ = ui::View::make<ui::Label>(Rect(0, invitation->frame().maxY() + 10, w, 80));
        codeLabel_->setTextAlignment(ui::TextAlignment::Center);
        codeLabel_->setFont(ui::Font::boldSystem(45));
        codeLabel_->setUserInteractionEnabled(true);
        codeLabel_->addGestureRecognizer(
            std::make_shared<ui::LongPressGestureRecognizer>(whileShown([this](ui::GestureRecognizer& press) {
                // The recognizer reports several states during one press; acting on Began alone
                // opens the menu once, while the finger is still down.
                if (press.state() == ui::GestureState::Began) showCopyMenu();
            })));
        scroll_->addSubview(codeLabel_);
        below = codeLabel_->frame().maxY();
    } else if (look().pictureCard) {
        auto card = ui::View::make<ui::ImageView>(Rect((w - 240) / 2, invitation->frame().maxY() + 15, 240, 240));
        card->setImage(BaseHelperTheme::themeImageWithImageName("classCodeCard"));
        scroll_->addSubview(card);
        // The QR overlaps the lower part of the card and hangs 10 below it: the card spans 80 to
        // 320, the QR 170 to 330. Adding 10 to the card's edge below therefore puts the hint
        // exactly at the QR's lower edge.
        qrImgView_ = ui::View::make<ui::ImageView>(Rect((w - 160) / 2, card->frame().maxY() - 150, 160, 160));
        scroll_->addSubview(qrImgView_);
        below = card->frame().maxY() + 10;
    } else {
        qrImgView_ = ui::View::make<ui::ImageView>(Rect((w - 220) / 2, invitation->frame().maxY() + 15, 220, 220));
        scroll_->addSubview(qrImgView_);
        below = qrImgView_->frame().maxY() + 10;
    }

    auto hint = ui::View::make<ui::Label>(Rect(0, below, w, 25));
    hint->setTextAlignment(ui::TextAlignment::Center);
    if (look().pictureCard) {
        hint->setText("仅限本班家长加入，以确保信息安全");
        hint->setFont(ui::Font::named("HelveticaNeue-Light", 13));
        hint->setTextColor(*Color::fromHexString("656464"));
    } else {
        hint->setText("请谨慎发送，确保本班沟通安全");
        hint->setFont(ui::Font::system(13));
        hint->setTextColor(Color::withRGBA(0.322, 0.329, 0.322));
    }
    scroll_->addSubview(hint);

    auto steps = ui::View::make<ui::Label>(Rect(25, hint->frame().maxY() + 25, w - 50, 20));
    steps->setText("操作指引:");
    steps->setFont(ui::Font::system(14));
    const std::string guideText = std::string("家长打开") + kClassCodeAppName +
                                  " > 点击“校园”  > 点击“没账号，先加入班级”  > " +
                                  (code ? "点击“班级码加入”  > 输入此班级码，自动识别 > 成功加入班级。"
                                        : "点击“扫码加入”  > 对准此二维码，自动识别 > 成功加入班级。");
    // Measured with the same font and width that the guide label gets below; if one of them
    // changes, the other must too, or the text will no longer fit its frame. The 20000 only leaves
    // the height unbounded in practice.
    const double guideHeight = BaseHelperText::getSizeWithString(guideText, ui::Font::system(13), w - 50, 20000).height;
    auto guide = ui::View::make<ui::Label>(Rect(25, steps->frame().maxY() + 5, w - 50, guideHeight));
    guide->setNumberOfLines(0);
    guide->setFont(ui::Font::system(13));
    guide->setTextColor(Color::withWhite(0.6358));
    guide->setText(guideText);
    // The edition with the picture card measures and places the guide but does not show it.
    steps->setHidden(look().pictureCard);
    guide->setHidden(look().pictureCard);
    scroll_->addSubview(steps);
    scroll_->addSubview(guide);

    // The constants cover what lies above the guide plus some room below. On the code page the
    // guide starts at 155 + 25 + 25 + 20 + 5 = 230, on the plain QR page at 385 and on the card
    // page at 405. A change to the frames above has to be carried over to 265 and 410 by hand.
    double height = guideHeight + 5 + (code ? 265 : 410);
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    // The role is tested for null before its class is read. The route's id is text and passes
    // through atoll first, so "0123" matches class 123, while text without leading digits counts
    // as 0.
    if (global->isHeaderTeacher() && role &&
        std::to_string(role->classId) == std::to_string(std::atoll(classId.c_str()))) {
        auto row = ui::View::make<ui::View>(Rect(0, guide->frame().maxY() + 20, w, 45));
        row->setBackgroundColor(Color::white());
        auto label = ui::View::make<ui::Label>(Rect(10, 0, 200, 45));
        label->setFont(ui::Font::system(15));
        label->setText(code ? "是否可通过班级码加入班级" : "通过二维码加入班级");
        row->addSubview(label);
        switchBtn_ = ui::View::make<ui::Switch>(Rect(w - 60, 9, 51, 31));
        // Shows on until the reply to the page's request brings the real state in canInviteUser.
        switchBtn_->setOn(true);
        switchBtn_->addAction(ui::ValueChanged, weakly(&ClassCodeViewController::switchValueChanged));
        row->addSubview(switchBtn_);
        scroll_->addSubview(row);
        // The gap of 20 above the row plus its height of 45.
        height += 65;
    }
    scroll_->setContentSize({w, height + 20});
}

// Zero until createViews has made the scroll view.
double ClassCodeViewController::contentHeight() const {
    return scroll_ ? scroll_->contentSize().height : 0;
}

// ---- Requests -------------------------------------------------------------------------------

void ClassCodeViewController::requestClassGroupInviteCodeByClassId() {
    ContactModuleData::requestClassGroupInviteCodeByClassId(
        classId, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<ClassGroupInviteCodeModel>& reply) {
            // Hidden before the null test, so an empty reply does not leave the progress display
            // standing; such a reply keeps the label and switch as they were.
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (!reply) return;
            codeLabel_->setText(std::to_string(reply->inviteCode));
            // The switch exists only for the head teacher of this class, while the request is sent
            // for every viewer of the code page.
            if (switchBtn_) switchBtn_->setOn(reply->canInviteUser, true);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void ClassCodeViewController::requestClassGroupInviteQRByClassId() {
    ContactModuleData::requestClassGroupInviteQRByClassId(
        classId, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<ClassGroupInviteQRModel>& reply) {
            // Kept for shareTopic, which takes the link from it. It is stored before the null
            // test, so an empty reply also clears the model of an earlier one.
            classGroupInviteQRModel = reply;
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (!reply) return;
            // Forgets the earlier picture before loading the new one; otherwise
            // saveImageInSystemAlbum could store an outdated QR while the load is running. The
            // block below sets it again when the picture arrives.
            qrPicture_.reset();
            UIImageViewCategory::setImageWithLocalOrRemoteURLStr(
                qrImgView_, reply->inviteQRCode,
                whileShown([this](std::shared_ptr<ui::Image> picture) { qrPicture_ = std::move(picture); }));
            if (switchBtn_) switchBtn_->setOn(reply->canInviteUser, true);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// The switch has already flipped when this action runs, so isOn() is the state the teacher wants,
// not the one the server holds. Needs the switch row to exist.
void ClassCodeViewController::switchValueChanged() {
    requestOpenClassGroupInvite(switchBtn_->isOn());
}

void ClassCodeViewController::requestOpenClassGroupInvite(bool open) {
    // One change at a time: the switch waits for the answer.
    if (opening_) return;
    // The flag and the disabled switch go together: both are set here and both are released in the
    // success and in the failure block. A new way out of the request has to release them as well,
    // or the switch stays blocked.
    opening_ = true;
    switchBtn_->setEnabled(false);
    ContactModuleData::requestOpenClassGroupInvite(
        open, classId, type, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            opening_ = false;
            switchBtn_->setEnabled(true);
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this, open](const std::string& text, int64_t code) {
            opening_ = false;
            switchBtn_->setEnabled(true);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // Goes back to the state before the tap: when closing fails, open is false and the
            // switch returns to on. The value is captured with the request, so it does not depend
            // on what the switch shows by then.
            switchBtn_->setOn(!open, false);
        }));
}

void ClassCodeViewController::showCopyMenu() {
    auto menu = ui::View::make<TextCopyImgSaveView>(TextCopyImgSaveView::CopyLabel);
    menu->handelLabel = codeLabel_;
    // The text is taken at the moment of the press, so the menu works with the code shown then.
    menu->string = codeLabel_->text();
    menu->show();
}

// ---- Saving and sharing ----------------------------------------------------------------------

void ClassCodeViewController::popMenuTouchAction() {
    auto window = ui::Window::keyWindow();
    if (!window || !barButton_) return;
    // The menu is placed in the window, so the button's bounds are converted from its own
    // coordinates to the window's; the shift of 30 moves the anchor down from the button. Without
    // a key window or a bar button there is nothing to anchor to, and the method returns above.
    Rect anchor = barButton_->convertRect(barButton_->bounds(), window.get()).offsetBy(0, 30);
    ui::PopupMenuStyle style{.background = BaseHelperTheme::currentThemeColor(),
                             .tint = Color::white(),
                             .minimumItemHeight = 35,
                             .titleFont = ui::Font::named("HelveticaNeue-Light", 16)};
    ui::PopupMenu::showInView(window, anchor,
                              {{.title = kSaveItem, .action = weakly(&ClassCodeViewController::saveImageInSystemAlbum)},
                               {.title = kShareMenuItem, .action = weakly(&ClassCodeViewController::shareTopic)}},
                              style);
}

void ClassCodeViewController::saveImageInSystemAlbum() {
    // Nothing to save before the picture has come (the view shows the
    // placeholder meanwhile): the same answer as a failed save.
    auto picture = qrPicture_;
    if (!picture) {
        showProgressHudWithText(kSaveFailedText);
        return;
    }
    platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
        picture, whileShown([this](const std::optional<std::string>& error) {
            // An empty optional means the picture was saved. The text of an error is not shown;
            // each failure gives the same fixed message.
            showProgressHudWithText(error ? kSaveFailedText : kSavedText);
        }));
}

void ClassCodeViewController::shareTopic() {
    // Leaves without a message when sharing is not available.
    if (!ShareHelper::canBeShareWX()) return;
    auto helper = ShareHelper::sharedShareHelper();
    auto done = whileShown([this] { showProgressHudWithText(kSharedText); });

    // This look shares the title and the picture without a link, and offers QQ as well. The other
    // path adds the link from the stored reply and offers only the two WeChat targets. Both report
    // success through the same block and ignore the failure code.
    if (look().shareAtOnce) {
        ShareHelperModel model{.title = title(), .image = qrImgView_ ? qrImgView_->image() : nullptr};
        helper->shareResoureMode(model, true, {NbWechat, NbWechatTimeline, NbQQ}, sharedController(), done, [](int) {});
        return;
    }
    ShareHelperModel model{.title = className + "二维码",
                           .url = classGroupInviteQRModel ? classGroupInviteQRModel->inviteQRCode.value_or("") : "",
                           .image = qrImgView_ ? qrImgView_->image() : nullptr};
    helper->shareMode(model, true, {NbWechat, NbWechatTimeline}, sharedController(), done, [](int) {});
}

}  // namespace quv
