// The placeholder text view and the picker panel that slides up with the keyboard.
#include <gtest/gtest.h>

#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "tests/views/ViewsFixture.h"
#include "views/input/PickerViewControl.h"
#include "views/input/PlaceholderTextView.h"

using namespace platform::ui;

namespace {

class InputPanels : public quv::test::ViewsTest {
protected:
    // Grey placeholder ink in the first line of the view.
    int placeholderInk(const View& view) {
        auto shot = render::snapshot(const_cast<View&>(view), 2);
        int ink = 0;
        for (int y = 16; y < 40; ++y) {
            for (int x = 10; x < 200; ++x) {
                Color c = shot->pixel(x, y);
                if (c.a > 0.5 && std::abs(c.r - 0.702) < 0.1 && std::abs(c.g - c.r) < 0.02) ++ink;
            }
        }
        return ink;
    }
};

TEST_F(InputPanels, PlaceholderFollowsTypingAlone) {
    auto view = View::make<quv::PlaceholderTextView>(Rect{10, 100, 300, 100});
    view->setBackgroundColor(Color::white());
    view->setFont(Font::system(16));
    view->setTextColor(Color::red());  // typed text shows no grey
    view->setPlaceholder("说点什么吧");
    window->addSubview(view);
    EXPECT_GT(placeholderInk(*view), 20);
    ASSERT_TRUE(tap(*view));
    input.type("a");
    EXPECT_EQ(placeholderInk(*view), 0);
    input.pressBackspace();
    EXPECT_EQ(view->text(), "");
    EXPECT_GT(placeholderInk(*view), 20);
}

TEST_F(InputPanels, PlaceholderAttributesFollowTheFirstCall) {
    struct Case {
        TextAlignment alignment;
        std::optional<TextAlignment> paragraph;
    } cases[] = {{.alignment = TextAlignment::Left, .paragraph = std::nullopt},
                 {.alignment = TextAlignment::Center, .paragraph = TextAlignment::Center},
                 {.alignment = TextAlignment::Right, .paragraph = TextAlignment::Right}};
    for (const auto& c : cases) {
        quv::PlaceholderTextView view(Rect{0, 0, 200, 80});
        view.setTextAlignment(c.alignment);
        view.setPlaceholder("回复");
        EXPECT_EQ(view.placeholderAlignment(), c.paragraph);
    }
    quv::PlaceholderTextView view(Rect{0, 0, 200, 80});
    view.setFont(Font::system(13));
    view.setPlaceholder("回复");
    view.setFont(Font::system(20));
    view.setPlaceholder("回复");  // the same text: the first font stays
    ASSERT_TRUE(view.attributedPlaceholder());
    EXPECT_EQ(view.attributedPlaceholder()->attributesAt(0).font, Font::system(13));
    EXPECT_TRUE(*view.attributedPlaceholder()->attributesAt(0).color == Color::withWhite(0.702));
    EXPECT_EQ(view.placeholder(), "回复");
    // Inside the container inset (8 top and bottom) and the line padding (5).
    EXPECT_EQ(view.placeholderRectForBounds({0, 0, 200, 80}), (Rect{5, 8, 190, 64}));
    view.setPlaceholder("");
    EXPECT_FALSE(view.attributedPlaceholder());
}

class PickerLog : public quv::PickerViewControlDelegate {
public:
    explicit PickerLog(bool confirms) : confirms(confirms) {}
    void didSelectedAtRow(int64_t row, quv::PickerViewControl&) override {
        log.push_back("row " + std::to_string(row));
    }
    bool doneSelectPickerViewControl(quv::PickerViewControl&, int64_t row,
                                     const std::optional<IndexPath>& indexPath) override {
        if (!confirms) return false;
        log.push_back("done " + std::to_string(row) + (indexPath ? " " + indexPath->description() : ""));
        return true;
    }
    void cancelSelectPickerViewControl(quv::PickerViewControl&) override { log.push_back("cancel"); }
    bool confirms;
    std::vector<std::string> log;
};

class PickerPanel : public InputPanels {
protected:
    void show() {
        if (!control->textField()->superview()) window->addSubview(control->textField());
        ASSERT_TRUE(control->textField()->becomeFirstResponder());
        letTimePass();
        for (const auto& w : Window::windows()) w->layoutIfNeeded();
    }
    std::shared_ptr<View> toolbarItem(const std::string& title) {
        return EventInjector::findByText(title, control->inputToolbar().get());
    }
    bool pickerShown() const { return Keyboard::shared()->isVisible() && control->pickerView()->window(); }

    std::shared_ptr<quv::PickerViewControl> control = quv::PickerViewControl::make();
};

TEST_F(PickerPanel, ReportsRowsConfirmationAndCancellation) {
    auto log = std::make_shared<PickerLog>(true);
    control->delegate = log;
    control->pickerViewShowType = 1;
    control->dataSource = {"一年级", "二年级", "三年级", "四年级"};
    control->indexPath = IndexPath::forRow(2, 0);
    show();
    EXPECT_TRUE(pickerShown());
    EXPECT_EQ(control->inputToolbar()->frame(), (Rect{0, 0, 320, 44}));

    // Confirming without moving the wheel reports the picker's row (preselected here).
    control->pickerView()->selectRow(3, 0, false);
    ASSERT_TRUE(tap(*toolbarItem("确定")));
    letTimePass();
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_EQ(log->log, (std::vector<std::string>{"done 3 0-2"}));

    log->log.clear();
    show();
    auto row = control->pickerView()->viewForRow(1, 0);
    ASSERT_NE(row, nullptr);
    auto rowCentre = EventInjector::visibleCenter(*row);
    ASSERT_TRUE(rowCentre);
    input.tap(*rowCentre);
    letTimePass();
    EXPECT_EQ(control->currentSelectRow, 1);
    ASSERT_TRUE(tap(*toolbarItem("确定")));
    letTimePass();
    show();
    ASSERT_TRUE(tap(*toolbarItem("取消")));
    letTimePass();
    EXPECT_EQ(log->log, (std::vector<std::string>{"row 1", "done 1 0-2", "cancel"}));
    EXPECT_FALSE(Keyboard::shared()->isVisible());
}

TEST_F(PickerPanel, ConfirmWithoutAConfirmCallOnlyHidesThePicker) {
    auto log = std::make_shared<PickerLog>(false);
    control->delegate = log;
    control->pickerViewShowType = 2;
    control->dataSource = {"一班", "二班"};
    control->pickerView()->selectRow(1, 0, false);
    show();
    ASSERT_TRUE(tap(*toolbarItem("确定")));
    letTimePass();
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_TRUE(log->log.empty());
    EXPECT_EQ(control->currentSelectRow, 0);
}

TEST_F(PickerPanel, RowLooksByShowType) {
    control->dataSource = {"cmcc"};
    struct Case {
        int64_t type;
        std::optional<Rect> frame;  // nullopt: an empty row
        std::string text;
        std::optional<Font> font;
    } cases[] = {
        {.type = 0, .frame = Rect{0, 0, 100, 32}, .text = "CMCC", .font = std::nullopt},
        {.type = 1, .frame = Rect{0, 0, 300, 37}, .text = "cmcc", .font = Font::system(15)},
        {.type = 5, .frame = Rect{0, 0, 300, 37}, .text = "cmcc", .font = Font::system(15)},
        {.type = 2, .frame = Rect{0, 0, 300, 37}, .text = "cmcc", .font = Font::system(17)},
        {.type = 3, .frame = std::nullopt, .text = "", .font = std::nullopt},
        {.type = 4, .frame = std::nullopt, .text = "", .font = std::nullopt},
    };
    PickerView& picker = *control->pickerView();
    for (const auto& c : cases) {
        control->pickerViewShowType = c.type;
        auto view = control->viewForRow(picker, 0, 0, nullptr);
        ASSERT_EQ(view != nullptr, c.frame.has_value()) << c.type;
        if (!view) continue;
        EXPECT_EQ(view->frame(), *c.frame) << c.type;
        auto label = std::dynamic_pointer_cast<Label>(c.type == 0 ? view->subviews().back() : view);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->textAlignment(), TextAlignment::Center);
        EXPECT_EQ(label->font(), c.font.value_or(label->font()));
        EXPECT_EQ(label->frame(), (c.type == 0 ? Rect{40, 0, 100, 32} : *c.frame));
    }
}

}  // namespace
