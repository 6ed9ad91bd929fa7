/*
 * Runs a form whose state is the text view's content, imageArray and sendClassModel, and
 * sendAction checks all three before it pushes the confirmation. The set-up steps depend on each
 * other: loadData fills imageArray, createFields builds the controls from it, createViews styles
 * and adds them, and createEvents connects them. For a teacher a panel laid over the key window
 * returns the chosen class through a weak delegate. The photo grid reports deletions by index,
 * which keeps imageArray in step with what is on screen.
 */
#include "albums/QojPublishPhotoViewController.h"

#include "albums/AlbumViewKit.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(QojPublishPhotoViewController)
QUV_REGISTER_SCREEN(QojPublishSuccessViewController)

namespace {
constexpr platform::Duration kPanelFade{250};
constexpr const char* kPublishNoticeTitle = "温馨提示";

std::shared_ptr<platform::ui::Image> bundled(const char* bundle, const std::string& name) {
    return BaseHelperTheme::imageFromBundle(std::string(bundle), name);
}
}  // namespace

// ---- The class panel ----

VeltraComplexView::VeltraComplexView(const Rect& frame, std::string title,
                                     std::vector<std::shared_ptr<ClassModel>> complexData)
    : View(frame), complexTitle_(std::move(title)), complexData_(std::move(complexData)) {
    setBackgroundColor(Color::white());
}

void VeltraComplexView::createComplexView() {
    // showView calls this every time, and the overlay marks that the content exists already.
    // Without this return a second showing would add a second set of buttons; with it the earlier
    // selection is still there when the panel opens again.
    if (overlayView_) return;
    const double w = frame().width();
    const double h = frame().height();
    // The overlay covers the whole screen and is a sibling of the panel in the window, not its
    // child. A touch on it closes the panel without telling the delegate, so the form keeps the
    // class it had.
    overlayView_ = View::make<platform::ui::Control>(platform::ui::Screen::main().bounds);
    overlayView_->setBackgroundColor(Color::withWhite(0.423, 0.7));
    overlayView_->addAction(platform::ui::TouchUpInside, weakly(&VeltraComplexView::dismissView));
    auto title = View::make<platform::ui::Label>(Rect{10, 5, w - 20, 25});
    title->setFont(platform::ui::Font::boldSystem(16));
    title->setTextAlignment(platform::ui::TextAlignment::Center);
    title->setTextColor(Color::lightGray());
    title->setText(complexTitle_);
    addSubview(title);
    auto scroll = View::make<platform::ui::ScrollView>(Rect{10, 30, w - 20, h - 90});
    for (size_t i = 0; i < complexData_.size(); ++i) {
        // Two columns 130 apart and rows 30 apart: option 3 is in column 1 and row 1, so it sits
        // at x 135, y 40 within the scroll view.
        auto option = View::make<platform::ui::Button>(
            Rect{static_cast<double>(i % 2) * 130 + 5, static_cast<double>(i / 2) * 30 + 10, 120, 20});
        option->setTag(static_cast<int64_t>(i));
        // A null entry still gets a button, with an empty title, so that the positions in buttons_
        // and complexData_ stay the same.
        option->setTitle(complexData_[i] ? complexData_[i]->name : std::string());
        option->setTitleColor(Color::lightGray());
        option->titleLabel()->setFont(platform::ui::Font::system(13));
        option->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
        option->setImage(albumkit::themePicture("noselected_button"));
        option->setImage(albumkit::themePicture("selected_button"), platform::ui::StateSelected);
        option->setImage(albumkit::themePicture("selected_button"), platform::ui::StateHighlighted);
        option->addAction(platform::ui::TouchUpInside,
                          whileShown([this, i](platform::ui::Control&) { complexButtonClick(i); }));
        scroll->addSubview(option);
        buttons_.push_back(option);
    }
    // The integer division drops the half row of an odd count, and the added 40 makes up for it:
    // five classes give 2 * 30 + 40 = 100, while the last option reaches from 70 to 90.
    scroll->setContentSize({w - 20, static_cast<double>(complexData_.size() / 2) * 30 + 40});
    addSubview(scroll);
    // The scroll view ends 60 above the panel's lower edge, which leaves room for this button: in
    // a panel 260 high the list ends at 200 and the button runs from 210 to 245.
    sure_ = View::make<platform::ui::Button>(Rect{(w - 210) / 2, scroll->frame().maxY() + 10, 210, 35});
    sure_->layer().setCornerRadius(5);
    sure_->setBackgroundImage(albumkit::themePicture("ensure_button"));
    sure_->setTitle(std::string("确  定"));
    sure_->setTitleColor(Color::white());
    sure_->addAction(platform::ui::TouchUpInside, weakly(&VeltraComplexView::sureButtonClick));
    addSubview(sure_);
}

// Only notes the choice; the delegate hears of it in sureButtonClick. An index past the list
// changes neither the selection nor classMode.
void VeltraComplexView::complexButtonClick(size_t index) {
    if (index >= complexData_.size()) return;
    dimAllButtonWithIndex(index);
    classMode = complexData_[index];
}

// Sets every button in one pass, so the old selection goes as the new one comes. An index outside
// the list would clear them all, which is why complexButtonClick tests it first.
void VeltraComplexView::dimAllButtonWithIndex(size_t index) {
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(i == index);
}

// classMode is still null if no option was picked, and it is handed over like that; the receiver
// has to accept null. The panel closes whether or not a delegate is left.
void VeltraComplexView::sureButtonClick() {
    if (auto target = delegate.lock()) target->didSelectedComplexData(classMode);
    dismissView();
}

void VeltraComplexView::showView() {
    // Must come first, because the overlay used below is created there. Without a key window the
    // content is built but nothing is shown.
    createComplexView();
    auto window = platform::ui::Window::keyWindow();
    if (!window) return;
    // The overlay goes in before the panel so that it lies beneath it; the other way round it
    // would cover the options and take their touches.
    window->addSubview(overlayView_);
    window->addSubview(std::dynamic_pointer_cast<View>(shared_from_this()));
    // The starting values are set outside the animation, so the panel grows from half size and
    // fades in. They also reset whatever dismissView left behind.
    overlayView_->setAlpha(0);
    setAlpha(0);
    setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
    View::animate(kPanelFade, [this] {
        overlayView_->setAlpha(0.6);
        setAlpha(1);
        setTransform(platform::ui::AffineTransform::identity());
    });
}

void VeltraComplexView::dismissView() {
    // The completion holds this shared pointer so the panel outlives the fade, even if its owner
    // lets go of it meanwhile. Both views leave the window only at the end, as removing them
    // earlier would cut the fade short.
    auto keep = std::dynamic_pointer_cast<VeltraComplexView>(shared_from_this());
    View::animate(
        kPanelFade,
        [this] {
            // The overlay is missing if the panel is dismissed before it was ever shown. After a
            // dismissal the member stays set, and the next showView uses the same overlay again.
            if (overlayView_) overlayView_->setAlpha(0);
            setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
            setAlpha(0);
        },
        [keep](bool) {
            if (keep->overlayView_) keep->overlayView_->removeFromSuperview();
            keep->removeFromSuperview();
        });
}

// ---- The form ----

QojPublishPhotoViewController::QojPublishPhotoViewController() = default;

void QojPublishPhotoViewController::loadData() {
    auto sample = bundled("Albums", "share_weixin_cirle");
    // All four entries point to the same picture. They must be in place before createFields, which
    // copies the list into the grid.
    imageArray.assign(4, sample);
}

void QojPublishPhotoViewController::createFields() {
    text_ = View::make<PlaceholderTextView>(Rect{15, 10, screenSize.width - 30, 100});
    counter_ = View::make<platform::ui::Label>(Rect{15, 110, screenSize.width - 30, 20});
    // Only a teacher gets the panel and the class button. For everyone else both pointers stay
    // null, which is why the later steps test them before use.
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        panel_ = View::make<VeltraComplexView>(Rect{20, 160, 280, 260}, "请选择班级",
                                               BasicModuleData::sharedBasicModuleData()->localClassList());
        classButton_ = View::make<platform::ui::Button>(Rect{20, counter_->frame().maxY(), 90, 25});
    }
    // With a class button the grid has to start below it: the counter ends at 130, the button at
    // 155, the grid begins at 160.
    const double gridTop = panel_ ? 160 : 120;
    // The grid is built from a separate list of items, so removing a photo there doesn't shorten
    // imageArray; gridViewDidDeleteImageIndex does that.
    photoView_ =
        View::make<PhotosGridView>(Rect{10, gridTop, screenSize.width - 20, 140},
                                   std::vector<PhotoItem>(imageArray.begin(), imageArray.end()), 3, true, true);
}

void QojPublishPhotoViewController::createViews() {
    setTitle("发布照片");
    text_->setPlaceholder("说说照片里的故事吧~");
    text_->setFont(platform::ui::Font::system(14));
    text_->layer().setCornerRadius(3);
    text_->setBackgroundColor(Color::clear());
    counter_->setTextAlignment(platform::ui::TextAlignment::Right);
    counter_->setTextColor(Color::lightGray());
    counter_->setFont(platform::ui::Font::system(12));
    counter_->setText("0/" + std::to_string(kMostWeightedLength));
    view()->addSubview(text_);
    view()->addSubview(counter_);
    if (classButton_) {
        classButton_->setBackgroundImage(albumkit::themePicture("class_button_backgroud"));
        classButton_->setTitle(std::string("班级:"));
        classButton_->setTitleColor(Color::white());
        classButton_->titleLabel()->setFont(platform::ui::Font::system(13));
        classButton_->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
        classButton_->setTitleEdgeInsets({0, 6, 0, 0});
        classButton_->layer().setCornerRadius(3);
        view()->addSubview(classButton_);
    }
    view()->addSubview(photoView_);
}

void QojPublishPhotoViewController::createEvents() {
    navItemType(1, true, whileShown([this] { popViewController(); }));
    navItemType(12, false, whileShown([this] {
                    // The keyboard goes first, so neither a refusal nor the confirmation screen
                    // appears while it is still open.
                    dismissKeyboard();
                    sendAction();
                }));
    // Needs the controls from createFields: text_ and photoView_ are used without a test, as they
    // exist for every user.
    text_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    photoView_->setDelegate(asDelegate<PhotosGridViewDelegate>());
    // The panel keeps this pointer weakly. The controller owns the panel, so a strong one would
    // keep both alive for good.
    if (panel_) panel_->delegate = asDelegate<VeltraComplexDelegate>();
    if (classButton_) {
        classButton_->addAction(
            platform::ui::TouchUpInside,
            [action = weakly(&QojPublishPhotoViewController::classButtonClick)](platform::ui::Control&) { action(); });
    }
}

void QojPublishPhotoViewController::classButtonClick() {
    if (panel_) panel_->showView();
}

// Below the limit a change only refreshes the counter. Otherwise the user is told and the text is
// replaced by a shortened copy, so the field doesn't keep the surplus. Lengths come from
// getTextLength and not from the string's size, which would count the bytes of each Chinese
// character.
void QojPublishPhotoViewController::textViewDidChange(platform::ui::TextView& textView) {
    const std::string text = textView.text();
    const int64_t length = NSStringCategory::getTextLength(text);
    if (length < kMostWeightedLength) {
        textView.setTextColor(Color::black());
        counter_->setText(std::to_string(length) + "/" + std::to_string(kMostWeightedLength));
        return;
    }
    if (auto alert = BaseHelperPrompts::showAlertViewWithTitle(
            std::string("提醒"), "输入字数不能超过" + std::to_string(kMostWeightedLength) + "个字")) {
        alert->show();
    }
    const std::string cut = NSStringCategory::subStringWithText(text, kMostWeightedLength);
    textView.setText(cut);
    // The shortened text is measured again instead of being taken as 60, so the counter shows what
    // is really left in the field.
    counter_->setText(std::to_string(NSStringCategory::getTextLength(cut)) + "/" + std::to_string(kMostWeightedLength));
}

void QojPublishPhotoViewController::didSelectedComplexData(const std::shared_ptr<ClassModel>& chosen) {
    // Stored before the test, so a confirmation without a choice reaches sendAction as null and is
    // refused there. The button's title changes only for a real class.
    sendClassModel = chosen;
    if (!classButton_ || !chosen) return;
    classButton_->setTitle("班级:" + chosen->name);
    Rect frame = classButton_->frame();
    // The button was made 90 wide, enough for the bare caption; it grows to 170 to fit the class
    // name while its origin stays put.
    frame.size = {170, 25};
    classButton_->setFrame(frame);
}

// Keeps imageArray equal to the grid, because sendAction counts the photos here. Without it a user
// who removed every photo would still pass the check. An index outside the list is ignored.
void QojPublishPhotoViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    if (index < imageArray.size()) imageArray.erase(imageArray.begin() + static_cast<std::ptrdiff_t>(index));
}

void QojPublishPhotoViewController::refuse(const std::string& message) {
    if (auto alert = BaseHelperPrompts::showAlertViewWithTitle(std::string(kPublishNoticeTitle), message))
        alert->show();
}

// The checks run in a fixed order and the first that fails is the only one reported, so a form
// with several gaps is refused once per attempt. Six photos pass, seven don't. The class is asked
// only of teachers, since nobody else has a button to choose one.
void QojPublishPhotoViewController::sendAction() {
    if (text_->text().empty()) return refuse("照片描述不能为空哦~");
    if (imageArray.empty()) return refuse("至少要添加1张照片哦~");
    if (imageArray.size() > kMostPhotos) return refuse("最多只能添加6张照片哦~");
    if (QuvGlobal::sharedQuvGlobal()->isTeacher() && !sendClassModel) return refuse("请选择发送的一个班级");
    // Without a navigation controller a valid form simply stays on screen.
    if (navigationController()) {
        navigationController()->pushViewController(std::make_shared<QojPublishSuccessViewController>(), true);
    }
}

// ---- The confirmation ----

void QojPublishSuccessViewController::createViews() {
    setTitle("发布成功");
    navItemType(13, false, whileShown([this] { finishAction(); }));
    const double width = screenSize.width;
    auto line = View::make<platform::ui::Label>(Rect{0, 0, width, 60});
    line->setText("您也可以在班级相册或成长树中查看");
    line->setTextColor(Color::gray());
    line->setTextAlignment(platform::ui::TextAlignment::Center);
    line->setFont(platform::ui::Font::system(16));
    view()->addSubview(line);
    // The children are placed relative to this panel, from the picture at 10 down to the share
    // buttons, which end at 270 of its 300 points. Anything added below has 30 points left.
    auto panel = View::make<View>(Rect{0, 60, width, 300});
    panel->setBackgroundColor(Color::white());
    auto tree = View::make<platform::ui::ImageView>(Rect{(width - 120) / 2, 10, 120, 90});
    tree->setImage(bundled("Activity", "growning_tree_bg"));
    panel->addSubview(tree);
    auto what = View::make<platform::ui::Label>(Rect{0, 105, width, 20});
    what->setText("什么是成长树 ？");
    what->setTextAlignment(platform::ui::TextAlignment::Center);
    panel->addSubview(what);
    auto check = View::make<platform::ui::Button>(Rect{(width - 120) / 2, 130, 120, 32});
    check->setBackgroundImage(albumkit::themePicture("ensure_button"));
    check->setTitle(std::string("查看成长树"));
    check->setTitleColor(Color::white());
    check->addAction(platform::ui::TouchUpInside, [action = weakly(&QojPublishSuccessViewController::checkButtonClick)](
                                                      platform::ui::Control&) { action(); });
    panel->addSubview(check);
    auto about = View::make<platform::ui::Label>(Rect{20, 170, width - 40, 40});
    // Zero lifts the limit on lines, so the sentence can wrap on a narrow screen.
    about->setNumberOfLines(0);
    about->setFont(platform::ui::Font::system(13));
    about->setText("成长树将记录孩子的每一个瞬间，让您与孩子一同成长哦~");
    panel->addSubview(about);
    // The two share buttons lie evenly about the middle with 40 points between them: at a width of
    // 320 they run from 90 to 140 and from 180 to 230.
    auto weixin = View::make<platform::ui::Button>(Rect{width / 2 - 70, 220, 50, 50});
    weixin->setImage(bundled("Activity", "weixin_share_button"));
    weixin->addAction(platform::ui::TouchUpInside,
                      [action = weakly(&QojPublishSuccessViewController::shareWeiXinButtonClick)](
                          platform::ui::Control&) { action(); });
    panel->addSubview(weixin);
    auto friends = View::make<platform::ui::Button>(Rect{width / 2 + 20, 220, 50, 50});
    friends->setImage(bundled("Activity", "friend_share_button"));
    friends->addAction(platform::ui::TouchUpInside,
                       [action = weakly(&QojPublishSuccessViewController::shareFriendButtonClick)](
                           platform::ui::Control&) { action(); });
    panel->addSubview(friends);
    view()->addSubview(panel);
}

}  // namespace quv
