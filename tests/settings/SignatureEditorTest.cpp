// The signature editor: the cut at 250 UTF-16 units with and without a
// composition in progress, the grey placeholder that editing clears and an
// empty text brings back, the return key, saving with the role's cached
// picture (upload, then 10007) and its refusals, the feedback mode that
// sends nothing, and the about screen's "帮助反馈" opening that mode.
#include <gtest/gtest.h>

#include <cairo.h>

#include <nlohmann/json.hpp>

#include "data/NetworkHelper.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "session/UserModuleData.h"
#include "settings/account/SignatureViewController.h"
#include "settings/setup/AboutViewController.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// The id also names the cached picture file, so cacheRolePicture must be given this same number.
const CentreRole kSignatureTeacher{.id = 5001, .type = 1, .name = "王晓岚", .className = "三年级一班"};

// The count is of pieces, not of UTF-16 units: "字" is one unit, but "😀" is two.
std::string signatureRepeat(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

// Keeps the open editor and its navigation stack, and reads the editor's text, counter and length
// for the tests. Those readers use the editor pointer directly, so open, or an assignment to the
// pointer, must come first.
class SignatureEditor : public CentreTest {
protected:
    // Mode and title are set before the push, so the editor already has them when it appears. Each
    // call replaces the editor of the one before.
    std::shared_ptr<SignatureViewController> open(int64_t mode, const std::string& title = "个性签名") {
        editor = std::make_shared<SignatureViewController>();
        editor->setMySignType(mode);
        editor->setTitle(title);
        stack = pushOverRoot(editor);
        return editor;
    }
    std::string text() const { return editor->conTextView()->text(); }
    std::string counter() const { return editor->numLabel()->text(); }
    // Counts UTF-16 units, as the limit does, and not the bytes of the UTF-8 string. "字" takes
    // three bytes but counts as one.
    size_t length() const { return platform::text::utf16Length(text()); }
    // The ASSERT macros need a function that returns void. A failure leaves this helper only,
    // while the test goes on and is still marked as failed.
    void beginEditing() {
        ASSERT_TRUE(tap(*editor->conTextView()));
        ASSERT_TRUE(editor->conTextView()->isEditing());
    }
    // The upload of the picture and the profile command, both answered.
    Route uploadRoute() {
        // The backend routes by path, so its base address is cut off the front of the full upload
        // address.
        const std::string url = NetworkHelper::uploadImageUrlForType(UserModuleData::kUserPictureUpload);
        return Route{url.substr(backend.baseUrl().size())};
    }
    // The file names in the good reply are the ones the profile command must repeat afterwards.
    // The bad reply has state 0 and a message of its own.
    void serveUpload(bool succeeds) {
        backend.on(
            uploadRoute(),
            Reply{.contentType = "text/plain",
                  .body = succeeds ? nlohmann::json{{"state", 1}, {"thumb", "t.jpg"}, {"original", "o.jpg"}}.dump()
                                   : envelope(0, "no", 0).dump()});
    }
    static void cacheRolePicture(int64_t roleId) {
        // The file name is the role's id in decimal, such as "5001". Saving in the editor sends
        // nothing until this picture exists.
        UserModuleData::saveUserImageToDiskWithFileName(std::to_string(roleId),
                                                        ui::Image::drawn({8, 8}, 1, [](cairo_t* cr) {
                                                            cairo_set_source_rgb(cr, 0.2, 0.6, 0.2);
                                                            cairo_paint(cr);
                                                        }));
    }
    std::vector<nlohmann::json> profileBodies() { return userBodies(UserModuleData::kModifyUserInfoCmd); }

    std::shared_ptr<SignatureViewController> editor;
    std::shared_ptr<BaseNavigationViewController> stack;
};

// Typed text is pasted at once; a composition is marked, then committed.
TEST_F(SignatureEditor, TextIsCutAt250UnitsExceptWhileAChineseCompositionIsMarked) {
    signIn({kSignatureTeacher});
    // marked and committed go together: the commit step reads committed whenever marked is set.
    struct Case {
        const char* name;
        const char* language;
        std::string before;                    // typed first
        std::optional<std::string> marked;     // then composed and left marked
        size_t lengthWhileMarked;              // the text's length with the mark (0: no mark)
        std::optional<std::string> committed;  // then committed with this
        size_t length;                         // at the end
    };
    const std::string a = "a", zi = "字", smile = "😀";
    // The lengths follow from the units. 249 letters and a smile make 251, and a cut at 250 would
    // split the pair, so 249 remain. A marked "ni hao" gives 248 + 6 = 254 and may stand under
    // Chinese input, while the committed text gives 248 + 3 = 251 and is cut to 250. Under en-US
    // the marked 248 + 5 = 253 is cut to 250 at once.
    const Case cases[] = {
        {.name = "300 pasted", .language = "en-US", .before = signatureRepeat(zi, 300), .length = 250},
        {.name = "251 pasted", .language = "zh-Hans", .before = signatureRepeat(a, 251), .length = 250},
        {.name = "250 kept", .language = "en-US", .before = signatureRepeat(a, 250), .length = 250},
        {.name = "a pair across the limit goes whole",
         .language = "en-US",
         .before = signatureRepeat(a, 249) + smile,
         .length = 249},
        {.name = "marked Chinese passes 250, committed is cut",
         .language = "zh-Hans",
         .before = signatureRepeat(zi, 248),
         .marked = "ni hao",
         .lengthWhileMarked = 254,
         .committed = "你好吗",
         .length = 250},
        {.name = "committed within the limit stays",
         .language = "zh-Hans",
         .before = signatureRepeat(zi, 240),
         .marked = "nihao",
         .lengthWhileMarked = 245,
         .committed = "你好",
         .length = 242},
        {.name = "another keyboard cuts a marked text at once",
         .language = "en-US",
         .before = signatureRepeat(zi, 248),
         .marked = "abcde",
         .lengthWhileMarked = 250,
         .committed = "abcde",
         .length = 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The language decides whether marked text may pass the limit, so it is set before the
        // editor opens and editing begins.
        ui::Keyboard::shared()->setActiveInputLanguages({c.language, "en-US"});
        open(SignatureViewController::kSignatureType);
        beginEditing();
        ASSERT_TRUE(input.type(c.before));
        if (c.marked) {
            ASSERT_TRUE(input.compose(*c.marked));
            EXPECT_EQ(length(), c.lengthWhileMarked);
            EXPECT_EQ(counter(), std::to_string(c.lengthWhileMarked) + "/250") << "the mark counts";
            ASSERT_TRUE(input.commitComposition(*c.committed));
        }
        EXPECT_EQ(length(), c.length);
        EXPECT_EQ(counter(), std::to_string(c.length) + "/250");
        // Compares the bytes both strings have in common. For 300 pasted "字" that is the 750 bytes
        // that were kept; for 248 with a composition it is the 744 bytes typed first.
        EXPECT_EQ(text().substr(0, std::min(c.before.size(), text().size())),
                  c.before.substr(0, std::min(c.before.size(), text().size())))
            << "the first units are kept";
        window->setRootViewController(nullptr);
    }
}

TEST_F(SignatureEditor, AtTheLimitTypingIsRefusedDeletingIsTakenAndReturnOnlyHidesTheKeyboard) {
    signIn({kSignatureTeacher});
    open(SignatureViewController::kSignatureType);
    beginEditing();
    ASSERT_TRUE(input.type(signatureRepeat("b", 250)));
    // The result is not asserted, since a refused change is what the next check looks for.
    input.type("c");
    EXPECT_EQ(length(), 250u) << "a change at 250 is refused";
    ASSERT_TRUE(input.pressBackspace());
    EXPECT_EQ(length(), 249u);
    EXPECT_EQ(counter(), "249/250");
    // At 249 units a line break would still fit, so its absence shows that the return key is
    // handled apart from the limit.
    ASSERT_TRUE(input.pressReturn());
    EXPECT_EQ(text().find('\n'), std::string::npos);
    EXPECT_FALSE(editor->conTextView()->isEditing()) << "the keyboard hides";
    EXPECT_FALSE(ui::Keyboard::shared()->isVisible());
}

TEST_F(SignatureEditor, ThePlaceholderGoesWhenEditingBeginsAndComesBackWhenTheTextIsEmpty) {
    signIn({kSignatureTeacher});
    // Mode 5 stands for a mode without a placeholder: the view must then stay empty before and
    // after editing.
    struct Case {
        int64_t mode;
        std::string placeholder;
    } cases[] = {
        {.mode = 1, .placeholder = SignatureViewController::signaturePlaceholder()},
        {.mode = 2, .placeholder = SignatureViewController::feedbackPlaceholder()},
        {.mode = 5, .placeholder = ""},
    };
    // Guards the comparisons below, which would prove little if both placeholders were empty.
    EXPECT_FALSE(cases[0].placeholder.empty());
    EXPECT_FALSE(cases[1].placeholder.empty());
    const ui::Color grey = ui::Color::withRGB255(179, 179, 179);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        auto view = editor->conTextView();
        EXPECT_EQ(view->text(), c.placeholder);
        EXPECT_EQ(view->textColor(), grey);
        // The placeholder sits in the text view as its text, yet the counter must not count it.
        EXPECT_EQ(counter(), "0/250");
        beginEditing();
        EXPECT_EQ(view->text(), "");
        if (!c.placeholder.empty()) {
            EXPECT_EQ(view->textColor(), ui::Color::black());
        }
        // Ending the editing is what brings back the placeholder and its grey colour.
        view->resignFirstResponder();
        EXPECT_EQ(view->text(), c.placeholder) << "left empty";
        EXPECT_EQ(view->textColor(), grey);
        beginEditing();
        // Only a text of no characters at all counts as empty here, whereas saving also refuses
        // one made of spaces.
        input.type("   ");
        view->resignFirstResponder();
        EXPECT_EQ(view->text(), "   ") << "spaces stay as typed";
        window->setRootViewController(nullptr);
    }
}

TEST_F(SignatureEditor, SavingSendsTheTextWithTheRolesPictureOrSaysWhyNot) {
    signIn({kSignatureTeacher});
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kModifyUserInfoCmd);

    // Untouched, or only spaces: refused with the overlay, nothing sent.
    open(SignatureViewController::kSignatureType);
    // The view holds the placeholder at this point, and saving must treat that as no text.
    ASSERT_TRUE(tap(*editor->sendButton()));
    EXPECT_TRUE(overlaysShow("内容不能为空"));
    // Each step clears its overlays, because the same message from the step before would satisfy
    // the next check.
    clearOverlays();
    beginEditing();
    input.type("  ");
    ASSERT_TRUE(tap(*editor->sendButton()));
    EXPECT_TRUE(overlaysShow("内容不能为空"));
    clearOverlays();

    // No cached picture for the role: nothing sent, nothing shown.
    beginEditing();
    // This is typed after the two spaces left from the refused attempt.
    input.type("今天也要加油");
    ASSERT_TRUE(tap(*editor->sendButton()));
    letTimePass();
    EXPECT_TRUE(overlayTexts().empty());
    EXPECT_TRUE(backend.requestsFor(uploadRoute()).empty());

    // With the picture: uploaded, then saved with the text as typed.
    cacheRolePicture(kSignatureTeacher.id);
    serveUpload(true);
    // The same text is sent again without retyping, so the cached picture is what makes the
    // difference.
    ASSERT_TRUE(tap(*editor->sendButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("设置成功")));
    // Exactly one body also shows that none of the earlier attempts reached the profile command.
    ASSERT_EQ(profileBodies().size(), 1u);
    // The leading spaces are still there: they are ignored when testing for an empty text but not
    // removed from what is sent.
    EXPECT_EQ(profileBodies()[0]["signature"], "  今天也要加油");
    EXPECT_EQ(profileBodies()[0]["original"], "o.jpg");
    EXPECT_EQ(profileBodies()[0]["thumb"], "t.jpg");
    // The signed-in role takes over the new thumbnail name as well.
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->avatarThumb, "t.jpg");
    EXPECT_EQ(stack->topViewController(), editor) << "the editor stays";
    clearOverlays();

    // A failed upload and a refused save both give the one fixed text.
    serveUpload(false);
    ASSERT_TRUE(tap(*editor->sendButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("设置失败,稍后再试")));
    EXPECT_FALSE(overlaysShow("头像上存失败")) << "the upload's own message is not shown";
    clearOverlays();
    // The upload works again, so this failure can only come from the profile command.
    serveUpload(true);
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kModifyUserInfoCmd, 0, "服务忙");
    ASSERT_TRUE(tap(*editor->sendButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("设置失败,稍后再试")));
    EXPECT_FALSE(overlaysShow("服务忙"));
    EXPECT_EQ(text(), "  今天也要加油") << "the text stays for another attempt";
}

TEST_F(SignatureEditor, HelpAndFeedbackOnTheAboutScreenOpensTheFeedbackEditorThatSendsNothing) {
    signIn({kSignatureTeacher});
    // Picture and upload are both ready, so the silence expected below comes from the feedback
    // mode and not from a missing condition.
    cacheRolePicture(kSignatureTeacher.id);
    serveUpload(true);
    auto about = std::make_shared<AboutViewController>();
    auto aboutStack = pushOverRoot(about);
    ASSERT_TRUE(tapIn(*about->view(), "帮助反馈"));
    letTimePass();
    // Storing the pushed screen in the fixture lets text and beginEditing work on it. The cast
    // gives null if another kind of screen is on top.
    editor = std::dynamic_pointer_cast<SignatureViewController>(aboutStack->topViewController());
    ASSERT_TRUE(editor) << "pushed on the about screen's stack";
    EXPECT_EQ(editor->mySignType, SignatureViewController::kFeedbackType);
    EXPECT_EQ(editor->title(), "意见反馈");
    EXPECT_EQ(text(), SignatureViewController::feedbackPlaceholder());
    beginEditing();
    input.type("希望增加夜间模式");
    ASSERT_TRUE(tap(*editor->sendButton()));
    // Gives an unwanted overlay or request time to appear before the checks for none.
    letTimePass();
    EXPECT_TRUE(overlayTexts().empty());
    EXPECT_TRUE(backend.requestsFor(uploadRoute()).empty());
    EXPECT_TRUE(profileBodies().empty());
}
