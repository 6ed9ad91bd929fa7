// The person card: its rows by edition, viewer and person type (a table
// over the row builder), another teacher's classes and subjects from the
// homework module, the buttons by role, the own card's avatar from the
// photo library uploaded (type 4, then 10007) and stored, and the profile
// checks and review states of the editions that edit the own card.
#include <gtest/gtest.h>

#include <filesystem>

#include "contacts/ContactTexts.h"
#include "contacts/PersonDetailViewController.h"
#include "data/DataDefault.h"
#include "data/HttpTransport.h"
#include "data/NetworkHelper.h"
#include "homework/HomeworkModuleData.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/RelationSelectViewController.h"
#include "settings/account/GradeAndClassSelectViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/contacts/ContactScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ShownText.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/buttons/Buttons.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using Row = PersonDetailViewController::Row;

namespace {

// Builds a model from the kind of dictionary the server sends. The update lets a caller's key win
// over the defaults, so {"name", "陈立"} replaces "某人", while a call without fields keeps id, type
// and that name. A dictionary the model refuses is reported as a failure, yet the model is still
// returned.
std::shared_ptr<PersonModel> person(int64_t id, int32_t type, const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json dict = {{"id", id}, {"type", type}, {"name", "某人"}};
    dict.update(fields);
    auto model = std::make_shared<PersonModel>();
    EXPECT_TRUE(model->fillFromDictionary(dict));
    return model;
}

// Turns rows into "title=value" lines so that a whole card compares as a list, order included. A
// row that carries a model is written with its name in brackets and its text is ignored, so
// "亲属关系=[父亲]" and "亲属关系=父亲" are different results.
std::vector<std::string> describe(const std::vector<Row>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows)
        lines.push_back(row.title + "=" + (row.model ? "[" + row.model->name + "]" : row.text));
    return lines;
}

// Fixture for tests that look at one card at a time. The two members are strong references to the
// latest card and its navigation stack, so both live on after the window lets go of them, until
// the next open() or a reset.
class PersonCard : public ContactScreensTest {
protected:
    // Person and edit flag are set before the push, so the card has them when it first loads. Time
    // then passes, during which the card may already send its requests, so replies and holds
    // belong before this call. Each call replaces the card and the stack of the one before.
    std::shared_ptr<PersonDetailViewController> open(const std::shared_ptr<PersonModel>& shown, bool canEdit = false) {
        card = std::make_shared<PersonDetailViewController>();
        card->setPerson(shown);
        card->canEdit = canEdit;
        nav = host(std::make_shared<BaseViewController>());
        nav->pushViewController(card, false);
        letTimePass();
        return card;
    }
    std::string userModule() { return DataConfig::GET_USER_MODULE(); }

    std::shared_ptr<PersonDetailViewController> card;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// Feeds the static row builder directly, without opening a card, so each result depends on the
// inputs, the edition that runs and the device's time zone.
TEST_F(PersonCard, RowsFollowTheEditionTheViewerAndThePersonsType) {
    auto relation = NameValueModel::createWithModelId("", "父亲", std::nullopt);
    auto phoneReply = std::make_shared<PhoneBindedInfoModel>();
    phoneReply->serviceNumber = "10658000";
    phoneReply->phone = "13800000099";
    phoneReply->businessName = "家校通";
    phoneReply->businessType = 1;
    phoneReply->expireDate = platform::Date::fromMillis(1767225600000);  // 2026-01-01 08:00 in Shanghai
    auto school = NameValueModel::createWithModelId("3101", "青禾实验小学", std::nullopt);
    auto klass = NameValueModel::createWithModelId("41", "三年级一班", std::nullopt);
    // The edition has a default, so a case names one only when its rows depend on it. Inputs that
    // are left out keep the defaults of RowInputs, which stand for what has not been answered or
    // does not apply.
    struct Case {
        const char* name;
        const char* edition = edition::kTarsel;
        PersonDetailViewController::RowInputs in;
        std::vector<std::string> rows;
    };
    // Neither person is complete on purpose: the parent has no student number, which gives the row
    // "暂无学号", and the teacher's classes and subjects come from the inputs, not from this
    // dictionary.
    auto parent = person(6001, 2, {{"stuName", "林小雨"}, {"phone", "13800000002"}});
    auto teacher = person(5002, 1, {{"phone", "13800000011"}, {"shortPhone", "6611"}});
    // The lists are compared element by element, so they fix the order as well as the texts.
    // Masking keeps the first three and last four digits: 13800000011 becomes "138 **** 0011". The
    // same phone reply gives five service rows in one edition but only the two numbers in the
    // editing one, and a missing person still yields a phone row with an empty value.
    const std::vector<Case> cases = {
        {.name = "a teacher sees a parent with the phone last",
         .in = {.person = parent, .viewerIsTeacher = true, .relation = relation},
         .rows = {"学生姓名=林小雨", "学生学号=暂无学号", "亲属关系=[父亲]", "联系电话:=13800000002"}},
        {.name = "a parent sees a teacher without the phone",
         .in = {.person = teacher, .viewerIsParent = true},
         .rows = {"所带班级=暂未提供", "所授课程=暂未提供", "校园网短号=6611"}},
        {.name = "a teacher sees a teacher: the phone before the short number, classes joined",
         .in = {.person = teacher, .viewerIsTeacher = true, .classNames = {"一班", "二班"}, .subjectNames = {"数学"}},
         .rows = {"所带班级=一班,二班", "所授课程=数学", "联系电话:=13800000011", "校园网短号=6611"}},
        {.name = "one edition masks a teacher's phone and leaves out the student number",
         .edition = edition::kOrvin,
         .in = {.person = teacher, .viewerIsTeacher = true},
         .rows = {"所带班级=暂未提供", "所授课程=暂未提供", "联系电话:=138 **** 0011", "校园网短号=6611"}},
        {.name = "a public account stored as a person: the phone only",
         .in = {.person = person(9, personType::kPublicAccount, {{"phone", "123"}}), .viewerIsTeacher = true},
         .rows = {"联系电话:=123"}},
        {.name = "nobody found", .in = {.viewerIsTeacher = true}, .rows = {"联系电话:="}},
        {.name = "one edition's own card of a parent with its service",
         .edition = edition::kLunvar,
         .in = {.person = parent,
                .viewerIsParent = true,
                .ownCard = true,
                .relation = relation,
                .phoneModel = phoneReply},
         .rows = {"学生姓名=林小雨", "学生学号=暂无学号", "亲属关系=[父亲]", "服务号码=10658000",
                  "付费号码=13800000099", "订购业务:=家校通", "订购方式:=体验用户", "到期时间:=2026-01-01"}},
        {.name = "the editing editions put school and class first",
         .edition = edition::kWendaroProvince,
         .in = {.person = parent,
                .viewerIsParent = true,
                .ownCard = true,
                .relation = relation,
                .phoneModel = phoneReply,
                .canEdit = true,
                .school = school,
                .klass = klass},
         .rows = {"所在学校=[青禾实验小学]", "所在班级=[三年级一班]", "学生姓名=林小雨", "学生学号=暂无学号",
                  "亲属关系=[父亲]", "服务号码=10658000", "付费号码=13800000099"}},
    };
    // The expiry date is an instant, and the day printed for it depends on the device's zone.
    // 1767225600000 is midnight UTC on 2026-01-01, which is still 2025-12-31 anywhere west of
    // Greenwich, so the zone is fixed for the loop.
    platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        EXPECT_EQ(describe(PersonDetailViewController::rowsFor(c.in)), c.rows);
    }
    // Gives the device zone back for the tests that follow. The loop uses EXPECT and not ASSERT,
    // so a failing case does not skip this line.
    platform::TimeZone::setDeviceForTesting(std::nullopt);
}

// Takes its expectations from the look table itself, so an edition added there is covered without
// a change here. Each edition opens three cards in turn: teacher on teacher, teacher on parent,
// parent on parent.
TEST_F(PersonCard, EveryLookShowsOnItsEditionsCard) {
    using B = PersonDetailLook::Buttons;
    for (const auto& [name, row] : editionRows(PersonDetailLook::table())) {
        const PersonDetailLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        signInAs(personType::kTeacher);
        // With the OA right taken away, a look that needs it must show a disabled SMS button and
        // any other look an enabled one. With the right left on, the two could not be told apart.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.canUseOA = false; });
        const Route classes = commandRoute(DataConfig::GET_HOMEWORK_MODULE(), HomeworkModuleData::kTeacherClassesCmd);
        reply(DataConfig::GET_HOMEWORK_MODULE(), HomeworkModuleData::kTeacherClassesCmd,
              {{"subjects", nlohmann::json::array()}, {"classes", nlohmann::json::array()}});
        // The counts below are per edition, so requests of earlier editions and of the sign-in are
        // dropped just before the card opens.
        backend.clearRequests();

        // A teacher's card of another teacher: its classes asked for, its phone masked or not, its SMS.
        open(person(5002, 1, {{"phone", "13800000011"}, {"quvEnable", true}}));
        // Compares addresses, not contents: the card has to use this edition's own table entry.
        // Two editions with equal values would otherwise hide a wrong lookup.
        EXPECT_EQ(&card->look(), &look);
        // Waiting makes sense only where a request is due. The pause after it leaves time for a
        // second or an unwanted request to arrive, so that the exact count of one or zero means
        // something.
        if (look.asksTeachersClasses) {
            EXPECT_TRUE(backend.waitForRequests(classes, 1));
        }
        letTimePass();
        EXPECT_EQ(backend.requestsFor(classes).size(), look.asksTeachersClasses ? 1u : 0u);
        const auto rows = describe(card->rows());
        // Exactly one row may match: zero means a missing or wrongly masked phone, two a repeated
        // row.
        EXPECT_EQ(std::count(rows.begin(), rows.end(),
                             std::string("联系电话:=") + (look.masksTeacherPhone ? "138 **** 0011" : "13800000011")),
                  1);
        // For a teacher looking at a teacher, each button layout but None includes the SMS button.
        // Its presence is asserted because the block below dereferences it.
        const bool teacherSms = look.buttons != B::None;
        ASSERT_EQ(card->smsButton() != nullptr, teacherSms);
        if (teacherSms) {
            EXPECT_EQ(card->smsButton()->title(), ContactTexts::text("smsTitle", look.smsTitle));
            EXPECT_EQ(card->smsButton()->isEnabled(), !look.smsNeedsOA);
        }
        // Takes the card off the window and lets its pending work run out, so that nothing of it
        // reaches the next card's checks.
        window->setRootViewController(nullptr);
        letTimePass(3000);

        // A teacher's card of a parent: the buttons, the student number, where the SMS button leads.
        open(person(6001, 2, {{"quvEnable", true}, {"stuName", "林小雨"}}));
        letTimePass();
        EXPECT_EQ(card->phoneButton() != nullptr, look.buttons != B::None);
        ASSERT_EQ(card->smsButton() != nullptr, look.buttons != B::None);
        const auto parentRows = describe(card->rows());
        // The person has no number, so the row appears with its placeholder, or not at all in an
        // edition that hides it; the count is 1 or 0.
        EXPECT_EQ(std::count(parentRows.begin(), parentRows.end(), "学生学号=暂无学号"),
                  look.hidesStudentNumber ? 0 : 1);
        if (card->smsButton()) {
            ASSERT_TRUE(tap(*card->smsButton()));
            letTimePass();
            // open() has replaced the stack, so its top is what this card's button pushed: the
            // notice form in editions that have one, otherwise the new message screen.
            EXPECT_EQ(screenClassName(*nav->topViewController()),
                      look.noticeForm ? "SendNotifyViewController" : "SendNewMessageViewController");
        }
        window->setRootViewController(nullptr);
        letTimePass(3000);

        // A parent's card of another parent: only the editions that always call offer the call.
        signInAs(personType::kParent);
        open(person(6002, 2, {{"quvEnable", true}}));
        EXPECT_EQ(card->phoneButton() != nullptr, look.buttons == B::CallAlways);
        EXPECT_FALSE(card->smsButton());
        window->setRootViewController(nullptr);
        // Clearing the window's root is not enough, because the fixture still holds both objects.
        // They are released here so that no card of this edition is kept alive by the fixture when
        // runAs switches to the next.
        nav.reset();
        card.reset();
        letTimePass(3000);
    }
}

TEST_F(PersonCard, AnotherTeachersClassesComeFromTheHomeworkModule) {
    signInAs(personType::kTeacher);
    // The held answer keeps the card in its waiting state until release(), so the placeholder can
    // be checked without racing the reply. The hold has to be in place before the card opens.
    auto held = backend.hold(commandRoute(DataConfig::GET_HOMEWORK_MODULE(), HomeworkModuleData::kTeacherClassesCmd));
    reply(DataConfig::GET_HOMEWORK_MODULE(), HomeworkModuleData::kTeacherClassesCmd,
          {{"subjects", {{{"id", 2}, {"name", "数学"}}, {{"id", 3}, {"name", "科学"}}}},
           {"classes", {{{"id", 41}, {"name", "三年级一班"}}, {{"id", 42}, {"name", "三年级二班"}}}}});
    open(person(5002, 1, {{"phone", "13800000011"}, {"name", "陈立"}}));
    EXPECT_EQ(card->title(), "详细资料");
    EXPECT_EQ(card->rows().front().text, "暂未提供");
    held.release();
    // The rows are read afresh on each poll, since the answer changes them. The wait ends as soon
    // as the first row, the classes, is no longer the placeholder.
    ASSERT_TRUE(WAIT_FOR(card->rows().front().text != "暂未提供"));
    // Several names are joined with commas and no space, as in "数学,科学". The short number was not
    // part of the person, so its row keeps the placeholder even after the answer.
    EXPECT_EQ(describe(card->rows()), (std::vector<std::string>{"所带班级=三年级一班,三年级二班", "所授课程=数学,科学",
                                                                "联系电话:=13800000011", "校园网短号=暂未提供"}));
    auto bodies = bodiesFor(DataConfig::GET_HOMEWORK_MODULE(), HomeworkModuleData::kTeacherClassesCmd);
    ASSERT_EQ(bodies.size(), 1u);
    // The request has to name the teacher on the card. 5002 differs from 5001, the id this file's
    // own-card tests use for the signed-in teacher, so sending the viewer's id would show.
    EXPECT_EQ(bodies[0]["userId"].get<int64_t>(), 5002);
    EXPECT_EQ(bodies[0]["userType"].get<int64_t>(), 1);
    EXPECT_EQ(card->nameLabel()->text(), "陈立");
    EXPECT_EQ(card->typeLabel()->text(), "教师");
    // The table is laid out 2 points shorter than the height the card computes for it.
    EXPECT_EQ(card->editTableView()->frame().height(), card->heightForTableView - 2);
    letTimePass();
    keepScreenshot("person-card-teacher");
}

// The call and notice buttons depend on who looks at whom, while the chat button is there and
// enabled in all three cases. The two parent cases show that a parent without the service keeps
// the notice button, but disabled.
TEST_F(PersonCard, TheButtonsFollowTheViewersRole) {
    struct Case {
        const char* name;
        int32_t viewer;
        std::shared_ptr<PersonModel> shown;
        // The last flag is looked at only when the notice button exists, so its value in the first
        // case is not checked.
        bool call, notice, noticeEnabled;
    };
    const std::vector<Case> cases = {
        {.name = "a parent sees a teacher: chat only",
         .viewer = 2,
         .shown = person(5002, 1),
         .call = false,
         .notice = false,
         .noticeEnabled = false},
        {.name = "a teacher sees a parent without the service",
         .viewer = 1,
         .shown = person(6003, 2, {{"quvEnable", false}}),
         .call = true,
         .notice = true,
         .noticeEnabled = false},
        {.name = "a teacher sees a parent with it",
         .viewer = 1,
         .shown = person(6001, 2, {{"quvEnable", true}}),
         .call = true,
         .notice = true,
         .noticeEnabled = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.viewer);
        reply(DataConfig::GET_HOMEWORK_MODULE(), HomeworkModuleData::kTeacherClassesCmd,
              {{"subjects", nlohmann::json::array()}, {"classes", nlohmann::json::array()}});
        open(c.shown);
        EXPECT_EQ(card->phoneButton() != nullptr, c.call);
        EXPECT_EQ(card->smsButton() != nullptr, c.notice);
        if (card->smsButton()) {
            EXPECT_EQ(card->smsButton()->title(), "发通知");
            EXPECT_EQ(card->smsButton()->isEnabled(), c.noticeEnabled);
        }
        // Asserted, not expected, because the lines below dereference the button.
        ASSERT_TRUE(card->chatButton());
        EXPECT_TRUE(card->chatButton()->isEnabled());
        EXPECT_EQ(card->chatButton()->title(), "发消息");
        // Each button shows its whole title.
        for (const auto& button : {card->phoneButton(), card->smsButton(), card->chatButton()}) {
            // The list holds a null for each button this role does not get, as with call and
            // notice in the first case.
            if (button) {
                EXPECT_TRUE(labelShowsWholeText(*button->topTitleLabel())) << button->title();
            }
        }
        letTimePass(3000);
    }
}

TEST_F(PersonCard, EveryTitleStandsApartFromItsValueInEveryEdition) {
    // Each row's title, as wide as its text, ends before its value begins.
    auto expectApart = [&](const std::string& who) {
        auto& table = *card->editTableView();
        // Frames are measured below, so pending layout has to be done first, for the window here
        // and for each cell after it is fetched.
        window->layoutIfNeeded();
        long rows = 0;
        for (long s = 0; s < table.numberOfSections(); ++s) {
            for (long r = 0; r < table.numberOfRowsInSection(s); ++r, ++rows) {
                auto cell = table.cellForRowAtIndexPath(ui::IndexPath::forRow(r, s));
                ASSERT_TRUE(cell);
                cell->layoutIfNeeded();
                auto title = cell->textLabel();
                // Starts from the cell's standard detail label, but a visible label or text field
                // placed in the content view takes its place as the value, and the last such view
                // wins. Hidden ones are passed over because they cover nothing.
                std::shared_ptr<ui::View> value = cell->detailTextLabel();
                for (const auto& sub : cell->contentView()->subviews())
                    if (sub != title && sub != value && !sub->isHidden() &&
                        (std::dynamic_pointer_cast<ui::Label>(sub) || std::dynamic_pointer_cast<ui::TextField>(sub)))
                        value = sub;
                SCOPED_TRACE(who + " " + title->text());
                // Title and value may sit in different parent views, so both are converted to
                // window coordinates before they are compared.
                const ui::Rect titleFrame = title->convertRect(title->bounds(), window.get());
                const ui::Rect valueFrame = value->convertRect(value->bounds(), window.get());
                EXPECT_FALSE(titleFrame.intersects(valueFrame))
                    << titleFrame.minX() << "-" << titleFrame.maxX() << " / " << valueFrame.minX();
                // The title's natural width is rounded up and allowed half a point of slack: a
                // text of 63.2 counts as 64 and still fits a frame of 63.5. Without this check a
                // cut-off title would pass as standing apart.
                EXPECT_LE(std::ceil(title->sizeThatFits({0, 0}).width), titleFrame.width() + 0.5)
                    << "the title is cut short";
            }
        }
        // Guards against an empty table, for which the loops above would check nothing and the
        // test would pass.
        EXPECT_GE(rows, 2) << who;
    };
    for (const auto& name : knownEditions()) {
        SCOPED_TRACE(name);
        runAs(name);
        signInAs(personType::kTeacher);
        reply(DataConfig::GET_HOMEWORK_MODULE(), HomeworkModuleData::kTeacherClassesCmd,
              {{"subjects", nlohmann::json::array()}, {"classes", nlohmann::json::array()}});
        reply(
            userModule(), UserModuleData::kBindedPhoneInfoCmd,
            {{"serviceNumber", "10658000"}, {"phone", "13800000099"}, {"businessName", "家校通"}, {"businessType", 2}});
        // The own card of a teacher without a short number: "校园网短号" beside "暂未提供".
        open(person(5001, 1, {{"name", "王晓岚"}, {"phone", "13800000001"}}));
        // Measuring waits for the card's requests to be answered, because the answers can still
        // change the rows.
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        ASSERT_TRUE(showsText("暂未提供"));
        expectApart("teacher");
        keepScreenshot("own-card-" + name);
        // The own card of a parent, with the service rows of the editions that show them.
        signInAs(personType::kParent);
        open(person(6001, 2, {{"stuName", "林小雨"}, {"relation", "父亲"}}));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        expectApart("parent");
    }
}

// Follows one picture through the whole chain: the sheet, the picker, the upload, then the profile
// change that passes the uploaded picture on. The upload is held halfway to show that a second
// picture is ignored in the meantime.
TEST_F(PersonCard, TheOwnAvatarFromThePhotoLibraryIsUploadedOnceAndStored) {
    signInAs(personType::kTeacher);
    const std::string uploadUrl = NetworkHelper::uploadImageUrlForType(UserModuleData::kUserPictureUpload);
    // Routes are matched by path, so the server's base address is cut off the front of the full
    // upload URL. This relies on the URL beginning with that base.
    Route upload{uploadUrl.substr(backend.baseUrl().size())};
    // The upload answers with JSON labelled as plain text, so the card has to parse the body
    // without relying on its content type.
    backend.on(upload, Reply{.contentType = "text/plain",
                             .body = nlohmann::json{{"state", 1}, {"thumb", "t.jpg"}, {"original", "o.jpg"}}.dump()});
    reply(userModule(), UserModuleData::kModifyUserInfoCmd);
    auto library = platform::PhotoLibrary::sharedPhotoLibrary();
    // The folder has to exist before the picture is written into it. It is the only one this test
    // adds, and the picker takes it by index 0 further down.
    std::filesystem::create_directories(library->cameraRoll());
    solidImage({40, 40}, ui::Color::withRGB255(200, 40, 40))->writePNG(library->cameraRoll() / "a.png");
    platform::MediaSources::setPhotoLibraryAuthorization(platform::MediaAuthorization::Authorized);

    open(person(5001, 1, {{"name", "王晓岚"}}));
    EXPECT_EQ(card->title(), "我的资料");
    EXPECT_FALSE(card->chatButton()) << "no button bar on the own card";
    // The avatar's sheet: "从相册选择".
    ASSERT_TRUE(tap(*card->avatarView()));
    letTimePass();
    ASSERT_TRUE(tap(*byText("从相册选择")));
    letTimePass();
    // The picker may be presented by the card itself or by its navigation controller, so either is
    // accepted.
    auto presented = card->presentedViewController() ? card->presentedViewController() : nav->presentedViewController();
    auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(presented);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType, platform::MediaSourceType::SavedPhotosAlbum);
    // Held before the photo is used, so the upload is certainly still unanswered when the second
    // picture is offered.
    auto held = backend.hold(upload);
    picker->choosePhotoAtIndex(0);
    picker->usePhoto();
    letTimePass();
    // A second photo while the first is out sends nothing.
    card->updateUserIcon(solidImage({10, 10}, ui::Color::black()));
    held.release();
    // The profile command goes out only after the upload has answered. Once it and the success
    // text have been seen, the upload count covers the full run, and one request proves that the
    // second picture was dropped.
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(userModule(), UserModuleData::kModifyUserInfoCmd).empty()));
    ASSERT_TRUE(WAIT_FOR(overlayShows(PersonDetailViewController::kUpdatedText)));
    EXPECT_EQ(backend.requestsFor(upload).size(), 1u);
    // The thumb name comes from the upload's answer, so the current role was updated from it, not
    // from the local file "a.png".
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->avatarThumb, "t.jpg");
    EXPECT_TRUE(UserModuleData::getUserImageWithFileName("5001")) << "the picture is kept under the role id";
}

TEST_F(PersonCard, ARefusedCameraOrACancelledSheetSendsNothing) {
    signInAs(personType::kTeacher);
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Denied);
    open(person(5001, 1));
    ASSERT_TRUE(tap(*card->avatarView()));
    letTimePass();
    ASSERT_TRUE(tap(*byText("拍照")));
    letTimePass();
    // Alerts are searched by their message, so others on screen at the same time do not disturb
    // the check.
    bool asked = false;
    for (const auto& alert : ui::AlertView::visibleAlerts())
        asked = asked || alert->message() == std::string("请在设备的\"设置-隐私-相机\"中允许访问相机");
    EXPECT_TRUE(asked);
    // The alert is closed so that the next tap can reach the avatar and bring up the sheet again.
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    letTimePass();
    ASSERT_TRUE(tap(*card->avatarView()));
    letTimePass();
    ASSERT_TRUE(tap(*byText("取消")));
    letTimePass();
    EXPECT_FALSE(card->presentedViewController());
    EXPECT_TRUE(bodiesFor(userModule(), UserModuleData::kModifyUserInfoCmd).empty());
}

// The first check that fails decides the message: class, then an empty name, then the name's
// length, then the relation. An empty optional means the profile is accepted.
TEST_F(PersonCard, ProfileChecksComeInTheirOrder) {
    struct Case {
        std::optional<std::string> classId;
        std::string name, relation;
        std::optional<std::string> refusal;
    };
    // In the first case everything is missing and only the class is reported. Class "0" counts as
    // none chosen. Length is counted in characters, not bytes: six Chinese characters take 18
    // bytes in UTF-8 and pass, seven are refused. Only a truly empty name is refused, so three
    // spaces get through.
    const std::vector<Case> cases = {
        {.classId = std::nullopt, .name = "", .relation = "", .refusal = "请选择班级"},
        {.classId = "0", .name = "林小雨", .relation = "父亲", .refusal = "请选择班级"},
        {.classId = "41", .name = "", .relation = "", .refusal = "请输入学生姓名"},
        {.classId = "41", .name = "一二三四五六七", .relation = "父亲", .refusal = "姓名最多输入6个字符"},
        {.classId = "41", .name = "一二三四五六", .relation = "", .refusal = "请选择亲属关系"},
        {.classId = "41", .name = "一二三四五六", .relation = "父亲", .refusal = std::nullopt},
        {.classId = "41", .name = "   ", .relation = "父亲", .refusal = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PersonDetailViewController::profileRefusal(c.classId, c.name, c.relation), c.refusal);
    }
}

// Runs edit, change, submit and review once for each state the server can answer with here. The
// class stays 41 throughout, so no alert about changing class has to be answered, unlike in the
// test with the choosers.
TEST_F(PersonCard, AnEditedProfileIsSubmittedAndItsReviewStateShows) {
    runAs(edition::kWendaroProvince);
    signInAs(personType::kParent);
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) {
        r.schoolId = 3101;
        r.classId = 41;
        r.className = "三年级一班";
        r.relation = "父亲";
        r.level = 2;
    });
    reply(userModule(), UserModuleData::kGetUserInfoCmd,
          {{"classId", 41}, {"className", "三年级一班"}, {"gradeId", 3}, {"gradeName", "三年级"}});
    reply(userModule(), UserModuleData::kBindedPhoneInfoCmd, {{"serviceNumber", "10658000"}, {"phone", "138"}});
    struct Case {
        int64_t state;
        std::vector<std::string> bar;  // the bar's visible texts, empty when none shows
        bool checking;
    };
    const std::vector<Case> cases = {
        {.state = 1, .bar = {"老师正在处理您的申请，请耐心等待"}, .checking = true},
        {.state = -1, .bar = {}, .checking = false},
        // A refusal shows its bar once: the second call of the answer removes it.
        {.state = 2, .bar = {}, .checking = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The stored flag outlives a card, so it is removed for each case to start from the same
        // point whatever the one before left behind.
        DataDefault::removeWithKey("hasReadTransferStateFail", false);
        reply(userModule(), UserModuleData::kUpdateUserInfoCmd, {{"transferState", c.state}});
        open(person(6001, 2, {{"stuName", "林小雨"}, {"relation", "父亲"}}), true);
        // The profile request holds the edit item until it answers; the service numbers come with their note.
        ASSERT_TRUE(WAIT_FOR(card->editItem() && card->editItem()->isEnabled() && card->hintLabel()->superview()));
        letTimePass();
        ASSERT_TRUE(card->editItem());
        // The same bar item serves both steps. This tap enters editing and turns its title into
        // "提交"; the tap further down submits, after which it reads "编辑" again.
        ASSERT_TRUE(tap(*card->editItem()));
        EXPECT_TRUE(card->isEditing());
        EXPECT_EQ(card->editItem()->currentTitle(), "提交");
        letTimePass();
        window->layoutIfNeeded();
        auto field = card->nameTextFiled();
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->isEnabled()) << "the name is editable while editing";
        // A tap needs a point of the field that is not covered. If there is none, the failure
        // prints the overlay's texts, which tell what lies on top.
        ASSERT_TRUE(ui::EventInjector::visibleCenter(*field)) << ::testing::PrintToString(overlayTexts());
        ASSERT_TRUE(tap(*field));
        // Three backspaces remove the three characters of "林小雨"; the new name is also three long
        // and so within the limit of six.
        input.pressBackspace(3);
        ASSERT_TRUE(input.type("林小禾"));
        // Recorded requests pile up over the cases, so from the second one on the number is not
        // zero. The check is therefore for exactly one more than before this submit.
        const size_t before = bodiesFor(userModule(), UserModuleData::kUpdateUserInfoCmd).size();
        ASSERT_TRUE(tap(*card->editItem()));
        ASSERT_TRUE(WAIT_FOR(!card->isEditing()));
        auto bodies = bodiesFor(userModule(), UserModuleData::kUpdateUserInfoCmd);
        ASSERT_EQ(bodies.size(), before + 1);
        EXPECT_EQ(bodies.back()["stuName"].get<std::string>(), "林小禾");
        EXPECT_EQ(bodies.back()["classId"].get<int64_t>(), 41);
        EXPECT_EQ(bodies.back()["relationShip"].get<std::string>(), "父亲");
        auto bar = card->tableFootView();
        // The bar view exists even when it is not shown, and then has no superview. Its labels are
        // read only when it is attached, so a detached bar counts as empty.
        std::vector<std::string> shown = bar->superview() ? labelsIn(*bar) : std::vector<std::string>{};
        EXPECT_EQ(shown, c.bar);
        EXPECT_EQ(card->isChecking(), c.checking);
        EXPECT_EQ(card->editItem()->currentTitle(), "编辑");
        EXPECT_TRUE(DataDefault::boolForKey("kUserEditPersonalDetailKey", true));
        letTimePass(3000);
    }
}

TEST_F(PersonCard, TheOwnCardsClassAndRelationComeFromTheirChoosers) {
    runAs(edition::kWendaroProvince);
    signInAs(personType::kParent);
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) {
        r.schoolId = 3101;
        r.classId = 41;
        r.className = "三年级一班";
        r.relation = "父亲";
        r.level = 2;
    });
    reply(userModule(), UserModuleData::kGetUserInfoCmd,
          {{"classId", 41}, {"className", "三年级一班"}, {"gradeId", 3}, {"gradeName", "三年级"}});
    reply(userModule(), UserModuleData::kBindedPhoneInfoCmd, {{"serviceNumber", "10658000"}, {"phone", "138"}});
    reply(userModule(), UserModuleData::kUpdateUserInfoCmd, {{"transferState", -1}});
    reply(userModule(), UserModuleData::kRelationArrayCmd, {{"relationships", {"父亲", "母亲", "其他"}}});
    // One command serves both levels of the chooser. Grade 0, or no grade at all, lists the
    // grades; any other lists classes, so gradeId 3 brings classes 41 and 42. The ids are strings
    // here, though the profile is later submitted with a number.
    backend.onRequest(commandRoute(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kClassInfoByGradeCmd),
                      [](const RecordedRequest& request) {
                          const nlohmann::json body = request.json ? *request.json : nlohmann::json::object();
                          nlohmann::json reply = envelope(1, "ok", BasicModuleData::kClassInfoByGradeCmd);
                          reply["items"] = body.value("gradeId", int64_t{0}) == 0
                                               ? nlohmann::json::array({{{"id", "2"}, {"name", "二年级"}},
                                                                        {{"id", "3"}, {"name", "三年级"}}})
                                               : nlohmann::json::array({{{"id", "41"}, {"name", "三年级一班"}},
                                                                        {{"id", "42"}, {"name", "三年级二班"}}});
                          return Reply{.body = reply.dump()};
                      });
    open(person(6001, 2, {{"stuName", "林小雨"}, {"relation", "父亲"}}), true);
    ASSERT_TRUE(WAIT_FOR(card->editItem() && card->editItem()->isEnabled()));
    // The own card also asks for the bound phone, with a loading prompt over
    // the rows until its answer comes (over real HTTP: later on a busy
    // machine) and the table is built again.
    ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
    WAIT_FOR(nothingUnderWay());
    letTimePass();
    ASSERT_TRUE(tap(*card->editItem()));
    letTimePass();
    // Taps the row showing the text in the table once it shows it.
    auto tapRowOf = [&](ui::TableView& table, const std::string& text) {
        std::shared_ptr<ui::TableViewCell> found;
        waitFor("a row showing " + text, [&] {
            window->layoutIfNeeded();
            for (long r = 0; r < table.numberOfRowsInSection(0) && !found; ++r) {
                auto cell = table.cellForRowAtIndexPath(ui::IndexPath::forRow(r, 0));
                if (cell && cell->textLabel()->text() == text) found = cell;
            }
            return found != nullptr;
        });
        return found && tap(*found);
    };
    // Taps a row of the card, then one row in each chooser screen. The top screen is looked up
    // again for every step because a choice may push another. Ending on the card shows that the
    // choosers closed themselves after the last choice.
    auto chooseIn = [&](const std::string& row, const std::vector<std::string>& steps) {
        ASSERT_TRUE(tapRowOf(*card->editTableView(), row)) << row;
        letTimePass();
        for (const auto& step : steps) {
            auto top = nav->topViewController();
            std::shared_ptr<ui::TableView> list;
            // Just one of the two casts can fit a chooser. On any other screen the list stays null
            // and the step fails with its name.
            if (auto grades = std::dynamic_pointer_cast<GradeAndClassSelectViewController>(top))
                list = grades->tableView();
            if (auto relations = std::dynamic_pointer_cast<RelationSelectViewController>(top))
                list = relations->tableView();
            ASSERT_TRUE(list) << step;
            ASSERT_TRUE(tapRowOf(*list, step)) << step;
            letTimePass();
        }
        EXPECT_EQ(nav->topViewController(), card);
    };
    // The class: the grade first (the card's grade and class are ticked), then its class.
    chooseIn("所在班级", {"三年级", "三年级二班"});
    chooseIn("亲属关系", {"母亲"});
    const auto rows = describe(card->rows());
    // The card already shows the choices here, before anything has been submitted.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "所在班级=[三年级二班]"), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "亲属关系=[母亲]"), 1);
    auto grades = bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kClassInfoByGradeCmd);
    ASSERT_EQ(grades.size(), 2u);
    // The fallback values are picked to fail: a missing gradeId reads as -1 and not as the
    // expected 0, and a missing school as 0, not 3101. The second request carries the grade that
    // was tapped.
    EXPECT_EQ(grades[0].value("gradeId", int64_t{-1}), 0);
    EXPECT_EQ(grades[0].value("schoolId", int64_t{0}), 3101);
    EXPECT_EQ(grades[1].value("gradeId", int64_t{0}), 3);
    // Submitted with the chosen class and relation.
    const size_t before = bodiesFor(userModule(), UserModuleData::kUpdateUserInfoCmd).size();
    ASSERT_TRUE(tap(*card->editItem()));
    // A new class is confirmed first.
    EXPECT_EQ(answerAlert("确定"),
              std::optional<std::string>("修改班级基础信息后，旧班级相关的消息将会被清空，请确定是否修改！"));
    // Waits for the count to grow past the one taken before the tap, so the body read next belongs
    // to this submit.
    ASSERT_TRUE(WAIT_FOR(bodiesFor(userModule(), UserModuleData::kUpdateUserInfoCmd).size() > before));
    auto sent = bodiesFor(userModule(), UserModuleData::kUpdateUserInfoCmd).back();
    // The role still held class 41 and "父亲" when the card opened, so these values show that the
    // choices were sent, not the stored profile.
    EXPECT_EQ(sent["classId"].get<int64_t>(), 42);
    EXPECT_EQ(sent["relationShip"].get<std::string>(), "母亲");
    letTimePass(3000);
}

}  // namespace
