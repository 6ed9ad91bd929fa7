/*
 * Shows a title and the current pick in one label and hands taps to a delegate. The constructor
 * stores the choices, and createView sets the pick and makes the label before the first render,
 * which needs both. Changes through setTips and updateViewSigner end in render too, which rebuilds
 * the text from tips_ and signTitle.
 */
#include "views/input/InscriberSelectView.h"

#include "helpers/BaseHelperText.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Font;

namespace quv {

InscriberSelectView::InscriberSelectView(const platform::ui::Rect& frame,
                                         const std::optional<std::vector<std::string>>& data)
    : View(frame), dataSource(data.value_or(std::vector<std::string>{})) {
    createView();
}

void InscriberSelectView::createView() {
    signTitle = dataSource.empty() ? std::string() : dataSource.front();
    tipsLabel = View::make<platform::ui::Label>(bounds());
    tipsLabel->setTextAlignment(platform::ui::TextAlignment::Left);
    tipsLabel->setBackgroundColor(Color::white());
    tipsLabel->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->addTarget([this](platform::ui::GestureRecognizer&) { tapAction(); });
    tipsLabel->addGestureRecognizer(tap);
    addSubview(tipsLabel);
    render();
}

void InscriberSelectView::render() {
    const std::string title = tips_.value_or(kDefaultTitle);
    const std::string text = "  " + title + "    " + signTitle;
    tipsLabel->setFont(Font::system(14));
    tipsLabel->setTextColor(Color::black());
    // Without a pick there is nothing to colour: attributed text from an earlier pick is cleared
    // before the plain text is set.
    if (signTitle.empty()) {
        tipsLabel->setAttributedText(std::nullopt);
        tipsLabel->setText(text);
        return;
    }
    tipsLabel->setAttributedText(BaseHelperText::setSourceString(
        text, signTitle, Font::system(14), Color::withRGBA(0.133, 0.353, 0.576), Font::system(14), Color::black()));
}

void InscriberSelectView::setTips(const std::optional<std::string>& tips) {
    tips_ = tips;
    render();
}

void InscriberSelectView::updateViewSigner(const std::optional<std::string>& signer) {
    // nullopt keeps the pick, while an empty string clears it and leads render to its plain
    // branch. The text is not checked against dataSource.
    if (!signer) return;
    signTitle = *signer;
    render();
}

void InscriberSelectView::tapAction() {
    if (auto d = delegate.lock()) d->showInscriberViewWithSigner(signTitle, dataSource);
}

}  // namespace quv
