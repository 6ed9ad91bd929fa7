/*
 * Builds the feedback panel in code, slides it down over a window and slides it up again when
 * either button is tapped. Opening goes through the factory, which creates the view first and lays
 * it out afterwards; both buttons end in the same closing path, and submitting first hands the
 * text to a thread.
 */
#include "statistics/market/GxUserFeedBackView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "statistics/market/UploadThread.h"

namespace quv {

using platform::ui::Rect;

GxUserFeedBackView::GxUserFeedBackView(const Rect& frame) : View(frame) {}

std::shared_ptr<GxUserFeedBackView> GxUserFeedBackView::initWithFrame(const Rect& frame) {
    if (!platform::RunLoop::isMainThread()) return nullptr;
    // The layout needs a shared pointer to the panel itself, which cannot exist while the
    // constructor is still running, hence the separate build step.
    auto panel = View::make<GxUserFeedBackView>(frame);
    panel->build();
    return panel;
}

void GxUserFeedBackView::build() {
    using namespace platform::ui;
    // The layout follows the screen's width, not the width of the frame passed in.
    const double width = Screen::main().bounds.size.width;
    setBackgroundColor(Color::white());

    mTextView = View::make<TextView>(Rect{20, 40, width - 40, 140});
    mTextView->setBackgroundColor(Color::withWhite(0.8, 1));
    mTextView->setTextContainerInset({0, 0, 0, 0});
    mTextView->returnKeyType = ReturnKeyType::Default;
    mTextView->setFont(Font::system(16));
    mTextView->layer().setCornerRadius(5);
    mTextView->delegate = std::static_pointer_cast<GxUserFeedBackView>(sharedView());
    addSubview(mTextView);

    // Added after the text view so that the hint lies over it, and in the same font so that it
    // looks like typed text.
    mPlaceHolderLabel = View::make<Label>(Rect{30, 43, width - 60, 30});
    mPlaceHolderLabel->setBackgroundColor(Color::clear());
    mPlaceHolderLabel->setTextColor(Color::gray());
    mPlaceHolderLabel->setFont(mTextView->font());
    mPlaceHolderLabel->setText(kHint);
    addSubview(mPlaceHolderLabel);

    // The panel holds the buttons and the buttons hold these actions; a strong pointer here would
    // close the circle and keep the panel alive for good.
    auto weak = std::weak_ptr<GxUserFeedBackView>(std::static_pointer_cast<GxUserFeedBackView>(sharedView()));
    auto send = View::make<Button>(Rect{52, 202, 50, 30}, ButtonType::System);
    send->setTitle(std::string(kSubmitTitle));
    send->addAction(TouchUpInside, [weak](Control&) {
        if (auto panel = weak.lock()) panel->onSend();
    });
    addSubview(send);
    mSendButton = send;

    auto cancelButton = View::make<Button>(Rect{width - 105, 202, 50, 30}, ButtonType::System);
    cancelButton->setTitle(std::string(kCancelTitle));
    cancelButton->addAction(TouchUpInside, [weak](Control&) {
        if (auto panel = weak.lock()) panel->cancel();
    });
    addSubview(cancelButton);
    mCancelButton = cancelButton;
}

void GxUserFeedBackView::open() {
    using namespace platform::ui;
    auto window = Window::keyWindow();
    if (!window) {
        auto windows = Application::shared()->windows();
        if (!windows.empty()) window = windows.back();
    }
    if (!window) return;
    const Rect bounds = Screen::main().bounds;
    auto panel = initWithFrame(bounds);
    if (!panel) return;
    // The panel comes down over the window like a page.
    panel->setFrame(Rect{bounds.origin.x, bounds.origin.y - bounds.size.height, bounds.size.width, bounds.size.height});
    window->addSubview(panel);
    panel->mTextView->becomeFirstResponder();
    View::animate(kOpenDuration, [panel, bounds] { panel->setFrame(bounds); });
}

void GxUserFeedBackView::onSend() {
    const std::string text = mTextView->text();
    // An empty text is not posted, yet the panel still closes.
    if (!text.empty()) std::make_shared<SendFeedbackMessageThread>(0, text)->start();
    cancel();
}

void GxUserFeedBackView::cancel() {
    // A second tap during the closing animation would otherwise raise the frame again and start
    // another removal.
    if (closing_) return;
    closing_ = true;
    endEditing(true);
    auto self = std::static_pointer_cast<GxUserFeedBackView>(sharedView());
    Rect raised = frame();
    raised.origin.y -= raised.size.height;
    // The strong pointer keeps the panel alive until the completion has removed it.
    View::animate(
        kCloseDuration, [self, raised] { self->setFrame(raised); }, [self](bool) { self->removeFromSuperview(); });
}

bool GxUserFeedBackView::shouldChangeTextInRange(platform::ui::TextView&, platform::ui::Range, const std::string&) {
    // Nothing shows the hint again, even if the text is emptied later.
    mPlaceHolderLabel->setHidden(true);
    return true;
}

}  // namespace quv
