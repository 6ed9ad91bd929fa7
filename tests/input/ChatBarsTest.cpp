#include <gtest/gtest.h>

#include <functional>

#include "input/BaseToolView.h"
#include "input/ChatFaceView.h"
#include "input/ChatToolHelperView.h"
#include "input/ChatToolView.h"
#include "input/NbChatToolView.h"
#include "platform/devices/SpeechRecognizer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/buttons/IconCaptionButton.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Button;
using platform::ui::Keyboard;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::View;
using quv::ChatToolView;

namespace {

// Every call a bar makes, in order, as one line each.
struct BarCalls : quv::ToolViewDelegate,
                  quv::ChatToolsViewHelperDelegate,
                  quv::ChatToolsViewDelegate,
                  quv::ChatFaceViewDelegate,
                  quv::NbChatToolViewDelegate,
                  quv::RecordStatusListener {
    std::vector<std::string> calls;
    std::function<bool(const std::string&)> accept = [](const std::string&) { return true; };

    void choosePicture() override { calls.push_back("choosePicture"); }
    void rightAction() override { calls.push_back("rightAction"); }
    void recordWithStatus(int status) override { calls.push_back("record " + std::to_string(status)); }
    void sendText(const std::string& text) override { calls.push_back("send [" + text + "]"); }
    void chatToolsViewDidChange(platform::ui::TextView& view) override { calls.push_back("changed " + view.text()); }
    bool textView(platform::ui::TextView&, platform::ui::Range, const std::string& replacement) override {
        const bool ok = accept(replacement);
        if (!ok) calls.push_back("refused");
        return ok;
    }
    void choosePictureFromAlbum() override { calls.push_back("album"); }
    void capturePhotoFromCamera() override { calls.push_back("camera"); }
    void showChatToolsView() override { calls.push_back("showChatToolsView"); }
    void toolView(ChatToolView&, int type) override { calls.push_back("expand " + std::to_string(type)); }
    void addFaceWithText(const std::string& text) override { calls.push_back("face " + text); }
    void delFace() override { calls.push_back("delFace"); }
    void finishVoiceToText(const std::string& text) override { calls.push_back("voiceText " + text); }
    void selectedAlbum() override { calls.push_back("selectedAlbum"); }
    void toolForShowWithframe(const Rect& frame) override {
        calls.push_back("show y " + std::to_string(static_cast<int>(frame.y())));
    }
    void toolForHiddenWithframe(const Rect& frame) override {
        calls.push_back("hidden y " + std::to_string(static_cast<int>(frame.y())));
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class ChatBars : public quv::test::WidgetTest {
protected:
    std::shared_ptr<BarCalls> calls = std::make_shared<BarCalls>();

    Point centerOf(const View& view) { return view.convertPoint(view.bounds().center(), nullptr); }
    bool tap(const View& view) {
        const bool tapped = input.tap(view);
        letTimePass();
        return tapped;
    }
    // The finger's moves on a hold-to-talk button: "down", "out", "in", "up".
    void hold(const View& button, const std::vector<std::string>& moves) {
        const Point inside = centerOf(button);
        const Point outside{inside.x, inside.y - 200};  // well past the tracking margin
        Point& at = finger_;
        for (const std::string& move : moves) {
            if (move == "down") input.touchDown(1, at = inside);
            if (move == "out") input.touchMove(1, at = outside);
            if (move == "in") input.touchMove(1, at = inside);
            if (move == "up") input.touchUp(1, at);
        }
    }

private:
    Point finger_;
};

struct HoldCase {
    const char* name;
    std::vector<std::string> moves;
    std::vector<std::string> calls;
};

const HoldCase kHoldCases[] = {
    {.name = "released inside", .moves = {"down", "up"}, .calls = {"record 0", "record 1"}},
    {.name = "released outside", .moves = {"down", "out", "up"}, .calls = {"record 0", "record 3", "record 2"}},
    {.name = "out and back in",
     .moves = {"down", "out", "in", "up"},
     .calls = {"record 0", "record 3", "record 4", "record 1"}},
    {.name = "out, in and out again",
     .moves = {"down", "out", "in", "out", "up"},
     .calls = {"record 0", "record 3", "record 4", "record 3", "record 2"}},
};

}  // namespace

TEST_F(ChatBars, BaseToolViewButtonsAndTheFiveStatusesOfHoldToTalk) {
    auto bar = View::make<quv::BaseToolView>(Rect{0, 524, 320, 44});
    bar->setDelegate(calls);
    bar->setRecordListener(calls);
    window->addSubview(bar);
    EXPECT_EQ(bar->leftBtn()->frame(), (Rect{0, 0, 44, 44}));
    EXPECT_EQ(bar->voiceBtn()->frame(), (Rect{49, 7, 222, 30}));
    EXPECT_EQ(bar->rightBtn()->frame(), (Rect{276, 0, 44, 44}));
    ASSERT_TRUE(tap(*bar->leftBtn()));
    ASSERT_TRUE(tap(*bar->rightBtn()));
    EXPECT_EQ(calls->take(), (std::vector<std::string>{"choosePicture", "rightAction"}));

    for (const auto& c : kHoldCases) {
        SCOPED_TRACE(c.name);
        hold(*bar->voiceBtn(), {c.moves.begin(), c.moves.end() - 1});
        EXPECT_EQ(bar->voiceBtn()->currentTitle(), "释放发送");
        hold(*bar->voiceBtn(), {"up"});
        EXPECT_EQ(calls->take(), c.calls);
        EXPECT_EQ(bar->voiceBtn()->currentTitle(), "按住说话");
    }
    // A hidden button takes no taps.
    bar->leftBtn()->setHidden(true);
    input.tap(centerOf(*bar->leftBtn()));
    EXPECT_TRUE(calls->take().empty());
}

TEST_F(ChatBars, ReplyBarSendsTrimmedTextOnlyWhenTheDelegateLetsIt) {
    // Above the keyboard, where its screen keeps it.
    auto bar = View::make<quv::ChatToolHelperView>(Rect{0, 568 - 216 - 44, 320, 44});
    bar->setChatToolsViewHelperDelegate(calls);
    bar->setPlaceholderText("回复");
    window->addSubview(bar);
    const auto text = bar->placeHolderTextView();
    EXPECT_EQ(text->frame(), (Rect{5, 6, 260, 32}));
    EXPECT_EQ(bar->sendBtn()->frame(), (Rect{270, 8, 46, 28}));
    EXPECT_EQ(text->placeholder(), "回复");

    struct Case {
        const char* name;
        std::string typed;
        std::string refuse;  // the replacement the delegate refuses
        bool viaButton;
        std::vector<std::string> calls;
        bool sendEnabledAfter;
        bool keyboardAfter;
    } cases[] = {
        {.name = "empty: the button is off, Return sends the empty text",
         .typed = "",
         .refuse = "",
         .viaButton = false,
         .calls = {"send []"},
         .sendEnabledAfter = false,
         .keyboardAfter = false},
        {.name = "blanks are sent as empty",
         .typed = " \t　",
         .refuse = "-",
         .viaButton = true,
         .calls = {"changed  ", "changed  \t", "changed  \t　", "send []"},
         .sendEnabledAfter = true,
         .keyboardAfter = false},
        {.name = "a refused Return does not send",
         .typed = "好",
         .refuse = "\n",
         .viaButton = false,
         .calls = {"changed 好", "refused"},
         .sendEnabledAfter = true,
         .keyboardAfter = true},
        {.name = "an accepted Return sends the trimmed text",
         .typed = " 收到 ",
         .refuse = "-",
         .viaButton = false,
         .calls = {"changed  ", "changed  收", "changed  收到", "changed  收到 ", "send [收到]"},
         .sendEnabledAfter = true,
         .keyboardAfter = false},
        {.name = "refused characters are not typed",
         .typed = "a-b",
         .refuse = "-",
         .viaButton = true,
         .calls = {"changed a", "refused", "changed ab", "send [ab]"},
         .sendEnabledAfter = true,
         .keyboardAfter = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->resetText();
        EXPECT_FALSE(bar->sendBtn()->isEnabled());
        ASSERT_TRUE(tap(*text));
        ASSERT_TRUE(Keyboard::shared()->isVisible());
        calls->accept = [refuse = c.refuse](const std::string& r) { return r != refuse; };
        input.typeEachCharacter(c.typed);
        if (c.viaButton) {
            ASSERT_TRUE(input.tap(*bar->sendBtn()));
        } else {
            input.pressReturn();
        }
        letTimePass();
        EXPECT_EQ(calls->take(), c.calls);
        EXPECT_EQ(bar->sendBtn()->isEnabled(), c.sendEnabledAfter);
        EXPECT_EQ(Keyboard::shared()->isVisible(), c.keyboardAfter);
        window->endEditing(true);
        letTimePass();
    }
}

TEST_F(ChatBars, ReplyBarRidesOnTheKeyboardInFrontOfItsHost) {
    auto host = View::make<View>(Rect{0, 0, 320, 568});
    window->addSubview(host);
    auto bar = View::make<quv::ChatToolHelperView>(Rect{0, 568, 320, quv::ChatToolHelperView::kHeight});
    host->addSubview(bar);
    auto cover = View::make<View>(Rect{0, 0, 320, 568});
    host->addSubview(cover);
    cover->setUserInteractionEnabled(false);
    auto center = platform::NotificationCenter::defaultCenter();
    for (const bool showing : {true, false}) {
        center->addObserver(this, showing ? Keyboard::kWillShowNotification : Keyboard::kWillHideNotification,
                            [bar, showing](const platform::Notification& n) { bar->followKeyboard(n, showing); });
    }
    bar->placeHolderTextView()->becomeFirstResponder();
    letTimePass();
    ASSERT_TRUE(Keyboard::shared()->isVisible());
    EXPECT_EQ(bar->frame(), (Rect{0, 568 - Keyboard::kHeight - quv::ChatToolHelperView::kHeight, 320,
                                  quv::ChatToolHelperView::kHeight}));
    EXPECT_EQ(host->subviews().back(), bar) << "brought in front of what covers it";
    window->endEditing(true);
    letTimePass();
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_EQ(bar->frame().y(), 568) << "just below the host";
    center->removeObserver(this);
}

TEST_F(ChatBars, FacePanelPagesAndKeys) {
    auto panel = View::make<quv::ChatFaceView>(Rect{0, 352, 320, 216});
    panel->setDelegate(calls);
    window->addSubview(panel);
    EXPECT_EQ(panel->numberOfPages(), 4);
    // The first face, the last of the first page, the delete key, and after
    // paging on, the first face of the second page and the last face.
    auto find = [&](const std::string& id) {
        return platform::ui::EventInjector::findByAccessibilityIdentifier(id, panel.get());
    };
    ASSERT_TRUE(tap(*find("f000")));
    ASSERT_TRUE(tap(*find("f019")));
    auto deleteKeys = platform::ui::EventInjector::findAll(
        [](const View& v) { return v.accessibilityIdentifier == quv::ChatFaceView::kDeleteIdentifier; }, panel.get());
    ASSERT_EQ(deleteKeys.size(), 4u);
    ASSERT_TRUE(tap(*deleteKeys[0]));
    // Seven to a row, three rows, the delete key closing the third.
    EXPECT_NEAR(find("f006")->frame().x(), 6 * 320.0 / 7, 1e-9);
    EXPECT_GT(find("f007")->frame().y(), find("f006")->frame().y());
    EXPECT_EQ(deleteKeys[0]->frame().y(), find("f014")->frame().y());
    EXPECT_NEAR(deleteKeys[0]->frame().x(), 6 * 320.0 / 7, 1e-9);
    const Point middle = centerOf(*panel->scrollView());
    input.pan(middle, {middle.x - 250, middle.y});
    letTimePass();
    EXPECT_EQ(panel->pageControl()->currentPage(), 1);
    ASSERT_TRUE(tap(*find("f020")));
    EXPECT_EQ(calls->take(), (std::vector<std::string>{"face [好累]", "face [骂人]", "delFace", "face [鄙视]"}));
}

namespace {

class ChatToolBars : public ChatBars {
protected:
    // The bar at the bottom of the screen, as the chat screens place it.
    std::shared_ptr<ChatToolView> makeBar(int toolType) {
        auto bar = View::make<ChatToolView>(Rect{0, 568 - 44, 320, 44}, toolType);
        bar->setDelegate(calls);
        bar->setRecordListener(calls);
        window->addSubview(bar);
        return bar;
    }
    std::vector<std::string> frames;  // what "chatToolFrame" observers heard: "new y / old y"
    void observe(ChatToolView& bar) {
        bar.chatToolFrame.addObserver([this](const Rect& now, const Rect& before) {
            frames.push_back(std::to_string(static_cast<int>(now.y())) + " / " +
                             std::to_string(static_cast<int>(before.y())));
        });
    }
};

}  // namespace

TEST_F(ChatToolBars, ToolPanelsByToolType) {
    struct Case {
        int toolType;
        std::vector<std::string> titles;
        std::vector<std::string> calls;
    } cases[] = {
        {.toolType = 3, .titles = {"照片", "拍摄"}, .calls = {"expand 0", "album", "expand 1", "camera"}},
        {.toolType = 2, .titles = {"照片", "拍摄"}, .calls = {"expand 0", "album", "expand 1", "camera"}},
        {.toolType = 1,
         .titles = {"照片", "拍摄", "投票", "班级动态"},
         .calls = {"expand 0", "album", "expand 1", "camera", "expand 2", "expand 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolType);
        auto bar = makeBar(c.toolType);
        EXPECT_EQ(bar->frame(), (Rect{0, 524, 320, 44 + 216}));
        EXPECT_EQ(bar->growingTextView()->frame(), (Rect{44, 7, 188, 30}));
        EXPECT_EQ(bar->faceBtn()->frame(), (Rect{232, 0, 44, 44}));
        EXPECT_EQ(bar->moreBtn()->frame(), (Rect{276, 0, 44, 44}));
        ASSERT_TRUE(tap(*bar->moreBtn()));
        EXPECT_EQ(calls->take(), (std::vector<std::string>{"showChatToolsView"}));
        EXPECT_EQ(bar->shownPanel(), ChatToolView::Panel::Tools);
        EXPECT_EQ(bar->frame().y(), 568 - 44 - 216);
        shoot("chat-tool-panel-" + std::to_string(c.toolType));
        // A tool answers a tap on its plate and a tap on its name alike.
        for (const bool onName : {false, true}) {
            SCOPED_TRACE(onName ? "name" : "plate");
            for (const auto& title : c.titles) {
                std::shared_ptr<quv::IconCaptionButton> tool;
                for (const auto& sub : bar->toolsView()->subviews())
                    if (sub->accessibilityLabel == title) tool = std::dynamic_pointer_cast<quv::IconCaptionButton>(sub);
                ASSERT_TRUE(tool) << title;
                EXPECT_EQ(tool->titleLabel()->text(), title);
                EXPECT_EQ(tool->subviews().front(), tool->plate()) << "the white plate lies under the icon";
                const platform::ui::View& part = onName ? static_cast<platform::ui::View&>(*tool->titleLabel())
                                                        : static_cast<platform::ui::View&>(*tool->plate());
                const Rect at = part.convertRect(part.bounds(), nullptr);
                input.tap({at.midX(), at.midY()});
                letTimePass();
            }
            EXPECT_EQ(calls->take(), c.calls);
        }
        bar->hiddenChatToolView();
        letTimePass();
        EXPECT_EQ(bar->frame().y(), 524);
        EXPECT_TRUE(calls->take().empty());
        bar->removeFromSuperview();
    }
}

TEST_F(ChatToolBars, TheFrameFollowsTheKeyboardAndThePanelsOnlyWhileAsked) {
    auto bar = makeBar(3);
    observe(*bar);
    bar->addKeyBoardNoti();
    const int up = 568 - 216 - 44;
    ASSERT_TRUE(tap(*bar->growingTextView()));
    EXPECT_TRUE(bar->showKeyBoard());
    EXPECT_EQ(bar->frame().y(), up);
    // From the keyboard to the face panel of the same height: no move.
    ASSERT_TRUE(tap(*bar->faceBtn()));
    EXPECT_FALSE(bar->showKeyBoard());
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_EQ(bar->shownPanel(), ChatToolView::Panel::Faces);
    // The same button again types.
    ASSERT_TRUE(tap(*bar->faceBtn()));
    EXPECT_TRUE(bar->showKeyBoard());
    EXPECT_EQ(bar->shownPanel(), ChatToolView::Panel::None);
    window->endEditing(true);
    letTimePass();
    EXPECT_EQ(bar->frame().y(), 524);
    EXPECT_EQ(calls->take(), (std::vector<std::string>{"showChatToolsView"}));
    EXPECT_EQ(frames, (std::vector<std::string>{std::to_string(up) + " / 524", "524 / " + std::to_string(up)}));

    // Not following: the keyboard comes and goes under a still bar.
    bar->removeKeyBoardNoti();
    frames.clear();
    ASSERT_TRUE(tap(*bar->growingTextView()));
    EXPECT_EQ(bar->frame().y(), 524);
    window->endEditing(true);
    letTimePass();
    EXPECT_TRUE(frames.empty());

    // reset stops following, clears the text and closes everything.
    bar->addKeyBoardNoti();
    ASSERT_TRUE(tap(*bar->growingTextView()));
    input.type("草稿");
    bar->reset();
    letTimePass();
    EXPECT_EQ(bar->growingTextView()->text(), "");
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_EQ(bar->frame().y(), 524);
    ASSERT_TRUE(tap(*bar->growingTextView()));
    EXPECT_EQ(bar->frame().y(), 524);
}

TEST_F(ChatToolBars, TypingFacesReturnAndGrowth) {
    auto bar = makeBar(3);
    bar->addKeyBoardNoti();
    const auto text = bar->growingTextView();
    ASSERT_TRUE(tap(*text));
    input.type("你好");
    ASSERT_TRUE(tap(*bar->faceBtn()));
    auto face = platform::ui::EventInjector::findByAccessibilityIdentifier("f012", bar->faceView().get());
    ASSERT_TRUE(tap(*face));
    ASSERT_TRUE(tap(*face));
    shoot("chat-tool-faces");
    EXPECT_EQ(text->text(), "你好[微笑][微笑]");
    // The delete key and backspace take a whole face name, then characters.
    auto del = platform::ui::EventInjector::findByAccessibilityIdentifier(quv::ChatFaceView::kDeleteIdentifier,
                                                                          bar->faceView().get());
    ASSERT_TRUE(tap(*del));
    EXPECT_EQ(text->text(), "你好[微笑]");
    ASSERT_TRUE(tap(*bar->faceBtn()));  // back to typing
    input.pressBackspace();
    EXPECT_EQ(text->text(), "你好");
    input.pressBackspace();
    EXPECT_EQ(text->text(), "你");

    // Return sends the text as typed and clears it; blanks send nothing.
    input.type(" 明天见 ");
    input.pressReturn();
    EXPECT_EQ(text->text(), "");
    input.type("  ");
    input.pressReturn();
    EXPECT_EQ(text->text(), "  ");
    EXPECT_EQ(calls->take(), (std::vector<std::string>{"showChatToolsView", "send [你 明天见 ]"}));

    // Inside the text: backspace after a face name, and a face, at the caret.
    text->setText("[大笑]好吗");
    text->setSelectedRange({4, 0});
    input.pressBackspace();
    EXPECT_EQ(text->text(), "好吗");
    text->setSelectedRange({1, 0});
    ASSERT_TRUE(tap(*bar->faceBtn()));
    ASSERT_TRUE(tap(*face));
    EXPECT_EQ(text->text(), "好[微笑]吗");
    ASSERT_TRUE(tap(*del));
    EXPECT_EQ(text->text(), "好吗");
    ASSERT_TRUE(tap(*bar->faceBtn()));
    calls->take();

    // The row grows upward with the lines, up to four.
    text->setText("");
    input.type("一");
    const double oneRow = bar->rowHeight();
    const double bottom = bar->frame().y() + bar->rowHeight();
    std::vector<double> rows;
    for (int i = 0; i < 6; ++i) {
        input.type("二三四五六七八九十一二三四五");
        rows.push_back(bar->rowHeight());
        EXPECT_DOUBLE_EQ(bar->frame().y() + bar->rowHeight(), bottom);
        EXPECT_DOUBLE_EQ(bar->chatToolFrame.get().y(), bar->frame().y());
    }
    EXPECT_EQ(oneRow, 44);
    EXPECT_GT(rows[0], oneRow);
    EXPECT_GT(rows[2], rows[1]);
    EXPECT_EQ(rows[5], rows[3]);  // four lines at most
    EXPECT_NEAR(rows[3], 4 * text->font().lineHeight() + 8 + 14, 1);
}

TEST_F(ChatToolBars, VoiceModeHoldsToTalkInTheTextViewsPlace) {
    auto bar = makeBar(3);
    ASSERT_TRUE(tap(*bar->toggleBtn()));
    EXPECT_TRUE(bar->isVoiceMode());
    EXPECT_FALSE(platform::ui::EventInjector::isVisible(*bar->growingTextView()));
    EXPECT_EQ(bar->voiceBtn()->frame(), (Rect{44, 7, 188, 30}));
    for (const auto& c : kHoldCases) {
        SCOPED_TRACE(c.name);
        hold(*bar->voiceBtn(), c.moves);
        EXPECT_EQ(calls->take(), c.calls);
    }
    // Back to typing with the keyboard.
    ASSERT_TRUE(tap(*bar->toggleBtn()));
    EXPECT_FALSE(bar->isVoiceMode());
    EXPECT_TRUE(Keyboard::shared()->isVisible());
    EXPECT_TRUE(platform::ui::EventInjector::isVisible(*bar->growingTextView()));
}

TEST_F(ChatBars, NotificationBarSpeechAlbumAndKeyboard) {
    auto bar = View::make<quv::NbChatToolView>(2);
    bar->setDelegate(calls);
    window->addSubview(bar);
    auto field = View::make<platform::ui::TextField>(Rect{10, 100, 300, 40});
    window->addSubview(field);
    EXPECT_EQ(bar->frame(), (Rect{0, 524, 320, 44}));
    auto local = std::dynamic_pointer_cast<platform::LocalSpeechRecognizer>(platform::SpeechRecognizer::shared());
    ASSERT_TRUE(local);
    local->setTranscript({"明天", "春游"});

    ASSERT_TRUE(tap(*bar->albumBtn()));
    ASSERT_TRUE(tap(*bar->speechBtn()));
    EXPECT_TRUE(bar->isVoiceRecognizing());
    ASSERT_TRUE(tap(*bar->speechBtn()));  // stop speaking: the text follows
    EXPECT_FALSE(bar->isVoiceRecognizing());
    // A session stopped by the form hears nothing.
    ASSERT_TRUE(tap(*bar->speechBtn()));
    bar->stopVoiceRecognizing();
    letTimePass();
    EXPECT_FALSE(bar->isVoiceRecognizing());
    ASSERT_EQ(local->sessions().size(), 2u);
    EXPECT_EQ(local->sessions()[0].appId, "quv-speech-local");
    EXPECT_TRUE(local->sessions()[1].cancelled);

    // Riding on the keyboard only while registered.
    bar->registerKeyboardNotify();
    ASSERT_TRUE(tap(*field));
    bar->closeToolView();
    letTimePass();
    bar->removeKeyboardNotify();
    ASSERT_TRUE(tap(*field));
    window->endEditing(true);
    letTimePass();
    EXPECT_EQ(calls->take(),
              (std::vector<std::string>{"selectedAlbum", "voiceText 明天春游", "show y 308", "hidden y 524"}));
}
