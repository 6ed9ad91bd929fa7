// The parts of the homework form through the event layer: the text box with
// its limit and counter (typing, pasting, replacing, characters that must
// not be split), the subject and class picker, and the signature row.
#include "homework/PlaceholderTextInputView.h"
#include "homework/SelectClassOrSubjectViewController.h"
#include "platform/foundation/Text.h"
#include "session/BasicModuleData.h"
#include "tests/homework/HomeworkScreenFixture.h"
#include "views/input/InscriberSelectView.h"
#include "views/input/PlaceholderTextView.h"
#include "views/shapes/CornerRadiusView.h"

using namespace quv;
using namespace quv::test;
using platform::ui::IndexPath;

namespace {

// ---- The text box ----

class HomeworkTextBox : public HomeworkScreenTest {
protected:
    // Puts a new box on a freshly hosted controller and stores both in the fixture, so focus(),
    // text() and counter() work on the box opened last and must not run before this. The limit is
    // counted in UTF-16 units, as the cases with emoji show.
    std::shared_ptr<PlaceholderTextInputView> openBox(int64_t limit = 250) {
        nav = host(std::make_shared<BaseViewController>());
        box = platform::ui::View::make<PlaceholderTextInputView>(platform::ui::Rect(5, 10, 310, 180));
        box->setPlaceholder("请输入作业内容");
        box->setMaxMinimumCount(limit);
        nav->topViewController()->view()->addSubview(box);
        letTimePass();
        return box;
    }
    // Puts the caret in the box (a tap, as a person does).
    void focus() {
        // An ASSERT that fails in here leaves this helper, not the calling test, so the test runs
        // on without focus and its later expectations fail too.
        ASSERT_TRUE(tap(*box->placeholderTextView()));
        ASSERT_TRUE(box->placeholderTextView()->isEditing());
    }
    // Reads what the inner text view displays. The box's inputContent() is a separate copy of the
    // text, which is why tests compare both.
    std::string text() const { return box->placeholderTextView()->text(); }
    std::string counter() const { return box->textCountLabel()->text(); }

    std::shared_ptr<PlaceholderTextInputView> box;
};

// With a Chinese character as the piece, the count of repetitions equals the count of UTF-16
// units, so repeated("字", 249) leaves one unit under a limit of 250.
std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST_F(HomeworkTextBox, TypingAndPastingStopAtTheLimitWithoutSplittingACharacter) {
    // Two code points that each need a surrogate pair, so 2 + 2 units. Cutting after the first
    // pair would give valid text but would lose the skin tone.
    const std::string thumbs = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // a thumb with a skin tone: 4 units
    const std::string accented = "e\xCC\x81";                       // e and a combining accent: 2 units
    // Text is added up to the last whole character that fits. A paste of 20 into 240 keeps 10. An
    // emoji needs 2 units, so at 249 it is dropped whole and the counter stays at 249. The
    // tone-marked one needs 4 and at 248 would end at 252, so none of it goes in. After 247 units
    // "ab" reaches 249, and the accented letter would make 251, so it is left off.
    struct Case {
        const char* name;
        std::string before;  // put in first
        std::string typed;
        bool oneByOne;
        std::string after;
        const char* counter;
    } cases[] = {
        {"twelve characters", "", "作业内容作业内容作业内容", true, "作业内容作业内容作业内容", "12/250"},
        {"the 250th character", repeated("字", 249), "好", true, repeated("字", 249) + "好", "250/250"},
        {"a 251st character", repeated("字", 250), "好", true, repeated("字", 250), "250/250"},
        {"a paste of 20 into 240", repeated("字", 240), repeated("贴", 20), false,
         repeated("字", 240) + repeated("贴", 10), "250/250"},
        {"an emoji with one unit left", repeated("字", 249), "\xF0\x9F\x98\x80", false, repeated("字", 249), "249/250"},
        {"a tone-marked emoji two units short", repeated("字", 248), thumbs, false, repeated("字", 248), "248/250"},
        {"a paste ending in a composed letter", repeated("字", 247), "ab" + accented, false, repeated("字", 247) + "ab",
         "249/250"},
        {"an emoji that fits", repeated("字", 248), "\xF0\x9F\x98\x80", false, repeated("字", 248) + "\xF0\x9F\x98\x80",
         "250/250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openBox();
        // The starting text is set directly and not typed, so the limit is tried just by the step
        // that follows.
        box->setInputContent(c.before);
        focus();
        // Typing one by one hands over each character as its own insertion, so the limit is
        // checked again and again. The other branch hands over the whole string at once, as a
        // paste does, and the box has to find the cut inside it.
        if (c.oneByOne) {
            input.typeEachCharacter(c.typed);
        } else {
            input.type(c.typed);
        }
        EXPECT_EQ(text(), c.after);
        // A cut in the middle of a character's bytes would leave text that is not valid UTF-8,
        // which comparing lengths alone could miss.
        EXPECT_TRUE(platform::text::isValidUtf8(text()));
        EXPECT_EQ(counter(), c.counter);
        // The box still has the focus here, so its copy of the text must follow while editing goes
        // on and not just when editing ends.
        EXPECT_EQ(box->inputContent(), c.after);
        // Takes this case's screen down before the next openBox() hosts another, so that no
        // focused box is left over from the case before.
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass();
    }
}

TEST_F(HomeworkTextBox, AnEmptyBoxShowsItsPlaceholderAndTheCounterAtZero) {
    openBox();
    EXPECT_EQ(counter(), "0/250");
    EXPECT_EQ(text(), "");
    EXPECT_EQ(box->placeholderTextView()->placeholder(), "请输入作业内容");
    focus();
    input.typeEachCharacter("ab");
    EXPECT_EQ(counter(), "2/250");
    EXPECT_EQ(box->placeholderTextView()->textColor(), platform::ui::Color::black());
    // Deleting has to update the counter as typing does: two characters typed, two removed, back
    // to 0/250.
    input.pressBackspace(2);
    EXPECT_EQ(counter(), "0/250");
    EXPECT_EQ(box->inputContent(), "");
}

TEST_F(HomeworkTextBox, AFullBoxTakesAReplacementAsLongAsTheSelectionItFrees) {
    openBox(10);
    box->setInputContent("0123456789");
    focus();
    // Location 2, length 3, so "234" is selected. The full box has 10 - 3 = 7 units left after the
    // replacement, which leaves room for 3 of the 8 typed letters: "abc" goes in and "defgh" is
    // cut off.
    box->placeholderTextView()->setSelectedRange({2, 3});
    input.type("abcdefgh");
    EXPECT_EQ(text(), "01abc56789");
    EXPECT_EQ(counter(), "10/10");
}

TEST_F(HomeworkTextBox, WithoutALimitNothingGoesInAndEndingEditingKeepsTheText) {
    // A limit of 0 means there is no room at all. It does not mean unlimited, so a box needs a
    // positive limit before it takes any typing.
    openBox(0);
    focus();
    input.type("作业");
    EXPECT_EQ(text(), "");
    window->setRootViewController(nullptr);
    nav.reset();
    letTimePass();

    openBox();
    focus();
    // Inserts straight into the text view without the input driver, so the text does not take the
    // route that typing takes. Giving up the focus on the next line is then what brings it into
    // inputContent().
    box->placeholderTextView()->insertText("不经过代理");
    box->placeholderTextView()->resignFirstResponder();
    EXPECT_EQ(box->inputContent(), "不经过代理") << "ending editing copies the text";
}

// ---- The subject and class picker ----

class Chooser : public SelectClassOrSubjectViewControllerDelegste {
public:
    // Records the call and does nothing else, so whether the picker closes afterwards is decided
    // by the picker itself.
    void passingSeleectParameters(const HomeworkChoice& choice, int32_t type) override {
        answers.push_back({choice, type});
    }
    // One entry per call, in order. An empty list is the proof that a save handed nothing back.
    std::vector<std::pair<HomeworkChoice, int32_t>> answers;
};

class HomeworkPicker : public HomeworkScreenTest {
protected:
    // Items, marks and delegate are set before the push, so they are in place when the picker
    // comes on screen. The chosen entries are passed as the same model objects that stand in the
    // items.
    std::shared_ptr<SelectClassOrSubjectViewController> openPicker(int32_t type,
                                                                   std::vector<std::shared_ptr<BaseModel>> items,
                                                                   std::vector<std::shared_ptr<BaseModel>> chosen) {
        nav = host(std::make_shared<BaseViewController>());
        auto picker = std::make_shared<SelectClassOrSubjectViewController>();
        picker->selectSendHomeworkType = type;
        picker->dataSources = std::move(items);
        picker->dataSourcesSelected = std::move(chosen);
        picker->delegate = chooser;
        nav->pushViewController(picker, false);
        letTimePass();
        return picker;
    }
    // Layout runs first so that the cells exist when asked for. The cast gives null if there is no
    // such cell, and the tests dereference the result at once, so ask just for tiles that are on
    // screen.
    static std::shared_ptr<SelectClassOrSubjectCell> tile(SelectClassOrSubjectViewController& picker, long item) {
        picker.selectColltionView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<SelectClassOrSubjectCell>(
            picker.selectColltionView()->cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
    }
    // Ids count from 1 in list order, so the third name gets id 3 and turns up as key "3" in the
    // choice.
    static std::vector<std::shared_ptr<BaseModel>> subjects(const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<BaseModel>> out;
        for (size_t i = 0; i < names.size(); ++i) {
            out.push_back(SubjectModel::initWithNameId(static_cast<int64_t>(i) + 1, names[i]));
        }
        return out;
    }
    // Ids count from 41, so tile 0 is class 41 and tile 2 is class 43. The names are short enough
    // to get the larger type.
    static std::vector<std::shared_ptr<BaseModel>> classes(size_t count) {
        std::vector<std::shared_ptr<BaseModel>> out;
        for (size_t i = 0; i < count; ++i) {
            auto klass = std::make_shared<ClassModel>();
            klass->classId = 41 + static_cast<int64_t>(i);
            klass->name = "三年级" + std::to_string(i + 1) + "班";
            out.push_back(klass);
        }
        return out;
    }
    // The keys are the model ids as text, listed in the order in which the choice iterates.
    static std::vector<std::string> keys(const HomeworkChoice& choice) {
        std::vector<std::string> out;
        for (const auto& [key, model] : choice) out.push_back(key);
        return out;
    }

    // Held by the fixture, so the delegate lives as long as the test, however the picker refers to
    // it.
    std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
};

TEST_F(HomeworkPicker, TheSubjectMarkMovesAndANoneChosenSaveDoesNothing) {
    auto items = subjects({"语文", "数学", "英语"});
    auto picker = openPicker(SelectClassOrSubjectViewController::kSubjectPicker, items, {items[1]});
    EXPECT_EQ(picker->title(), "选择科目");
    EXPECT_FALSE(tile(*picker, 0)->isChosen());
    EXPECT_TRUE(tile(*picker, 1)->isChosen());
    EXPECT_EQ(picker->selectedIndexPath(), IndexPath::forItem(1, 0));

    // Subjects exclude each other: choosing the third clears the second, and the choice holds one
    // key.
    ASSERT_TRUE(tap(*tile(*picker, 2)));
    EXPECT_FALSE(tile(*picker, 1)->isChosen());
    EXPECT_TRUE(tile(*picker, 2)->isChosen());
    EXPECT_EQ(keys(picker->dataSourcesSelectedDic()), std::vector<std::string>{"3"});

    // A second tap on the chosen subject takes the mark away, which is how the empty choice for
    // the save below comes about.
    ASSERT_TRUE(tap(*tile(*picker, 2)));
    EXPECT_FALSE(tile(*picker, 2)->isChosen());
    EXPECT_TRUE(picker->dataSourcesSelectedDic().empty());
    ASSERT_TRUE(tapText("保存"));
    letTimePass();
    EXPECT_TRUE(chooser->answers.empty());
    EXPECT_EQ(nav->topViewController(), picker) << "the picker stays";

    ASSERT_TRUE(tap(*tile(*picker, 0)));
    ASSERT_TRUE(tapText("保存"));
    letTimePass();
    ASSERT_EQ(chooser->answers.size(), 1u);
    EXPECT_EQ(keys(chooser->answers[0].first), std::vector<std::string>{"1"});
    EXPECT_EQ(chooser->answers[0].second, SelectClassOrSubjectViewController::kSubjectPicker);
    EXPECT_NE(nav->topViewController(), picker) << "saving goes back";
}

TEST_F(HomeworkPicker, ClassesToggleAndSaveHandsBackEachByItsId) {
    auto items = classes(4);
    auto picker = openPicker(SelectClassOrSubjectViewController::kClassPicker, items, {});
    EXPECT_EQ(picker->title(), "选择班级");
    ASSERT_TRUE(tap(*tile(*picker, 0)));
    ASSERT_TRUE(tap(*tile(*picker, 2)));
    // Tapped twice, so the mark goes on and off again. Classes 41 and 43 remain, and unlike
    // subjects they stay marked together.
    ASSERT_TRUE(tap(*tile(*picker, 3)));
    ASSERT_TRUE(tap(*tile(*picker, 3)));
    EXPECT_TRUE(tile(*picker, 0)->isChosen());
    EXPECT_FALSE(tile(*picker, 1)->isChosen());
    EXPECT_TRUE(tile(*picker, 2)->isChosen());
    EXPECT_FALSE(tile(*picker, 3)->isChosen());
    keepScreenshot("homework-class-picker");
    ASSERT_TRUE(tapText("保存"));
    letTimePass();
    ASSERT_EQ(chooser->answers.size(), 1u);
    EXPECT_EQ(keys(chooser->answers[0].first), (std::vector<std::string>{"41", "43"}));
}

TEST_F(HomeworkPicker, LongNamesGetSmallerTypeAndEveryTileShowsItsOwnLook) {
    // So many classes that the list scrolls well beyond one screen, which the check of reused
    // tiles needs.
    auto items = classes(90);
    // Changed before the picker opens, because the type size is read from the tile as first shown.
    std::dynamic_pointer_cast<ClassModel>(items[1])->name = "三年级实验一班级组";  // 9 characters
    auto picker = openPicker(SelectClassOrSubjectViewController::kClassPicker, items, {items[0]});
    EXPECT_EQ(tile(*picker, 0)->selectTipsButton->button()->titleLabel()->font().pointSize, 14);
    EXPECT_EQ(tile(*picker, 1)->selectTipsButton->button()->titleLabel()->font().pointSize, 12);
    EXPECT_TRUE(tile(*picker, 0)->isChosen());
    // Scrolled far down, the tiles that come back are reused ones.
    picker->selectColltionView()->setContentOffset({0, picker->selectColltionView()->maximumContentOffset().y});
    picker->selectColltionView()->layoutIfNeeded();
    // The one chosen class is the first, far above these tiles. A reused tile that kept its former
    // mark would show up here as chosen.
    for (const auto& cell : picker->selectColltionView()->visibleCells()) {
        auto each = std::dynamic_pointer_cast<SelectClassOrSubjectCell>(cell);
        ASSERT_TRUE(each);
        EXPECT_FALSE(each->isChosen()) << each->title();
    }
}

TEST_F(HomeworkPicker, InTheEditionThatPicksAtOnceASubjectGoesBackWithoutSave) {
    // The edition is switched before the picker is made, so the picker is built under it.
    runAs("QuvSorvik");
    auto items = subjects({"语文", "数学"});
    auto picker = openPicker(SelectClassOrSubjectViewController::kSubjectPicker, items, {});
    EXPECT_FALSE(showsText("保存"));
    ASSERT_TRUE(tap(*tile(*picker, 1)));
    letTimePass();
    ASSERT_EQ(chooser->answers.size(), 1u);
    EXPECT_EQ(keys(chooser->answers[0].first), std::vector<std::string>{"2"});
    EXPECT_NE(nav->topViewController(), picker);
}

// ---- The signature row ----

class Signer : public InscriberSelectDelegate {
public:
    // Keeps both the current pick and the full list, since the delegate needs the list to offer
    // the other names.
    void showInscriberViewWithSigner(const std::string& signer, const std::vector<std::string>& data) override {
        asked.push_back({signer, data});
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> asked;
};

class HomeworkSignatureRow : public HomeworkScreenTest {};

TEST_F(HomeworkSignatureRow, TheRowShowsTitleAndPickWithOnlyThePickInBlue) {
    const platform::ui::Color blue = platform::ui::Color::withRGBA(0.133, 0.353, 0.576);
    // The first entry of the list is the pick until another is set. The blue index counts the text
    // before it: 2 spaces, 2 characters of title and 4 spaces make 8, and the four-character title
    // makes 10.
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> data;
        std::optional<std::string> tips;
        std::optional<std::string> update;
        std::string text;
        std::string pick;
        std::optional<size_t> blueAt;  // UTF-16 index of the blue part
    } cases[] = {
        {"three names", std::vector<std::string>{"王老师", "王晓岚", "王晓岚老师"}, std::nullopt, std::nullopt,
         "  落款    王老师", "王老师", 8},
        {"no list", std::nullopt, std::nullopt, std::nullopt, "  落款    ", "", std::nullopt},
        {"the second picked", std::vector<std::string>{"王老师", "王晓岚"}, std::nullopt, std::string("王晓岚"),
         "  落款    王晓岚", "王晓岚", 8},
        {"a send method", std::vector<std::string>{"仅发送APP消息", "同时发送APP消息和短信"}, std::string("发送方式"),
         std::nullopt, "  发送方式    仅发送APP消息", "仅发送APP消息", 10},
        {"the pick inside the title", std::vector<std::string>{"落"}, std::nullopt, std::nullopt, "  落款    落", "落",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = platform::ui::View::make<InscriberSelectView>(platform::ui::Rect(0, 0, 320, 50), c.data);
        if (c.tips) row->setTips(c.tips);
        if (c.update) row->updateViewSigner(c.update);
        // Updating with no value must leave the pick as it is: in the case where the second name
        // was picked, that name still stands afterwards.
        row->updateViewSigner(std::nullopt);
        EXPECT_EQ(row->tipsLabel->text(), c.text);
        EXPECT_EQ(row->signTitle, c.pick);
        const auto& attributed = row->tipsLabel->attributedText();
        if (!c.blueAt) {
            EXPECT_FALSE(attributed) << "an empty pick leaves the text plain";
            continue;
        }
        ASSERT_TRUE(attributed);
        const size_t pickLength = platform::text::utf16Length(c.pick);
        // Checks both directions, blue inside the pick and another colour outside it. The send
        // method starts at 10 and is 8 units long, so units 10 to 17 are blue.
        for (size_t i = 0; i < attributed->length(); ++i) {
            const bool inPick = i >= *c.blueAt && i < *c.blueAt + pickLength;
            auto color = attributed->attributesAt(i).color;
            ASSERT_TRUE(color);
            EXPECT_EQ(*color == blue, inPick) << i;
        }
    }
}

TEST_F(HomeworkSignatureRow, ATapAsksTheDelegateAndNothingWithoutOne) {
    nav = host(std::make_shared<BaseViewController>());
    auto row = platform::ui::View::make<InscriberSelectView>(platform::ui::Rect(0, 100, 320, 50),
                                                             std::vector<std::string>{"王老师", "王晓岚"});
    nav->topViewController()->view()->addSubview(row);
    letTimePass();
    // There is no delegate yet, so this tap must pass without effect. The single recorded call
    // below therefore comes from the second tap.
    ASSERT_TRUE(tap(*row->tipsLabel));
    auto signer = std::make_shared<Signer>();
    row->delegate = signer;
    ASSERT_TRUE(tap(*row->tipsLabel));
    ASSERT_EQ(signer->asked.size(), 1u);
    EXPECT_EQ(signer->asked[0].first, "王老师");
    EXPECT_EQ(signer->asked[0].second, (std::vector<std::string>{"王老师", "王晓岚"}));
}

}  // namespace
