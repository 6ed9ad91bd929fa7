#pragma once
// Class operations the feature screens share: the edition's themed images
// and colours, resource lookup and folders; text measurement, styled texts
// and small views; list dates and their Chinese labels, grouping list items
// by day, number abbreviations, small text checks, and the app lock's stored
// PIN, switch and lock time.
//
// Day numbers count whole days since 1990-01-01 00:00 in the device's time
// zone; the day distance of a date is today's day number minus the date's
// (positive for past dates).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace platform::ui {
class AlertView;
class Button;
class Image;
class ImageView;
class Label;
class TableView;
class View;
class ViewController;
}  // namespace platform::ui

namespace quv {

// One button of a share sheet: the text under it and the themed images of
// its normal and pressed look.
struct ShareButton {
    std::string buttonTitle;
    std::string buttonNormal;
    std::string buttonPress;
    friend bool operator==(const ShareButton&, const ShareButton&) = default;
};

// One face of the face table: its code text ("f000" .. "f079") and its name.
struct EmojiEntry {
    std::string code;
    std::string name;
    friend bool operator==(const EmojiEntry&, const EmojiEntry&) = default;
};

// One day of a grouped list: its title and its items in input order.
template <class Item>
struct DayGroup {
    std::string groupTitle;
    std::vector<Item> groupList;
};

// One group of photos: the day ("yyyy-MM-dd" text) in day mode, the first
// photo's date in run mode.
template <class Item>
struct PhotoGroup {
    std::variant<std::string, platform::Date> datetime;
    std::vector<Item> groupPhoto;
};

namespace settings {
// The AES key text under which older versions kept the app-lock PIN; needed
// only to accept such a stored PIN once and replace it by its hash.
constexpr const char* kLegacyScreenLockKey = "LegacyScreenLockKey";
// The sharing service's keys per edition: {"<edition>": {"appKey": text,
// "weixin": [{"appId": text, "appSecret": text}, ...]}}, one WeChat entry, or
// two (the App Store build's first) where the values differ by channel.
constexpr const char* kSharingKeys = "SharingKeys";
// The application's download link per edition: {"<edition>": text}.
constexpr const char* kAppDownloadURLs = "AppDownloadURLs";
}  // namespace settings

class TzTextField;

class BaseHelper {
public:
    // The one instance (sharedBaseHelper); it owns the face-image cache.
    BaseHelper() = default;
    static std::shared_ptr<BaseHelper> sharedBaseHelper();

    using ImagePtr = std::shared_ptr<platform::ui::Image>;
    using Color = platform::ui::Color;

    // ---- Faces --------------------------------------------------------------
    // In a message a face travels as its code ("<f012>"); while the user types
    // it shows as its name in square brackets ("[微笑]"). Indexes are UTF-16
    // units. Text that is no face stays exactly as typed.

    // The 86 face names (a new list each call); names 80 to 85 have no code.
    static std::vector<std::string> loadEmojiHanz();
    // The 80 faces with a code, "f000" .. "f079" (a new list each call).
    static std::vector<EmojiEntry> loadEmojiData();
    // Face pictures read once, by code text. Main thread only.
    std::map<std::string, std::shared_ptr<platform::ui::Image>>& emojiImagesDictionary() { return emojiImages_; }

    // Every bracketed name of a face with a code replaced by its face code.
    static std::string changeFaceTextWithHanz(std::string_view text);
    // Every known face code replaced by its bracketed name; anything else,
    // codes of no face included, stays as it is.
    static std::string converFaceTextToHanz(std::string_view text);
    // Backspace: removes the whole face name form at the end, or else the
    // last character (never half of one). Returns the same text.
    static std::string& deleteFaceText(std::string& text);
    // Appends the pieces of the text in order: plain pieces and marked pieces
    // (from a begin mark to the next end mark after it). The pieces joined
    // give the text; a text ending in a marked piece adds a final empty
    // piece. An end mark with no begin mark before it is plain text. A
    // missing text appends nothing.
    static void getImageRange(const std::optional<std::string>& text, std::vector<std::string>& array,
                              std::string_view beginFlag, std::string_view endFlag);
    // The same with the face code marks "<f" and ">".
    static void getImageRange(const std::optional<std::string>& text, std::vector<std::string>& array);
    // The UTF-16 location of the first system emoji in the text, or -1.
    static int64_t subRangeLocationWithEmoji(std::string_view text);
    // A view laying out the text's characters and faces in lines of at most
    // `width` points (20-point faces, system font 15).
    static std::shared_ptr<platform::ui::View> assembleMessage(std::string_view text,
                                                               const platform::ui::Color& messageColor, double width);

    // ---- Pictures -----------------------------------------------------------
    // None of these ever loops without end or divides by zero: sizes
    // without area give an unchanged image or an empty size.

    // The image itself when it fits the target; else a new one (scale 1)
    // scaled down with its aspect: portrait and square to the target's
    // height, landscape to its width. A target without area leaves it as it is.
    static ImagePtr imageCompressForSize(const ImagePtr& image, platform::ui::Size targetSize);
    // The size the image shows at in a box: as it is when it fits, else shrunk
    // step by step (0.9 for a square, the aspect otherwise; 0.7 once it is
    // below one and a half box sides). An empty size for a box without area.
    static platform::ui::Size setImage(const ImagePtr& image, platform::ui::Size toSize);
    // The image itself when it is upright; else an upright copy of the same size.
    static ImagePtr fixOrientation(const ImagePtr& image);
    // The pixel width and height of the image's bitmap.
    static platform::ui::Size getSizeOfImage(const ImagePtr& image);
    // Whether the image downloader's cache holds the picture of the address.
    static bool hasDownLoadImageWithUrl(const std::string& url);
    // One point filled with the colour, whole or as its inscribed circle.
    static ImagePtr createImageWithColor(const Color& color, bool isCircle);
    // Round dots of 24 points: the red one comes from the picture cache after
    // its first making; a dot of another colour carries the colour's
    // hexadecimal text as its resource path.
    static ImagePtr getRoundRedColorImg();
    static ImagePtr getRoundColorImgWithColor(const Color& color);

    // ---- Sharing ------------------------------------------------------------
    // Keys and links are deployment settings (settings::kSharingKeys and
    // kAppDownloadURLs); an edition without them has no sharing and each
    // operation answers nullopt.

    // The information-list flag of the App Store build.
    static constexpr const char* kAppStoreChannelKey = "MOBILE_CHANNEL_IS_APPSTORE";
    // The sharing service's application key of the edition.
    static std::optional<std::string> shareAppKey();
    // The WeChat application id and secret of the edition and channel.
    static std::optional<std::string> weinxinKey();
    static std::optional<std::string> weixinSecret();
    // The edition's download link.
    static std::optional<std::string> appURL();
    // The share target of a type (1 to 6).
    static std::optional<ShareButton> shareButtonActionType(int64_t type);
    // The six targets in sheet order (types 1, 3, 4, 2, 5, 6).
    static std::vector<ShareButton> loadShareButtonList();

    // ---- Local pages ----------------------------------------------------------
    // The HTML5 pages in the resources by type: 0 homework, 1 online customer
    // service, 2 class notices, 3 school notices, 4 attendance (the teachers'
    // page for a teacher, the students' for anybody else), 5 class album.
    // The page screen is made by its class name; with the push flag it goes
    // on the opening screen's navigation stack, else it is presented in a
    // stack of its own. A type without a page screen or without its
    // "index.html" shows the alert kComingSoonText instead.

    static constexpr const char* kComingSoonText = "敬请期待";
    static void pushH5TempPage(int64_t type, const std::shared_ptr<platform::ui::ViewController>& viewController,
                               bool isPush = true);

    // ---- Edition, themed images and resources -------------------------------
    // The edition is the information list's "CFBundleName", read at every
    // call. Themed images lie in the theme folder "default.theme" of the
    // edition's bundle "ResourcesFor<edition>" or of "ResourcesForCommon".

    static const std::string& themeFolderName();
    // "" when the name already ends in "@2x" or "@3x"; "@3x" on a screen whose
    // current mode is 1125 x 2001 or 1242 x 2208 pixels; "@2x" otherwise.
    static std::string scaleSuffix(const std::string& name,
                                   std::optional<platform::ui::Size> screenModePixels = currentScreenMode());
    static std::optional<platform::ui::Size> currentScreenMode();
    // "<bundle>.bundle/default.theme/<name><suffix>" when that PNG exists,
    // else "<bundle>.bundle/default.theme/<name>@2x" (not tested).
    static std::string relativeBundlePath(const std::string& bundleName, const std::string& name,
                                          std::optional<platform::ui::Size> screenModePixels = currentScreenMode());
    // The edition bundle's path when its PNG exists, else the common one's.
    static std::string bundlePathWithName(const std::string& name);
    // The full file path of bundlePathWithName's PNG; nullopt when missing.
    static std::optional<std::string> bundleFullPathName(const std::string& name);
    // The image from that bundle's theme folder at the screen's scale, with
    // its file path recorded as resource path; an empty bundle name loads the
    // plain named image; nullptr for an empty name or a missing file.
    static ImagePtr themeImageWithBundleName(const std::string& bundleName, const std::string& imageName);
    // From the edition's bundle, else from the common bundle, else nullptr.
    static ImagePtr themeImageWithImageName(const std::string& imageName);
    // Both are themeImageWithImageName: the bundle argument is not consulted.
    static ImagePtr imageFromBundle(const std::optional<std::string>& bundleName, const std::string& imageName);
    static ImagePtr imageFromProjectBundle(const std::optional<std::string>& bundleName, const std::string& imageName);

    // ---- Theme colours ------------------------------------------------------

    static Color currentThemeColor();
    static Color textThemeOrViewColor();
    static Color leftMenuThemeColor();
    static Color leftMenuSeparatorColor();
    static Color leftMenuCellSelectedColor();
    static Color segementBackColor();
    static Color segementInticatorColor();
    static Color segementUnselectTitleColor();
    static Color orvinThemeColor();
    static Color kesmarThemeColor();
    static Color tarselThemeColor();
    static Color sorvikThemeColor();
    static Color wendaroProvinceThemeColor();
    // The colours of the class-album buttons 0 to 3; nullopt for any other index.
    static std::optional<Color> slideButtonBackgroupColor(int64_t index);
    // A random light, saturated background colour.
    static void randomColorForView(platform::ui::View& view);

    // ---- Folders and version ------------------------------------------------

    static std::string documentPath();
    static std::string cachePath();
    static std::string tempPath();
    static std::string appVersionNum();

    // ---- Text measurement, styled texts and small views ---------------------
    // Measuring follows the system version: before 7 a text is measured with
    // character wrapping, from 7 on with the given line-break mode and whole
    // points. A width or height of 0 means no limit.

    // The size the text needs; zero for a text that is blank after trimming.
    static platform::ui::Size getSizeWithString(const std::string& text, const platform::ui::Font& font,
                                                double contentWidth, double contentHight);
    static platform::ui::Size getSizeWithString(const std::string& text, const platform::ui::Font& font,
                                                double contentWidth, double contentHight,
                                                platform::ui::LineBreakMode breakMode);
    // The single-line size, not rounded.
    static platform::ui::Size sizeOfString(const std::string& text, const platform::ui::Font& font);

    // The font on the whole text; `otherColor` before and after the range,
    // `color` on it. A range reaching past the text is cut at its end.
    static platform::ui::AttributedString getAttributeStringWithSource(const std::string& source,
                                                                       const platform::ui::Font& font,
                                                                       const Color& color, platform::ui::Range range,
                                                                       const Color& otherColor);
    // When the target occurs: the custom font on the whole text, the custom
    // colour around the first occurrence, the font and colour on it. When it
    // does not: the plain text.
    static platform::ui::AttributedString setSourceString(const std::string& source, const std::string& target,
                                                          const platform::ui::Font& font, const Color& color,
                                                          const platform::ui::Font& customFont,
                                                          const Color& customColor);
    // The same with two targets (the first searched from the start, the
    // second from the end); both must occur. When the second lies before the
    // end of the first, the custom colour runs only up to the later start.
    static platform::ui::AttributedString setSourceString(const std::string& source, const std::string& firstTarget,
                                                          const std::string& secondTarget,
                                                          const platform::ui::Font& font, const Color& color,
                                                          const platform::ui::Font& customFont,
                                                          const Color& customColor);
    // System font 15 and colour 1 before the location, colour 2 from it on.
    static platform::ui::AttributedString setRangeString(const std::string& text, int64_t location,
                                                         const Color& part1Color, const Color& part2Color);
    static platform::ui::AttributedString setRangeString(const std::string& text, int64_t location);

    // A label with tail truncation and a clear background; a multi-line one
    // takes the measured size. `width` (may be null) receives the measured width.
    static std::shared_ptr<platform::ui::Label> labelWithFrame(const platform::ui::Rect& frame, const std::string& text,
                                                               double fontSize, const Color& textColor,
                                                               bool isMultiLine, int64_t* width);
    static std::shared_ptr<TzTextField> textFieldWithFrame(const platform::ui::Rect& frame, const std::string& holder,
                                                           const Color& textColor, double fontSize);
    // A separator line: an image view with a grey background.
    static std::shared_ptr<platform::ui::ImageView> creatCellLine(const platform::ui::Rect& frame);
    // A new empty white footer, so no separator lines show below the last row.
    static void setExtraCellLineHidden(platform::ui::TableView& tableView);
    // A 25 x 25 button showing "choose_icon" or "choose_no_icon".
    static std::shared_ptr<platform::ui::Button> cellForAccessViewWithSelected(bool selected);
    // A red badge with the count ("99+" from 100 on, nothing for 0).
    static std::shared_ptr<platform::ui::Label> createUnreadLabelCount(int64_t count);
    // Scales the view to `scale` in 0.3 s and back in 0.3 s.
    static void animationWithView(platform::ui::View& view, double scale);

    // ---- Progress and failure prompts ---------------------------------------

    // The points badge on the key window and the dot indicator, found again by these tags.
    static constexpr int64_t kPointsBadgeTag = 20000000;
    static constexpr int64_t kDotIndicatorTag = 10091111;
    // Shown for a failure that comes without a text.
    static constexpr const char* kDefaultFailText = "获取数据失败";

    // Response codes of the request road that the failure prompts pass over:
    // a time-out the road has announced already, and an expired session (the
    // road shows its own alert; only the view form passes over it).
    static constexpr int64_t kAnnouncedTimeoutCode = -98;
    static constexpr int64_t kExpiredSessionCode = 4;
    // Titles of this many UTF-16 units or more go to a window overlay's details.
    static constexpr size_t kLongTitleLength = 16;
    // When overlays hide by themselves, in milliseconds.
    static constexpr int64_t kWindowHideMillis = 2500;
    static constexpr int64_t kViewHideMillis = 1500;
    static constexpr int64_t kIconHideMillis = 3000;

    // Window overlays: on the main window (tag 88888) and, when it is another
    // window, the login window (tag 77777); each falls back to the key window.
    // Every form first hides the overlay already on a window. A title of 16
    // or more units shows in the details in place of the given details. The
    // hiding forms fade out after 2.5 s.
    static void showProgressHud(const std::optional<std::string>& title, const std::optional<std::string>& details,
                                bool showLoading, bool canHide);
    static void showProgressHud(const std::optional<std::string>& title, bool showLoading, bool canHide);
    static void showProgressHudWithText(const std::string& text);
    // A spinner that stays until hideProgressHud.
    static void showProgressLoading();
    // The text (the default failure text when empty); nothing for -98.
    static void showProgressHudWithFailText(const std::optional<std::string>& text, int64_t responseType);
    // The text in the details in system font 16.
    static void showMultiLineProgressHub(const std::string& text);
    // Hides the overlays of both windows, animated.
    static void hideProgressHud();

    // View overlays: the title always in the title label; the hiding forms
    // fade out after 1.5 s (the multi-line form after 2.5 s).
    static void showProgressHudInView(platform::ui::View& view, const std::optional<std::string>& labelText,
                                      const std::optional<std::string>& detailsLabel, bool showLoading, bool canHide);
    static void showProgressHudInView(platform::ui::View& view, bool showLoading, bool canHide);
    // A spinner that stays until hideProgressHudInView.
    static void showProgressLoadingInView(platform::ui::View& view);
    // The text (the default failure text when empty); nothing for -98 and 4.
    static void showProgressHudInView(platform::ui::View& view, const std::optional<std::string>& failText,
                                      int64_t responseType);
    static void showProgressHudInView(platform::ui::View& view, const char* failText, int64_t responseType) {
        showProgressHudInView(view, std::optional<std::string>(failText ? failText : ""), responseType);
    }
    static void showMultiLineProgressHub(const std::string& text, platform::ui::View& view);
    // As the five-argument form, but laid over the overlay already on the
    // view, which stays; the tag is not applied.
    static void showProgressHudInView(platform::ui::View& view, const std::optional<std::string>& labelText,
                                      const std::optional<std::string>& detailsLabel, bool showLoading, bool canHide,
                                      int64_t tag);
    // The icon overlay with the themed image of the name. Alignment 1: the
    // image above the text as title, the action called at once, hidden after
    // 3 s. Any other: a 40-point strip of image and white text (as wide as
    // both plus 40, at most the screen less 40) that slides in from below and
    // hides itself; the action is not called.
    static void showProgressHudInView(platform::ui::View& view, int64_t alignment, const std::string& imageName,
                                      const std::string& text, const std::function<void()>& action);
    static void hideProgressHudInView(platform::ui::View& view);

    // An alert with the title, the message and one button "确定", not shown.
    static std::shared_ptr<platform::ui::AlertView> showAlertViewWithTitle(const std::optional<std::string>& title,
                                                                           const std::optional<std::string>& message);
    // Opens the URL when the system can; else shows an alert "警告" with the
    // error text.
    static void handleURLWithString(const std::string& url, const std::optional<std::string>& error);

    // The text when it is not empty, else the backup (the default failure text).
    static std::string getStringDefault(const std::optional<std::string>& text, const std::string& backupString);
    static std::string getErrorDefault(const std::optional<std::string>& text);
    // The badge "积分+<points>" on the key window: it rises and fades in and
    // out over 1.25 s, then stays there invisible until the next badge
    // replaces it.
    static void showPointsAlert(const std::string& points);
    // A 220 x 140 dot panel with the title, centred on the screen, on the
    // main window in the theme colour (on the view in the green base
    // colour). It stays until hidden.
    static void showDotIndicatorWithTitle(const std::string& title);
    static void showDotIndicatorView(platform::ui::View& view, const std::string& title);
    static std::shared_ptr<platform::ui::View> DotForView(platform::ui::View& view);
    static void hideDoctIndicatorView(platform::ui::View& view);
    static void hideDoctIndicator();

    // ---- Dates --------------------------------------------------------------

    // The date in a numbered pattern: 0 "yyyy年MM月", 1 "yyyy-MM", 2
    // "yyyy-MM-dd", 3 "yyyy-MM-dd HH:mm:ss", 4 "yyyy-MM-dd HH:mm", 5 "MM月dd日",
    // 6 "MM-dd", 7 "HH:mm", 8 "M/d", 9 "MM-dd HH:mm"; any other code gives 4's.
    static std::string stringFromDate(platform::Date date, int64_t format = 4);
    static const char* patternForFormat(int64_t format);
    // "今天 HH:mm", "昨天 HH:mm", "前天 HH:mm", "MM-dd HH:mm" up to 29 days
    // back, else "yyyy-MM-dd" (future dates too); "" for no date.
    static std::string pastDateFormat(std::optional<platform::Date> date);
    // "今天", "昨天" or "以前"; "" for no date.
    static std::string studyFormDate(std::optional<platform::Date> date);
    // "今天的作业", "昨天的作业", else "yyyy-MM-dd 周x"; "" for no date.
    static std::string homeworkFormDate(std::optional<platform::Date> date);
    // From "yyyy-MM-dd a hh:mm" (zh_CN): the marker and the time when `isTime`,
    // else the month and day.
    static std::string studyStringWithDate(platform::Date date, bool isTime);
    // The date read in "Asia/Shanghai" with the pattern (default
    // "yyyy-MM-dd HH:mm:ss"); nullopt for no, empty or unreadable text.
    static std::optional<platform::Date> getDateFromString(const std::optional<std::string>& text,
                                                           const std::optional<std::string>& format = std::nullopt);
    // The weekday in "Asia/Shanghai": "周末" for Sunday, "周一" ... "周六".
    static std::string weekdayStringFromDate(platform::Date date);
    // "一月" ... "十二月", "未知月份" outside 1 to 12.
    static std::string transNumberMothToHanz(int64_t month);

    // Day number and day distance (see the header comment).
    static int64_t dayNumber(platform::Date date);
    static int64_t dayDistance(platform::Date date);

    // ---- Grouping -----------------------------------------------------------

    // Adjacent items of one day (by `dt`) form a group titled with
    // homeworkFormDate; nullopt for no items.
    template <class Item>
    static std::optional<std::vector<DayGroup<Item>>> homeworkListGroupBy(const std::vector<Item>& items) {
        return groupByDay(items, [](const Item& item) { return dateOf(item->dt); });
    }
    // The same by `lastDt`.
    template <class Item>
    static std::optional<std::vector<DayGroup<Item>>> homeworkDraftListGroupBy(const std::vector<Item>& items) {
        return groupByDay(items, [](const Item& item) { return dateOf(item->lastDt); });
    }
    // Photos by creation date (`creationDate`): with interval 0 one group per
    // day, otherwise runs in which each photo is at most `intervalTime`
    // seconds after the run's first photo; nullopt for no photos.
    template <class Item>
    static std::optional<std::vector<PhotoGroup<Item>>> photoAlbumGroupBy(const std::vector<Item>& assets,
                                                                          double intervalTime) {
        std::vector<std::optional<platform::Date>> dates;
        dates.reserve(assets.size());
        for (const Item& asset : assets) dates.push_back(dateOf(asset->creationDate));
        auto runs = photoRuns(dates, intervalTime);
        if (!runs) return std::nullopt;
        std::vector<PhotoGroup<Item>> groups;
        for (auto& run : *runs) {
            PhotoGroup<Item> group{std::move(run.key), {}};
            for (size_t index : run.members) group.groupPhoto.push_back(assets[index]);
            groups.push_back(std::move(group));
        }
        return groups;
    }

    // ---- Texts and numbers --------------------------------------------------

    // "0", "1".."999", "%.1f+千", "%.1f+万", "100万+".
    static std::string numberString(int64_t number);
    // "yuwen", "shuxue", ... for the eight school subjects, else "other".
    static std::string getSubjectImageName(std::string_view subjectName);
    // Eleven digits starting with 1.
    static bool isValidateMobile(std::string_view text);
    // The operator group 1, 2 or 3 of a mobile number; -1 otherwise.
    static int64_t getPhoneNumType(const std::optional<std::string>& text);
    // Every character of the search text occurs in order in the other text.
    static bool isMatchWithSeatchText(std::string_view searchText, std::string_view originalText);
    // The items' `name`s joined by "、".
    template <class Item>
    static std::string dataBindingByString(const std::vector<Item>& items) {
        std::vector<std::string> names;
        names.reserve(items.size());
        for (const Item& item : items) names.push_back(textOf(item->name));
        return joinNames(names);
    }
    static std::string joinNames(const std::vector<std::string>& names);
    // "key=value&..." in the dictionary's order without the last "&";
    // nullopt for no dictionary or an empty one.
    static std::optional<std::string> stringFromDictionary(const nlohmann::json& dictionary);

    // ---- App lock -----------------------------------------------------------
    // The PIN is kept as a salted, slow hash under "screenNumKey"; it cannot be
    // read back, only checked. A PIN stored by an older version (AES ciphertext
    // under the legacy key) is accepted once by verifyScreenPSWAction and then
    // replaced by its hash.

    // Trims spaces and tabs at both ends and stores the PIN's hash.
    static void saveScreenPSWAction(std::string_view pin);
    // Whether a PIN (in either form) is stored.
    static bool hasScreenPSW();
    // Whether the entered text is the stored PIN (compared as entered).
    static bool verifyScreenPSWAction(std::string_view entered);
    // Stores the switch value ("1" on, "0" off) under "openScreenKey".
    static void saveScreenLockKey(const nlohmann::json& value);
    // The switch's integer value; 0 when absent or not a number.
    static int64_t loadScreenLockKey();
    // Notes the lock time now (or clears it).
    static void saveLockedDateTimes(bool locked);
    // Seconds since the noted lock time; -100 when none is noted.
    static double getLockedTimeDifferent();

    static constexpr const char* kScreenNumKey = "screenNumKey";
    static constexpr const char* kOpenScreenKey = "openScreenKey";
    static constexpr const char* kScreenLockDateKey = "screenLockDateKey";

private:
    std::map<std::string, std::shared_ptr<platform::ui::Image>> emojiImages_;

    struct Run {
        std::variant<std::string, platform::Date> key;
        std::vector<size_t> members;
    };
    struct DayRun {
        std::optional<platform::Date> groupDate;
        std::vector<size_t> members;
    };

    static std::optional<platform::Date> dateOf(const platform::Date& date) { return date; }
    static std::optional<platform::Date> dateOf(const std::optional<platform::Date>& date) { return date; }
    static std::string textOf(const std::string& text) { return text; }
    static std::string textOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

    // Runs of adjacent dates of the same day ("yyyy-MM-dd").
    static std::vector<DayRun> dayRuns(const std::vector<std::optional<platform::Date>>& dates);
    static std::optional<std::vector<Run>> photoRuns(const std::vector<std::optional<platform::Date>>& dates,
                                                     double intervalTime);

    template <class Item, class DateOf>
    static std::optional<std::vector<DayGroup<Item>>> groupByDay(const std::vector<Item>& items, DateOf date) {
        if (items.empty()) return std::nullopt;
        std::vector<std::optional<platform::Date>> dates;
        dates.reserve(items.size());
        for (const Item& item : items) dates.push_back(date(item));
        std::vector<DayGroup<Item>> groups;
        for (const DayRun& run : dayRuns(dates)) {
            DayGroup<Item> group{homeworkFormDate(run.groupDate), {}};
            for (size_t index : run.members) group.groupList.push_back(items[index]);
            groups.push_back(std::move(group));
        }
        return groups;
    }
};

}  // namespace quv
