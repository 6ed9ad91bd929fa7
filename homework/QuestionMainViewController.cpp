/*
 * Builds a search page from a search bar and a search display controller, with the page itself as
 * data source and delegate of the results. Its texts come from JSON files in a bundle, looked up
 * key by key, and a text that is not found leaves the title or placeholder unset. The question
 * cell lays out its card once, at fixed positions, when it is constructed; setting a model does
 * not fill the labels.
 */
#include "homework/QuestionMainViewController.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "helpers/BaseHelperTheme.h"
#include "homework/HomeworkModels.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(QuestionMainViewController)

namespace {

std::shared_ptr<platform::ui::Label> questionCellLabel(const Rect& frame) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setFont(platform::ui::Font::system(14));
    return label;
}

}  // namespace

// ---- QuestionCell ----

QuestionCell::QuestionCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    initUI();
}

void QuestionCell::initUI() {
    const double width = platform::ui::Screen::main().bounds.width();
    // On a screen 320 points wide the card is 302 wide, with 9 points free on either side. The
    // width is read once, at construction.
    cardView = View::make<View>(Rect(9, 9, width - 18, 63));
    cardView->layer().setBorderWidth(1);
    cardView->layer().setBorderColor(Color::withRGB255(229, 230, 230));
    cardView->layer().setCornerRadius(4);
    contentView()->addSubview(cardView);
    // Centres the icon vertically: (63 - 40) / 2.0 is 11.5. Dividing by the integer 2 would cut
    // this to 11.
    iconImgView = View::make<platform::ui::ImageView>(Rect(10, (63 - 40) / 2.0, 40, 40));
    cardView->addSubview(iconImgView);
    // The text starts at 10 + 40 + 26 = 76. The first row then runs title 76 to 186, course 190 to
    // 250 and time 254 to 299, which just fits a card 302 wide.
    const double x = iconImgView->frame().maxX() + 26;
    titleLabel = questionCellLabel(Rect(x, 12, 110, 14));
    courseLabel = questionCellLabel(Rect(titleLabel->frame().maxX() + 4, 12, 60, 14));
    timeLabel = questionCellLabel(Rect(courseLabel->frame().maxX() + 4, 12, 45, 14));
    // The second row starts at 12 + 14 + 13 = 39. The answer count takes its x from timeLabel, so
    // both stay aligned at 254 if the columns move.
    descLabel = questionCellLabel(Rect(x, titleLabel->frame().maxY() + 13, 120, 14));
    audioImgView =
        View::make<platform::ui::ImageView>(Rect(descLabel->frame().maxX() + 5, descLabel->frame().y(), 32.5, 16.5));
    answerCountLabel = questionCellLabel(Rect(timeLabel->frame().x(), descLabel->frame().y(), 45, 14));
    // The element type is spelled out because labels and image views have different pointer types,
    // which a plain braced list could not deduce.
    for (const auto& each : std::vector<std::shared_ptr<View>>{titleLabel, courseLabel, timeLabel, descLabel,
                                                               audioImgView, answerCountLabel}) {
        cardView->addSubview(each);
    }
}

// ---- QuestionMainViewController ----

std::optional<std::string> QuestionMainViewController::appsText(const std::string& key) {
    auto bundle = platform::Bundle::named(kTextBundle);
    if (!bundle) return std::nullopt;
    const std::string edition = platform::Bundle::main().bundleName();
    std::vector<std::filesystem::path> folders;
    // Only a plain folder name can be the edition's own folder.
    if (!edition.empty() && edition.find('/') == std::string::npos && edition != "." && edition != "..") {
        folders.push_back(bundle->resourcePath() / (edition + ".lproj"));
    }
    folders.push_back(bundle->resourcePath() / "Common.lproj");
    for (const auto& folder : folders) {
        // Nothing is cached: each call reads and parses again, so the two lookups in viewDidLoad
        // can read up to four files.
        auto bytes = platform::sandbox::readFile(folder / "Localizable.json");
        if (!bytes) continue;
        // With false as the third argument, malformed JSON gives a discarded value instead of an
        // exception. That value is not an object, so the loop goes on to the next folder.
        const nlohmann::json texts = nlohmann::json::parse(*bytes, nullptr, false);
        auto found = texts.is_object() ? texts.find(key) : texts.end();
        // A key whose value is not a string counts as missing: a number under the key in the
        // edition's file still lets the common text be used.
        if (found != texts.end() && found->is_string()) return found->get<std::string>();
    }
    return std::nullopt;
}

void QuestionMainViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    if (auto title = appsText(kTitleKey)) setTitle(*title);
    navItemType(10, false, [] {});
    questionSearchBar =
        View::make<platform::ui::SearchBar>(Rect(0, 0, platform::ui::Screen::main().bounds.width(), 44));
    if (auto placeholder = appsText(kSearchKey)) questionSearchBar->setPlaceholder(*placeholder);
    view()->addSubview(questionSearchBar);
    // The search bar has to exist by now, as the display controller is built around it.
    questionSearchDisplay = platform::ui::SearchDisplayController::make(questionSearchBar, sharedController());
    questionSearchDisplay->setSearchResultsDataSource(asDelegate<platform::ui::TableViewDataSource>());
    questionSearchDisplay->setSearchResultsDelegate(asDelegate<platform::ui::TableViewDelegate>());
}

std::shared_ptr<platform::ui::TableViewCell> QuestionMainViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath&) {
    // The cast gives null both when no cell is waiting for reuse and when the cell has another
    // type, so one test covers both. The same identifier must be used for the new cell, or it
    // would not be found for reuse.
    auto cell = std::dynamic_pointer_cast<QuestionCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = View::make<QuestionCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    return cell;
}

}  // namespace quv
