/*
 * Answers the public-account commands from a list it shares with its caller, and serves the
 * avatars, message pages and message pictures that go with it. The list and follow handlers work
 * on the shared accounts under their mutex, so a follow shows in the next list reply. The
 * categories are copied at registration and stay fixed. Message records, pages and pictures are
 * tied together by path functions of the message id, so the addresses in a pulled record fit the
 * files registered here. The handlers check no session.
 */
#include "tests/support/SampleSchoolPublicAccounts.h"

#include <cairo.h>

#include <string>

#include "contacts/ContactModuleData.h"
#include "data/DataConfig.h"
#include "platform/ui/Image.h"
#include "tests/support/SampleSection.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

// An account's avatar: a disc in one of four colours with a white signal
// (a dot and a ring around it).
std::string drawAccountAvatarPng(int64_t id) {
    static const double shades[][3] = {{0.2, 0.55, 0.85}, {0.95, 0.6, 0.2}, {0.3, 0.7, 0.45}, {0.75, 0.35, 0.6}};
    // Ids four apart share a colour: 7 and 11 both take the last. The id must not be negative, as
    // % would then give a negative index.
    const auto& shade = shades[id % 4];
    auto image = platform::ui::Image::drawn({50, 50}, 2, [&shade](cairo_t* cr) {
        const double turn = 2 * 3.14159265;
        cairo_set_source_rgb(cr, shade[0], shade[1], shade[2]);
        cairo_arc(cr, 25, 25, 25, 0, turn);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_arc(cr, 25, 25, 5, 0, turn);
        cairo_fill(cr);
        // The ring of radius 12 is drawn 3 wide, from 10.5 to 13.5, which leaves a gap around the
        // dot of radius 5.
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, 25, 25, 12, 0, turn);
        cairo_stroke(cr);
    });
    return image ? image->pngData() : std::string();
}

// A path without the host: `listed` puts the base address before it, while a pulled message
// carries it as it is.
std::string avatarPath(int64_t id) {
    return "/sample-public/" + std::to_string(id) + ".png";
}

// A message's picture: a sky in one of four colours over a green field, with
// a sun and a flag on a pole.
std::string drawMessagePicturePng(int64_t id) {
    static const double skies[][3] = {{0.55, 0.78, 0.95}, {0.98, 0.8, 0.55}, {0.7, 0.85, 0.7}, {0.85, 0.75, 0.92}};
    // Picked like the avatar's shade, so message ids must not be negative either.
    const auto& sky = skies[id % 4];
    // Drawn at the size of a card's picture, W - 60 by H x 150 / 480.
    auto image = platform::ui::Image::drawn({260, 178}, 2, [&sky](cairo_t* cr) {
        cairo_set_source_rgb(cr, sky[0], sky[1], sky[2]);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0.93, 0.6);
        cairo_arc(cr, 205, 48, 22, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.45, 0.72, 0.4);
        cairo_rectangle(cr, 0, 134, 260, 44);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
        // The pole runs from 44 down to 134, where the field begins, and the flag starts at its
        // right edge, x = 66 + 3.
        cairo_rectangle(cr, 66, 44, 3, 90);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.9, 0.3, 0.25);
        cairo_move_to(cr, 69, 44);
        cairo_line_to(cr, 113, 58);
        cairo_line_to(cr, 69, 72);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    return image ? image->pngData() : std::string();
}

// The account as the client's list shows it. An account that does not say otherwise is not
// official and is already followed.
json listed(const json& account, const std::string& baseUrl) {
    const int64_t id = sample::intOf(account, "accountId");
    json item = {{"id", id},
                 {"name", sample::textOf(account, "name")},
                 {"remarks", sample::textOf(account, "remarks")},
                 {"thumb", baseUrl + avatarPath(id)},
                 {"official", account.value("official", false)},
                 {"following", account.value("following", true)},
                 {"follows", sample::intOf(account, "follows")},
                 {"dt", sample::intOf(account, "dt")},
                 {"status", 1}};
    // The key is left out for an account without an introduction picture, not sent empty.
    if (account.contains("introImg")) item["introImg"] = sample::textOf(account, "introImg");
    return item;
}

}  // namespace

void serveSamplePublicAccounts(TestBackend& backend, std::shared_ptr<SamplePublicAccounts> accounts,
                               const json& categories) {
    const std::string baseUrl = backend.baseUrl();
    {
        // Others may hold the same list, so it is read under its mutex, and the block releases the
        // lock before the commands are registered. The accounts in the list at this moment are the
        // ones that get an avatar route here.
        std::lock_guard<std::mutex> lock(accounts->mutex);
        for (const auto& account : accounts->accounts) {
            const int64_t id = sample::intOf(account, "accountId");
            backend.serveFileWhenAsked(
                avatarPath(id),
                [id] {
                    return sample::pictureOnce(
                        "publicAccountAvatar", [id] { return drawAccountAvatarPng(id); }, id);
                },
                "image/png");
        }
    }
    const std::string module = DataConfig::GET_CONTACTS_MODULE();
    // Reduced to id and name once; the handler keeps this copy and needs no lock.
    json categoryItems = json::array();
    for (const auto& category : categories)
        categoryItems.push_back({{"id", sample::intOf(category, "id")}, {"name", sample::textOf(category, "name")}});
    backend.onRequest(commandRoute(module, ContactModuleData::kPublicAccountCategoryCmd),
                      [categoryItems](const RecordedRequest&) {
                          return sample::ok(ContactModuleData::kPublicAccountCategoryCmd, {{"items", categoryItems}});
                      });
    // Filters the shared accounts by name or by category and sends them as they stand at the time
    // of the request.
    backend.onRequest(commandRoute(module, ContactModuleData::kPublicAccountListCmd),
                      [accounts, baseUrl](const RecordedRequest& request) {
                          const json body = request.json ? *request.json : json::object();
                          const std::string keyword = sample::textOf(body, "keyword");
                          const int64_t category = sample::intOf(body, "categoryId");
                          json items = json::array();
                          std::lock_guard<std::mutex> lock(accounts->mutex);
                          for (const auto& account : accounts->accounts) {
                              // The presence of "keyword" picks the search, not its content: with
                              // it the category is ignored, and an empty keyword is found in every
                              // name. The match is by substring and case-sensitive.
                              const bool found =
                                  body.contains("keyword")
                                      ? sample::textOf(account, "name").find(keyword) != std::string::npos
                                      : sample::intOf(account, "categoryId") == category;
                              if (found) items.push_back(listed(account, baseUrl));
                          }
                          return sample::ok(ContactModuleData::kPublicAccountListCmd, {{"items", items}});
                      });
    backend.onRequest(
        commandRoute(module, ContactModuleData::kFollowPublicAccountCmd), [accounts](const RecordedRequest& request) {
            const json body = request.json ? *request.json : json::object();
            const int64_t id = sample::intOf(body, "pubId");
            std::lock_guard<std::mutex> lock(accounts->mutex);
            // By reference, so that the change below lands in the shared list and not in a copy.
            for (auto& account : accounts->accounts) {
                if (sample::intOf(account, "accountId") != id) continue;
                // Tested before the flag is written, so an official account keeps its state
                // whatever "follow" holds.
                if (account.value("official", false))
                    return sample::failure(ContactModuleData::kFollowPublicAccountCmd, "官方账号不能取消关注");
                // 1 follows, any other value unfollows. The "follows" count is left as it was.
                account["following"] = sample::intOf(body, "follow") == 1;
                return sample::ok(ContactModuleData::kFollowPublicAccountCmd);
            }
            return sample::failure(ContactModuleData::kFollowPublicAccountCmd, "没有这个公众号");
        });
}

// Used both for the route and for the "url" of a pulled message, so changing the pattern here
// keeps the two in step.
std::string samplePublicMessagePage(int64_t messageId) {
    return "/sample-public/messages/" + std::to_string(messageId) + ".html";
}

std::string samplePublicMessagePicture(int64_t messageId) {
    return "/sample-public/messages/" + std::to_string(messageId) + ".png";
}

// Builds the record in which a message is pulled, with its account as the sender. The id goes out
// as text, and page, picture and avatar as paths without the base address, unlike the thumb in
// `listed`.
json samplePublicMessagePulled(const json& account, const json& message) {
    const int64_t id = sample::intOf(message, "id");
    return {{"msgId", std::to_string(id)},
            {"senderId", sample::intOf(account, "accountId")},
            {"senderType", 22},
            {"senderName", sample::textOf(account, "name")},
            {"senderThumb", avatarPath(sample::intOf(account, "accountId"))},
            {"messageType", 1},
            {"sendType", 6},
            {"subSendType", 0},
            {"title", sample::textOf(message, "title")},
            {"content", sample::textOf(message, "content")},
            {"url", samplePublicMessagePage(id)},
            {"groupThumb", samplePublicMessagePicture(id)},
            {"dt", sample::intOf(message, "dt")}};
}

// Takes no lock, so the accounts must not change during the call. The paths hold the message id
// alone, so ids must be unique across all accounts: two accounts with a message 5 would claim the
// same page.
void serveSamplePublicMessagePages(TestBackend& backend, const json& accounts) {
    for (const auto& account : accounts) {
        for (const auto& message : sample::listOf(account, "messages")) {
            const int64_t id = sample::intOf(message, "id");
            backend.serveFile(
                samplePublicMessagePage(id),
                sample::itemPageHtml(sample::textOf(message, "title"), {sample::textOf(message, "content")},
                                     samplePublicMessagePicture(id)),
                "text/html; charset=utf-8");
            // The page above is built at once from the message's text, while the picture is drawn
            // in a callback that needs nothing but the copied id.
            backend.serveFileWhenAsked(
                samplePublicMessagePicture(id),
                [id] {
                    return sample::pictureOnce(
                        "publicMessagePicture", [id] { return drawMessagePicturePng(id); }, id);
                },
                "image/png");
        }
    }
}

}  // namespace quv::test
