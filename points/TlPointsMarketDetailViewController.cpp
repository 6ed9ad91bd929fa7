/*
 * Shows one goods record with its HTML description and exchanges it for points. openFor fills in
 * the record, the points and the record page address before the screen is pushed, since the views
 * are built from them. The exchange runs in steps: a touch asks for confirmation, the alert's
 * answer starts the command, and its result brings up a second alert. All alerts come back through
 * petAlert, which tells them apart by tag. canExchange is the one rule on price, used for the look
 * of the button, the touch and the state after a command.
 */
#include "points/TlPointsMarketDetailViewController.h"

#include <cstdio>

#include "helpers/ConfirmedCommand.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "points/CentModels.h"
#include "points/PetAlertView.h"
#include "points/PointsDetailViewCell.h"
#include "points/PointsPages.h"
#include "points/TlPointsHomeModuleData.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(TlPointsMarketDetailViewController)

namespace {

constexpr const char* kGoodsCellIdentifier = "PointsDetailViewCell";

std::string widthText(double width) {
    char text[64];
    // Six decimals are printed, so 320 becomes "320.000000".
    std::snprintf(text, sizeof text, "%f", width);
    return text;
}

std::string viewportContent(double width) {
    // Shared by the page's meta tag and the later script, so the two differ in the width at most.
    return "width=" + widthText(width) + ", initial-scale=1.0, minimum-scale=1.0, maximum-scale=1.0, user-scalable=no";
}

}  // namespace

void TlPointsMarketDetailViewController::openFor(ui::ViewController& from,
                                                 const std::shared_ptr<TlPointListModel>& list,
                                                 const std::shared_ptr<TlItemModel>& goods) {
    auto* nav = from.navigationController();
    // Without a navigation stack or a goods record nothing opens, so a screen opened this way has
    // a model.
    if (!nav || !goods) return;
    auto detail = std::make_shared<TlPointsMarketDetailViewController>();
    detail->model = goods;
    // A missing list leaves the points and the address unset instead of stopping the page; the
    // description can still be read.
    detail->userPoints = list ? list->avaliableScore : std::nullopt;
    detail->url = list ? list->exchangeRecordUrl : std::nullopt;
    nav->pushViewController(detail, true);
}

std::string TlPointsMarketDetailViewController::viewportScript(double width) {
    // Changes the first element named "viewport" and so relies on the meta tag that
    // descriptionPage writes.
    return "document.getElementsByName(\"viewport\")[0].content = \"" + viewportContent(width) + "\"";
}

std::string TlPointsMarketDetailViewController::descriptionPage() const {
    // Before createFields has made the web view, the width of the screen stands in for its width.
    const double width = brieflyView ? brieflyView->frame().width() : ui::Screen::main().bounds.width();
    // The goods HTML is placed in a page of its own, with images held to the width of their
    // container. Goods without HTML give an empty block.
    return "<meta name=\"viewport\" content=\"" + viewportContent(width) + "\">" +
           "<body width=320px style=\"word-wrap:break-word; font-family:Arial\">" +
           "<style>img{max-width:100%;}</style><div class=\"div-pic>\">" + (model ? model->html.value_or("") : "") +
           "</div>";
}

bool TlPointsMarketDetailViewController::canExchange() const {
    // Nothing is exchanged at a price in points that is not known.
    if (!model || !model->goodsScore) return false;
    // Equal is enough: 100 points buy goods at 100, while 99 do not. The points arrive as text,
    // hence the conversion before the comparison.
    return leadingInteger(userPoints) >= *model->goodsScore;
}

void TlPointsMarketDetailViewController::createFields() {
    const Rect screen = ui::Screen::main().bounds;
    const double w = screen.width();
    // Each frame starts where the one above ends, so the order of these lines matters. On a 320 by
    // 480 screen the table takes 0 to 210, the title 210 to 240 and the description 240 to 380;
    // the button sits at 390, 90 points from the left.
    detaiTableView = View::make<ui::TableView>(Rect(0, 0, w, screen.height() / 2 - 30), ui::TableViewStyle::Plain);
    titleLb = View::make<ui::Label>(Rect(0, detaiTableView->frame().maxY(), w, 30));
    brieflyView = View::make<platform::WebView>(Rect(0, titleLb->frame().maxY(), w, screen.height() / 3 - 20));
    exchangeBtn = View::make<ui::Button>(Rect((w - 140) / 2, brieflyView->frame().maxY() + 10, 140, 30));
}

void TlPointsMarketDetailViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::white());
    detaiTableView->setBackgroundColor(Color::white());
    detaiTableView->setScrollEnabled(false);
    detaiTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    titleLb->setText(kSectionTitle);
    titleLb->setFont(Font::system(14));
    titleLb->setBackgroundColor(Color::withWhite(0.6));
    brieflyView->setBackgroundColor(Color::white());
    brieflyView->scrollView()->bounces = false;
    brieflyView->scrollView()->showsHorizontalScrollIndicator = false;
    // Concerns scripts carried by the page; the viewport script in didFinishLoad is run by this
    // screen itself.
    brieflyView->setPageScriptsEnabled(false);
    exchangeBtn->setBackgroundColor(Color::withRGB255(255, 177, 19));
    exchangeBtn->setTitle(kExchangeTitle);
    exchangeBtn->setTitleColor(Color::white());
    exchangeBtn->titleLabel()->setFont(Font::system(14));
    exchangeBtn->layer().setCornerRadius(5);
    // Touch is switched off as well as the colour changed, so the grey button does not react.
    if (!canExchange()) {
        exchangeBtn->setUserInteractionEnabled(false);
        exchangeBtn->setBackgroundColor(Color::withWhite(0.5));
        exchangeBtn->setAlpha(0.4);
        // An unknown price greys the button but keeps kExchangeTitle; only a known price above the
        // points brings kShortTitle.
        if (model && model->goodsScore) exchangeBtn->setTitle(kShortTitle);
    }
    for (const auto& child :
         std::initializer_list<std::shared_ptr<View>>{detaiTableView, titleLb, brieflyView, exchangeBtn}) {
        view()->addSubview(child);
    }
}

void TlPointsMarketDetailViewController::createEvents() {
    detaiTableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    detaiTableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    brieflyView->delegate = asDelegate<platform::WebViewDelegate>();
    exchangeBtn->addAction(ui::TouchUpInside, weakly(&TlPointsMarketDetailViewController::exchangeTouched));
    // Loaded last, once the delegate is set, so that shouldStartLoad and didFinishLoad hear of
    // this first load too.
    brieflyView->loadHTMLString(descriptionPage(), "");
}

// ---- The description ---------------------------------------------------------------------

bool TlPointsMarketDetailViewController::shouldStartLoad(platform::WebView&,
                                                         const platform::WebNavigationAction& action) {
    // Only the page this screen loads; a link or a frame of the goods HTML goes nowhere.
    return action.sourceURL.empty();
}

void TlPointsMarketDetailViewController::didFinishLoad(platform::WebView& webView) {
    // The width is read again here because the view may have been resized since the page text was
    // built.
    webView.stringByEvaluatingJavaScriptFromString(viewportScript(webView.frame().width()));
}

// ---- The exchange ------------------------------------------------------------------------------

void TlPointsMarketDetailViewController::showAlert(int64_t tag, const std::string& title, const std::string& message,
                                                   std::optional<std::string> subMessage, int64_t type,
                                                   std::vector<std::string> buttons) {
    petAlertView = View::make<PetAlertView>(title, message, std::move(subMessage), type,
                                            asDelegate<PetAlertViewDelegate>(), std::move(buttons));
    // The tag is set before the alert is shown, as petAlert has nothing else to tell a
    // confirmation from a result.
    petAlertView->setTag(tag);
    petAlertView->show();
}

void TlPointsMarketDetailViewController::exchangeTouched() {
    // Checked here as well as on the button, so a touch that still arrives during a running
    // command or without enough points opens no second confirmation.
    if (isExchanging() || !canExchange()) return;
    const std::string goods = model ? model->goodsTitle.value_or("") : "";
    showAlert(kConfirmTag, kPromptTitle, "确定兑换“" + goods + "”吗", std::nullopt, PetAlertView::kQuestionType,
              {"取消", "确定"});
}

void TlPointsMarketDetailViewController::petAlert(PetAlertView& alert, int64_t index) {
    switch (alert.tag()) {
        case kConfirmTag:
            // The index follows the order of the titles given to showAlert: 0 is "取消" and does
            // nothing, 1 is "确定" and sends.
            if (index == 1) sendExchange();
            break;
        case kSuccessTag:
            // Runs for any index, as this alert has a single button. An unset url gives no address
            // to open.
            PointsPages::open(sharedController(), TlPointsHomeModuleData::pointsPageAddress(url));
            break;
        default:
            break;
    }
}

void TlPointsMarketDetailViewController::sendExchange() {
    // Made at the first confirmed exchange and kept for later ones, so the button is put under its
    // guard once.
    if (!exchange_) {
        exchange_ = ConfirmedCommand::make(kUnknownResultText);
        exchange_->guard(exchangeBtn);
    }
    // The id is text in the model and a number in the request. It is copied into the sending
    // block, which therefore needs neither this screen nor its model.
    const int64_t goodsId = leadingLong(model ? model->goodsId : std::nullopt);
    // The first two blocks are the screen's reactions and go through whileShown; the third does
    // the sending. The command supplies answered, failed and ended, and requestExchange must get
    // all three, or the command would miss one of the ways a request can finish.
    exchange_->send(whileShown([this] {
                        exchangeEnded();
                        showAlert(kSuccessTag, kPromptTitle, kSucceededText, std::string(kSucceededDetail),
                                  PetAlertView::kSuccessType, {"完成"});
                    }),
                    whileShown([this](const std::string& text, int64_t) {
                        // The button is settled before the alert goes up, so its state does not
                        // depend on how the alert is closed.
                        exchangeEnded();
                        msgStr = text;
                        showAlert(kFailureTag, kFailureTitle, msgStr, std::nullopt, PetAlertView::kSuccessType,
                                  {"确定"});
                    }),
                    [goodsId](auto answered, auto failed, auto ended) {
                        TlPointsHomeModuleData::requestExchange(goodsId, answered, failed, ended);
                    });
}

bool TlPointsMarketDetailViewController::isExchanging() const {
    // Before the first exchange there is no command, which counts as not exchanging.
    return exchange_ && exchange_->isOut();
}

void TlPointsMarketDetailViewController::exchangeEnded() {
    // Touch returns only where the price is known and covered, so the end of a command cannot open
    // a button that canExchange rules out.
    exchangeBtn->setUserInteractionEnabled(canExchange());
}

// ---- The goods cell ----------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> TlPointsMarketDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                             const ui::IndexPath&) {
    auto cell =
        std::dynamic_pointer_cast<PointsDetailViewCell>(table.dequeueReusableCellWithIdentifier(kGoodsCellIdentifier));
    if (!cell) cell = View::make<PointsDetailViewCell>(ui::TableViewCellStyle::Default, kGoodsCellIdentifier);
    // Set at each pass, for new and reused cells alike, so the cell always shows this screen's
    // record.
    cell->setModel(model);
    return cell;
}

double TlPointsMarketDetailViewController::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) {
    // The row fills the table, 210 points on a screen 480 high, which suits a table whose
    // scrolling is off.
    return table.frame().height();
}

}  // namespace quv
