/*
 * Takes a question to customer service, counts it while it is typed, checks it on submit and sends
 * it. The field shows either the placeholder or the user's text, so content_ holds the real text:
 * textViewDidChange writes it, textViewShouldBeginEditing puts it back into the field, and
 * submitData reads it instead of the field. The counter and the submit check share kLimit and the
 * same way of counting. Keyboard notifications are observed from viewWillAppear to
 * viewDidDisappear and move the field, the counter and the button together.
 */
#include "settings/help/CustomerQuestionViewController.h"

#include <cmath>

#include "data/RootModel.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "settings/CustomerServiceViewController.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/input/TzUILabel.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(CustomerQuestionViewController)

namespace {

const ui::Color kQuestionBackground = ui::Color::withRGB255(243, 242, 240);
const ui::Color kQuestionCounterGrey = ui::Color::withRGBA(0.761, 0.761, 0.757);
const ui::Color kQuestionLightGrey = ui::Color::lightGray();

}  // namespace

// Depends on its arguments alone. The limit itself is still allowed: 250 gives "250/250" without
// red, 251 gives "251/250" in red. With Chinese input an open composition stays grey even past the
// limit, because its text is still provisional; once it is closed, a count within the limit is
// Plain. Other input ignores composing and is either grey or red.
CustomerQuestionViewController::CounterLook CustomerQuestionViewController::counterLook(const std::string& text,
                                                                                        bool chineseInput,
                                                                                        bool composing) {
    const int64_t n = NSStringCategory::getTextLength(text);
    CounterLook look{std::to_string(n) + "/" + std::to_string(kLimit), CounterKind::Plain};
    if (chineseInput) {
        if (composing) {
            look.kind = CounterKind::Grey;
        } else if (n > kLimit) {
            look.kind = CounterKind::RedNumber;
        }
    } else {
        look.kind = n > kLimit ? CounterKind::RedNumber : CounterKind::Grey;
    }
    return look;
}

CustomerQuestionViewController::Check CustomerQuestionViewController::checkQuestion(
    const std::optional<std::string>& content, std::string* trimmed) {
    // A question that was never typed counts as an empty one. The trimmed text is measured here,
    // whereas the counter measures the raw text, so the two can differ: 250 Chinese characters
    // followed by four spaces show as "252/250" but are still sent.
    const std::string text = NSStringCategory::trimWithSpace(content.value_or(""));
    // Filled in before the checks, so the caller gets the trimmed text with each result, refusals
    // included.
    if (trimmed) *trimmed = text;
    if (text.empty()) return Check::Empty;
    if (NSStringCategory::getTextLength(text) > kLimit) return Check::TooLong;
    return Check::Send;
}

// Only makes the views; frames, texts and colours come in createViews and the handlers in
// createEvents, both of which use these pointers without a null check.
void CustomerQuestionViewController::createFields() {
    serviceNumberLabel_ = ui::View::make<ui::Label>();
    questionTextView_ = ui::View::make<ui::TextView>();
    textLabel_ = ui::View::make<TzUILabel>(ui::Rect{}, ui::EdgeInsets{0, 0, 0, 20});
    submitButton_ = ui::View::make<ui::Button>();
}

void CustomerQuestionViewController::createViews() {
    setTitle(kTitle);
    const double width = ui::Screen::main().bounds.width();
    view()->setBackgroundColor(kQuestionBackground);

    serviceNumberLabel_->setFrame({{0, 0}, {width, 50}});
    serviceNumberLabel_->setFont(ui::Font::system(16));
    serviceNumberLabel_->setTextAlignment(ui::TextAlignment::Center);
    serviceNumberLabel_->setTextColor(ui::Color::red());
    serviceNumberLabel_->setBackgroundColor(ui::Color::white());
    serviceNumberLabel_->setNumberOfLines(0);
    // servicePhoneNumber is read here, so a number set after the views are created no longer
    // reaches the label, though a tap on it would use the new one.
    serviceNumberLabel_->setText(CustomerServiceViewController::hotlineText(servicePhoneNumber));
    serviceNumberLabel_->setUserInteractionEnabled(true);
    view()->addSubview(serviceNumberLabel_);

    questionTextView_->setFrame({{0, 70}, {width, 140}});
    questionTextView_->setFont(ui::Font::system(14));
    questionTextView_->setTextColor(kQuestionLightGrey);
    // The placeholder is ordinary text of the field, told apart only by its grey colour; content_
    // stays unset, so submitting now counts as empty.
    questionTextView_->setText(kPlaceholder);
    view()->addSubview(questionTextView_);

    textLabel_->setFrame({{0, questionTextView_->frame().maxY()}, {width, 20}});
    textLabel_->setTextAlignment(ui::TextAlignment::Right);
    textLabel_->setTextColor(kQuestionLightGrey);
    textLabel_->setBackgroundColor(ui::Color::white());
    textLabel_->setText("0/" + std::to_string(kLimit));
    view()->addSubview(textLabel_);

    // Placed from the views above it: the field spans 70 to 210, the counter 210 to 230, and the
    // button 280 to 320. keyboardEvent changes these positions later.
    submitButton_->setFrame({{10, textLabel_->frame().maxY() + 50}, {width - 20, 40}});
    submitButton_->setTitle("提交");
    submitButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    submitButton_->layer().setCornerRadius(4);
    view()->addSubview(submitButton_);
}

void CustomerQuestionViewController::createEvents() {
    setupForDismissKeyboard();
    questionTextView_->delegate = asDelegate<ui::TextViewDelegate>();
    serviceNumberLabel_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(weakly(&CustomerQuestionViewController::serviceNumberLabelTap)));
    submitButton_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { submitData(); }));
}

void CustomerQuestionViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Dropping both observers first keeps one registration each when the screen appears again
    // without having disappeared in between; otherwise keyboardEvent would run twice for one
    // notification.
    center->removeObserver(this, ui::Keyboard::kWillShowNotification);
    center->removeObserver(this, ui::Keyboard::kWillHideNotification);
    center->addObserver(this, ui::Keyboard::kWillShowNotification,
                        weakly(&CustomerQuestionViewController::keyboardEvent));
    center->addObserver(this, ui::Keyboard::kWillHideNotification,
                        weakly(&CustomerQuestionViewController::keyboardEvent));
}

void CustomerQuestionViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void CustomerQuestionViewController::serviceNumberLabelTap() {
    CustomerServiceViewController::offerCall(progressHud(), servicePhoneNumber);
}

bool CustomerQuestionViewController::textViewShouldBeginEditing(ui::TextView& field) {
    // Replaces the placeholder with the text kept so far, which is empty at first, so editing
    // never starts on the placeholder and an earlier question comes back.
    field.setText(content_.value_or(""));
    field.setTextColor(ui::Color::black());
    return true;
}

void CustomerQuestionViewController::textViewDidEndEditing(ui::TextView& field) {
    // Text the user typed stays as it is; only an emptied field goes back to the grey placeholder.
    if (!field.text().empty()) return;
    field.setText(kPlaceholder);
    field.setTextColor(kQuestionLightGrey);
}

void CustomerQuestionViewController::textViewDidChange(ui::TextView& field) {
    const auto& languages = ui::Keyboard::shared()->activeInputLanguages();
    // Only the first active language decides, and it must match exactly; an empty list counts as
    // input other than Chinese.
    const bool chinese = !languages.empty() && languages.front() == "zh-Hans";
    showCounter(counterLook(field.text(), chinese, field.hasMarkedText()));
    // Kept on each change, even past the limit or in the middle of a composition, since the length
    // is judged only on submit.
    content_ = field.text();
}

void CustomerQuestionViewController::showCounter(const CounterLook& look) {
    switch (look.kind) {
        case CounterKind::Plain:
            // No colour is set here, so the label keeps the one it had before.
            textLabel_->setText(look.text);
            break;
        case CounterKind::Grey:
            textLabel_->setText(look.text);
            textLabel_->setTextColor(kQuestionCounterGrey);
            break;
        case CounterKind::RedNumber: {
            ui::AttributedString shown(look.text);
            // counterLook puts a slash into each text, so the search succeeds. For "251/250" it
            // gives 3, and the range {0, 3} covers just "251". The whole text is styled first and
            // the number after it, so that the larger red number wins over the grey.
            const size_t slash = look.text.find('/');
            shown.addFont(ui::Font::system(12), {0, shown.length()});
            shown.addColor(kQuestionCounterGrey, {0, shown.length()});
            shown.addFont(ui::Font::system(14), {0, slash});
            shown.addColor(ui::Color::red(), {0, slash});
            textLabel_->setAttributedText(shown);
            break;
        }
    }
}

void CustomerQuestionViewController::submitData() {
    // Ends editing first. An emptied field may then show the placeholder again, which does no harm
    // because the check below reads content_.
    questionTextView_->resignFirstResponder();
    std::string question;
    // question receives the trimmed text, and that is what goes out. Both refusals return before
    // the loading display starts, so they have nothing to hide.
    switch (checkQuestion(content_, &question)) {
        case Check::Empty:
            showProgressHudWithText(kEmptyText);
            return;
        case Check::TooLong:
            BaseHelperPrompts::showAlertViewWithTitle(std::string(kTooLongTitle), std::string(kTooLongText))->show();
            return;
        case Check::Send:
            break;
    }
    BaseHelperPrompts::showProgressLoadingInView(*view());
    MainIndexModuleData::requestServiceQuestion(
        question, [] {}, whileShown([this](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kSentText);
            // The list is reloaded only if the screen found really is a
            // CustomerServiceViewController. On failure this screen stays open and content_ is
            // untouched, so the same question can be submitted again.
            popToViewControllerName(kListName, [](ui::ViewController& found) {
                if (auto* list = dynamic_cast<CustomerServiceViewController*>(&found)) list->getNewServiceQnAList();
            });
        }),
        whileShown([this](const std::string& text, int64_t code) {
            showProgressHudWithFailText(text, code);
            BaseHelperPrompts::hideProgressHudInView(*view());
        }));
}

// Handles both showing and hiding: the name picks the field's new height, and the counter and
// button follow it. A notification without keyboard details changes nothing.
void CustomerQuestionViewController::keyboardEvent(const platform::Notification& notification) {
    auto info = ui::KeyboardInfo::from(notification);
    if (!info) return;
    // The height for a hidden keyboard. The field then ends at 270, the counter at 290, and the
    // button spans 310 to 350.
    double height = 200;
    if (notification.name == ui::Keyboard::kWillShowNotification) {
        height = 126;
        const double bottom = submitButton_->frame().maxY();
        const ui::Rect k = info->frameEnd;
        // The height of 126 stands unless the keyboard has the height kHeight and the button ends
        // somewhere other than 326. With the button ending at 320 and the keyboard's top at 352,
        // the result is 6 + (126 - 32) = 100, which puts the button at 210 to 250.
        if (k.size.height == ui::Keyboard::kHeight && bottom != 326)
            height = (326 - bottom) + (126 - std::fabs(bottom - k.minY()));
    }
    // Runs for the keyboard's own duration. The order matters: the counter is placed from the
    // field's new bottom, and the button from the counter's new bottom.
    ui::View::animate(info->duration, [this, height] {
        ui::Rect field = questionTextView_->frame();
        field.size.height = height;
        questionTextView_->setFrame(field);
        ui::Rect counter = textLabel_->frame();
        counter.origin.y = field.maxY();
        textLabel_->setFrame(counter);
        ui::Rect button = submitButton_->frame();
        button.origin.y = counter.maxY() + 20;
        submitButton_->setFrame(button);
    });
}

}  // namespace quv
