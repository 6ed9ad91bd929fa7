/*
 * Checks how BaseHelper picks colours and pictures from the edition name, the signed-in role's
 * grade and the screen. The tests steer it through shared objects: the main bundle's CFBundleName,
 * the global user model and the device provider, so a value has to be in place before the call
 * that reads it. Plain tests use the shipped resources. The lookup tests work as a pair instead:
 * one writes a small resource folder with a colour for each source, then starts the other in a
 * child process that reads pictures from that folder.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "helpers/BaseHelper.h"
#include "helpers/UIImageCategory.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "tests/support/ChildProcess.h"

using platform::ui::Color;
using platform::ui::Size;
using quv::BaseHelper;
namespace fs = std::filesystem;

namespace {

// The edition is nothing more than the CFBundleName entry of the main bundle. The override stays
// until it is replaced, so a test that changes edition part-way must set it back before it goes
// on.
void setEdition(const std::string& name) {
    platform::Bundle::main().overrideInfo("CFBundleName", name);
}

// Signs in a role with the grade level (nullopt: a role without one).
void signInWithGrade(std::optional<std::string> gradeLevel) {
    auto role = std::make_shared<quv::RoleModel>();
    role->roleId = 7;
    role->gradeLevel = std::move(gradeLevel);
    auto user = std::make_shared<quv::UserModel>();
    // One role object is both listed and current, so a reader that goes through either field finds
    // the same grade.
    user->roles = {role};
    user->currentRole = role;
    quv::QuvGlobal::sharedQuvGlobal()->setUserModel(user);
}

// Takes channels from 0 to 255, unlike Color::withRGBA above all in the tables below, which takes
// fractions from 0 to 1.
Color rgb(int r, int g, int b) {
    return Color::withRGB255(r, g, b);
}

TEST(Theme, ColoursByEdition) {
    const Color tarsel = Color::withRGBA(1, 177 / 255.0, 19 / 255.0);
    const Color kesmar = Color::withRGBA(0.196, 0.529, 0.808);
    const Color orvin = Color::withRGBA(0.095, 0.693, 0.509);
    const Color gold = rgb(255, 177, 19), menuBlue = rgb(16, 69, 81), menuGreen = rgb(46, 81, 60);
    const Color lightSeparator = rgb(214, 224, 226), blueSeparator = rgb(11, 51, 65), greenSeparator = rgb(24, 51, 37),
                whiteSeparator = Color::withWhite(1, 0.4);
    const Color segBlue = rgb(56, 143, 215), segGreen = rgb(101, 187, 148);
    const Color indBlue = rgb(29, 108, 175), indGreen = rgb(50, 156, 112);

    // One row holds the full set of colours for an edition. Names are matched by case: "quvtarsel"
    // gets kesmar with the green menu, just as PennarollForKm does, and not the colours of
    // QuvTarsel. Theme and text colour are separate columns because they can differ, as for
    // QuvPomra with a kesmar theme and gold text.
    struct Case {
        const char* edition;
        Color theme, text, menu, separator, segment, indicator;
    } cases[] = {
        {"QuvTarsel", tarsel, gold, menuBlue, lightSeparator, segBlue, indBlue},
        {"QuvKesmar", kesmar, kesmar, menuBlue, blueSeparator, segBlue, indBlue},
        {"QuvOrvin", orvin, orvin, menuGreen, greenSeparator, segGreen, indGreen},
        {"QuvLunvar", kesmar, kesmar, menuBlue, blueSeparator, segBlue, indBlue},
        {"QuvPomra", kesmar, gold, menuBlue, lightSeparator, segBlue, indBlue},
        {"QuvSorvik", kesmar, gold, menuBlue, lightSeparator, segBlue, indBlue},
        {"QuvWendaro", kesmar, kesmar, menuBlue, whiteSeparator, segBlue, indBlue},
        {"QuvWendaroProvince", kesmar, kesmar, menuBlue, whiteSeparator, segBlue, indBlue},
        {"PennarollForKm", kesmar, kesmar, menuGreen, greenSeparator, segBlue, indBlue},
        {"quvtarsel", kesmar, kesmar, menuGreen, greenSeparator, segBlue, indBlue},
        {"", kesmar, kesmar, menuGreen, greenSeparator, segBlue, indBlue},
    };
    for (const auto& c : cases) {
        // The QuvWendaroProvince row also depends on the user model: it holds only while no role
        // with a grade from 1 to 6 is signed in.
        setEdition(c.edition);
        EXPECT_EQ(BaseHelper::currentThemeColor(), c.theme) << c.edition;
        EXPECT_EQ(BaseHelper::textThemeOrViewColor(), c.text) << c.edition;
        EXPECT_EQ(BaseHelper::leftMenuThemeColor(), c.menu) << c.edition;
        EXPECT_EQ(BaseHelper::leftMenuSeparatorColor(), c.separator) << c.edition;
        EXPECT_EQ(BaseHelper::segementBackColor(), c.segment) << c.edition;
        EXPECT_EQ(BaseHelper::segementInticatorColor(), c.indicator) << c.edition;
        // The unselected title has no column of its own, since it shares the indicator's colour in
        // every row.
        EXPECT_EQ(BaseHelper::segementUnselectTitleColor(), c.indicator) << c.edition;
        // Black at one tenth opacity, the same for every edition in the table.
        EXPECT_EQ(BaseHelper::leftMenuCellSelectedColor(), Color::withWhite(0, 0.1)) << c.edition;
    }
    // The named base colours, the tarsel one exactly as given.
    EXPECT_EQ(BaseHelper::tarselThemeColor(), tarsel);
    // These two equal kesmar in value, so a comparison with kesmar cannot tell which of the named
    // colours was returned.
    EXPECT_EQ(BaseHelper::sorvikThemeColor(), kesmar);
    EXPECT_EQ(BaseHelper::wendaroProvinceThemeColor(), kesmar);
    EXPECT_EQ(BaseHelper::orvinThemeColor(), orvin);
}

// The grade is text and is read as the number it starts with: "3年级" counts as 3, while "初一" has no
// leading digits and does not count. Grades 1 to 6 inclusive give the orvin theme and the green
// segment colours; 0, 7 and -1 sit just outside the range or below it and keep kesmar.
TEST(Theme, ProvinceEditionTurnsGreenForPrimaryGrades) {
    setEdition("QuvWendaroProvince");
    struct Case {
        const char* name;
        bool signedIn;
        // Empty both for a signed-out case and for a role without a grade; signedIn tells the two
        // apart.
        std::optional<std::string> grade;
        bool green;
    } cases[] = {
        {"signed out", false, std::nullopt, false},
        {"no grade", true, std::nullopt, false},
        {"grade 0", true, "0", false},
        {"grade 7", true, "7", false},
        {"grade -1", true, "-1", false},
        {"grade text", true, "初一", false},
        {"grade 1", true, "1", true},
        {"grade 6", true, "6", true},
        {"grade 3 with text after", true, "3年级", true},
    };
    for (const auto& c : cases) {
        // Clearing the user first keeps the grade of the previous row from leaking into this one,
        // and leaves the signed-out row with no user at all.
        quv::QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.signedIn) signInWithGrade(c.grade);
        EXPECT_EQ(BaseHelper::currentThemeColor(),
                  c.green ? BaseHelper::orvinThemeColor() : BaseHelper::kesmarThemeColor())
            << c.name;
        EXPECT_EQ(BaseHelper::segementBackColor(), c.green ? rgb(101, 187, 148) : rgb(56, 143, 215)) << c.name;
        EXPECT_EQ(BaseHelper::segementInticatorColor(), c.green ? rgb(50, 156, 112) : rgb(29, 108, 175)) << c.name;
        // Only the province edition looks at the grade.
        setEdition("QuvWendaro");
        // The same user is still signed in here, so for grades 1 to 6 the change back to kesmar
        // can come only from the edition.
        EXPECT_EQ(BaseHelper::currentThemeColor(), BaseHelper::kesmarThemeColor()) << c.name;
        // The next row starts with the province checks and does not set the edition itself.
        // Without this line the row "grade 1" would expect green while QuvWendaro was still in
        // force.
        setEdition("QuvWendaroProvince");
    }
}

// Only indexes 0 to 3 have a button colour; the values on either side, -1 and 4, give nullopt and
// not a wrapped or default colour. The random colours are then checked by range, since their exact
// values cannot be known.
TEST(Theme, AlbumButtonAndRandomColours) {
    struct Case {
        int64_t index;
        std::optional<Color> colour;
    } cases[] = {{0, Color::withRGBA(0.56, 0.84, 0.192)},
                 {1, Color::withRGBA(0.993, 0.658, 0.229)},
                 {2, Color::withRGBA(0.409, 0.712, 0.797)},
                 {3, Color::withRGBA(0.99, 0.495, 0.381)},
                 {4, std::nullopt},
                 {-1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(BaseHelper::slideButtonBackgroupColor(c.index), c.colour) << c.index;

    auto view = platform::ui::View::make<platform::ui::View>();
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        BaseHelper::randomColorForView(*view);
        ASSERT_TRUE(view->backgroundColor());
        double hue, saturation, brightness;
        view->backgroundColor()->getHSB(hue, saturation, brightness);
        // Saturation and brightness are meant to lie from 0.5 up to but not including 1. The small
        // allowance covers rounding when they are worked out again from the view's colour.
        EXPECT_GE(saturation, 0.5 - 1e-6);
        EXPECT_LT(saturation, 1.0);
        EXPECT_GE(brightness, 0.5 - 1e-6);
        EXPECT_LT(brightness, 1.0);
        EXPECT_EQ(view->backgroundColor()->a, 1);
        seen.insert(view->backgroundColor()->hexString());
    }
    // Twenty draws may repeat a colour by chance, so the check asks for more than half to differ.
    // A fixed colour would leave just one entry in the set.
    EXPECT_GT(seen.size(), 10u);
}

// The sizes do not act as a lower limit: 1242 x 2207 gets "@2x" although it is larger both ways
// than 1125 x 2001, which gets "@3x". An unknown mode also gives "@2x". A name that already ends
// in "@2x" or "@3x" gets nothing added, but "@4x" is not recognised and is treated as part of a
// plain name.
TEST(Theme, ScaleSuffixFollowsTheNameAndTheScreenMode) {
    struct Case {
        const char* name;
        std::optional<Size> mode;
        const char* suffix;
    } cases[] = {
        {"back", Size{640, 1136}, "@2x"},  {"back", Size{1125, 2001}, "@3x"},   {"back", Size{1242, 2208}, "@3x"},
        {"back", Size{1242, 2207}, "@2x"}, {"back", std::nullopt, "@2x"},       {"back@2x", Size{1242, 2208}, ""},
        {"back@3x", Size{640, 1136}, ""},  {"back@4x", Size{640, 1136}, "@2x"},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseHelper::scaleSuffix(c.name, c.mode), c.suffix) << c.name;

    // The starting mode is one that gives "@2x", so the "@3x" expected at the end has to come from
    // the replaced device.
    EXPECT_EQ(BaseHelper::currentScreenMode(), (Size{640, 1136}));
    // The mode is in pixels: 414 x 3 = 1242 and 736 x 3 = 2208, which is one of the "@3x" sizes in
    // the table.
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
        platform::DeviceFacts{.systemVersion = "8.1", .screenSize = {414, 736}, .screenScale = 3}));
    EXPECT_EQ(BaseHelper::scaleSuffix("back"), "@3x");
}

TEST(Theme, FoldersVersionAndSharedInstance) {
    EXPECT_EQ(BaseHelper::documentPath(), platform::sandbox::documents().string());
    EXPECT_EQ(BaseHelper::cachePath(), platform::sandbox::caches().string());
    EXPECT_FALSE(BaseHelper::tempPath().empty());
    EXPECT_EQ(BaseHelper::appVersionNum(), platform::Bundle::main().shortVersion());
    EXPECT_EQ(BaseHelper::sharedBaseHelper(), BaseHelper::sharedBaseHelper());
    // This is the folder between the bundle and the file name in the paths that the lookup tests
    // expect.
    EXPECT_EQ(BaseHelper::themeFolderName(), "default.theme");
}

TEST(Theme, OwnArtworkResolvesFromTheCommonBundle) {
    // The shipped resources carry our own points badge and check marks.
    for (const char* edition : {"QuvTarsel", "QuvKesmar", "PennarollForKm"}) {
        setEdition(edition);
        auto badge = BaseHelper::themeImageWithImageName("TlAddJiFen");
        ASSERT_NE(badge, nullptr) << edition;
        EXPECT_EQ(badge->size(), (Size{90, 36}));
        // The relative path carries the scale suffix but no ".png"; the full path below is
        // optional and has a value only when the file is found.
        EXPECT_EQ(BaseHelper::bundlePathWithName("TlAddJiFen"),
                  "ResourcesForCommon.bundle/default.theme/TlAddJiFen@2x");
        auto full = BaseHelper::bundleFullPathName("TlAddJiFen");
        ASSERT_TRUE(full);
        // A loaded theme picture carries the path of the file it came from, which must agree with
        // the separate path lookup.
        EXPECT_EQ(quv::UIImageCategory::pathForResource(badge), *full);
    }
}

// ---- Lookup through the edition and common bundles (own resources folder) ----

void writePng(const fs::path& path, const Color& color, Size pixels = {4, 4}) {
    // The bundle folders do not exist before the first picture is written into them.
    fs::create_directories(path.parent_path());
    // At scale 1 points and pixels are the same, so the file has exactly the given number of
    // pixels.
    auto image = platform::ui::Image::drawn(pixels, 1, [&](cairo_t* cr) {
        platform::ui::draw::fillRect(cr, {{0, 0}, pixels}, color);
    });
    // A fatal assertion returns from the function it stands in, so this helper has to be void, and
    // on failure the caller still runs its next line.
    ASSERT_TRUE(image->writePNG(path));
}

// Works in pixels, so the image's scale does not matter: a 4 x 4 picture is read at (2, 2) and a 6
// x 6 one at (3, 3). The image must not be null.
Color centre(const std::shared_ptr<platform::ui::Image>& image) {
    Size px = image->pixelSize();
    return image->pixel(static_cast<int>(px.width / 2), static_cast<int>(px.height / 2));
}

TEST(Theme, PicturesAreDecodedOnceSharedAndDroppedOnAMemoryWarning) {
    setEdition("QuvTarsel");
    struct Case {
        const char* what;
        // Kept as a function so that each call goes through the whole lookup again and can show
        // whether the picture was shared or decoded anew.
        std::function<std::shared_ptr<platform::ui::Image>()> load;
        bool themePath;  // the theme file's path recorded on the picture
    } cases[] = {
        {.what = "theme picture",
         .load = [] { return BaseHelper::themeImageWithImageName("TlAddJiFen"); },
         .themePath = true},
        {.what = "bundle picture",
         .load = [] { return BaseHelper::themeImageWithBundleName("ResourcesForCommon", "TlAddJiFen"); },
         .themePath = true},
        {.what = "named picture", .load = [] { return platform::ui::Image::named("radio"); }, .themePath = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = c.load();
        ASSERT_NE(first, nullptr);
        ASSERT_FALSE(first->isPlaceholder());
        EXPECT_EQ(c.load().get(), first.get()) << "decoded once, the same picture shared";
        platform::MemoryCache::purgeAll();
        auto again = c.load();
        ASSERT_NE(again, nullptr);
        // The first picture is still held here, so its memory cannot be reused for the new one.
        // Different addresses therefore prove a second decode.
        EXPECT_NE(again.get(), first.get()) << "a memory warning drops the decoded picture";
        EXPECT_EQ(again->pixelSize(), first->pixelSize());
        EXPECT_TRUE(centre(again) == centre(first));
        EXPECT_EQ(again->decodedBytes(), first->decodedBytes());
        EXPECT_GT(again->decodedBytes(), 0u);
        if (c.themePath) {
            EXPECT_EQ(quv::UIImageCategory::pathForResource(again), BaseHelper::bundleFullPathName("TlAddJiFen"));
        }
    }
    // A missing picture stays missing, however often it is asked for.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(BaseHelper::themeImageWithImageName("no-such-theme-picture"), nullptr);
}

// Holds the checks for the folder that EditionThenCommon writes. It skips itself in a normal run,
// where that folder is not the main bundle's resource path and the expected pictures would be
// missing.
TEST(ThemeLookup, EditionThenCommonChild) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    const std::string root = platform::Bundle::main().resourcePath().string() + "/";
    const std::string kesmarTheme = "ResourcesForQuvKesmar.bundle/default.theme/";
    const std::string commonTheme = "ResourcesForCommon.bundle/default.theme/";
    // The colour tells which file was used: red from the edition bundle, blue from the common one.
    // "common" is absent from the edition bundle and so falls through. A name found nowhere still
    // yields a relative path, the one in the common bundle with "@2x" added, which is how
    // "common@3x" becomes "common@3x@2x". QuvTarsel has no bundle in this folder and never sees
    // kesmarOnly.
    struct Case {
        const char* edition;
        const char* name;
        std::optional<Color> colour;  // nullopt: no image
        std::string relative;         // bundlePathWithName
    } cases[] = {
        {"QuvKesmar", "both", Color::red(), kesmarTheme + "both@2x"},
        {"QuvKesmar", "common", Color::blue(), commonTheme + "common@2x"},
        {"QuvKesmar", "none", std::nullopt, commonTheme + "none@2x"},
        {"QuvKesmar", "both@2x", Color::red(), kesmarTheme + "both@2x"},
        {"QuvKesmar", "common@3x", std::nullopt, commonTheme + "common@3x@2x"},
        {"QuvTarsel", "both", Color::blue(), commonTheme + "both@2x"},
        {"QuvTarsel", "kesmarOnly", std::nullopt, commonTheme + "kesmarOnly@2x"},
        {"quvkesmar", "both", Color::blue(), commonTheme + "both@2x"},
    };
    for (const auto& c : cases) {
        setEdition(c.edition);
        std::string label = std::string(c.edition) + " " + c.name;
        EXPECT_EQ(BaseHelper::bundlePathWithName(c.name), c.relative) << label;
        auto image = BaseHelper::themeImageWithImageName(c.name);
        auto full = BaseHelper::bundleFullPathName(c.name);
        // Fatal, because the lines further down dereference both the image and the path once the
        // row is known to expect a picture.
        ASSERT_EQ(image != nullptr, c.colour.has_value()) << label;
        ASSERT_EQ(full.has_value(), c.colour.has_value()) << label;
        // The bundle argument of the older names is never consulted.
        for (std::optional<std::string> bundle : {std::optional<std::string>(), std::optional<std::string>("Points"),
                                                  std::optional<std::string>("ResourcesForCommon")}) {
            EXPECT_EQ(BaseHelper::imageFromBundle(bundle, c.name) != nullptr, c.colour.has_value()) << label;
            EXPECT_EQ(BaseHelper::imageFromProjectBundle(bundle, c.name) != nullptr, c.colour.has_value()) << label;
        }
        // Rows without a picture end here, as there is no colour, scale or full path to compare.
        if (!image) continue;
        EXPECT_TRUE(centre(image) == *c.colour) << label;
        EXPECT_EQ(image->scale(), 2) << label;
        EXPECT_EQ(*full, root + c.relative + ".png") << label;
        EXPECT_EQ(quv::UIImageCategory::pathForResource(image), *full) << label;
    }

    setEdition("QuvKesmar");
    // Without a bundle name the plain named image of the main resources is used.
    auto plain = BaseHelper::themeImageWithBundleName("", "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isPlaceholder());
    EXPECT_TRUE(centre(plain) == Color::green());
    EXPECT_EQ(BaseHelper::themeImageWithBundleName("ResourcesForCommon", ""), nullptr);
    EXPECT_EQ(BaseHelper::themeImageWithImageName(""), nullptr);
    // "both" exists in the edition and common bundles, so the null result also shows that a named
    // bundle that yields nothing does not fall back to those two.
    EXPECT_EQ(BaseHelper::themeImageWithBundleName("../outside", "both"), nullptr);

    // The larger screens try "@3x" first, then the "@2x" file of the same bundle.
    Size big{1242, 2208};
    // The mode is passed in, so these three do not depend on the current device. "hires" has both
    // files and follows the mode, while "common" has only "@2x" and falls back to it on the big
    // screen.
    EXPECT_EQ(BaseHelper::relativeBundlePath("ResourcesForCommon", "hires", big), commonTheme + "hires@3x");
    EXPECT_EQ(BaseHelper::relativeBundlePath("ResourcesForCommon", "common", big), commonTheme + "common@2x");
    EXPECT_EQ(BaseHelper::relativeBundlePath("ResourcesForCommon", "hires", Size{640, 1136}), commonTheme + "hires@2x");
    // From here the current screen is 1242 x 2208 pixels, and calls without a mode prefer "@3x".
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
        platform::DeviceFacts{.systemVersion = "8.1", .screenSize = {414, 736}, .screenScale = 3}));
    auto hires = BaseHelper::themeImageWithImageName("hires");
    ASSERT_NE(hires, nullptr);
    EXPECT_TRUE(centre(hires) == Color::yellow());
    // Pictures take the main screen's scale, not the scale their file name says.
    EXPECT_EQ(hires->scale(), 3);
    // A suffix in the name switches off the choice by screen, so the blue "@2x" file is loaded
    // although the yellow "@3x" one exists.
    auto named2x = BaseHelper::themeImageWithImageName("hires@2x");
    ASSERT_NE(named2x, nullptr);
    EXPECT_TRUE(centre(named2x) == Color::blue());
    EXPECT_EQ(named2x->scale(), 3);
}

// Each source has its own colour so that the child can tell from one pixel which file was loaded:
// red for the edition, blue for common "@2x", yellow for common "@3x" and green for the main
// resources. Changing a file or colour here means changing the child's expectations too.
TEST(ThemeLookup, EditionThenCommon) {
    fs::path resources = platform::sandbox::tmp() / "resources";
    fs::create_directories(resources);
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Info.json", R"({"CFBundleName":"QuvKesmar"})"));
    fs::path kesmar = resources / "ResourcesForQuvKesmar.bundle/default.theme";
    fs::path common = resources / "ResourcesForCommon.bundle/default.theme";
    writePng(kesmar / "both@2x.png", Color::red());
    // Left out of the common bundle on purpose, so that another edition asking for it must come
    // back empty.
    writePng(kesmar / "kesmarOnly@2x.png", Color::red());
    writePng(common / "both@2x.png", Color::blue());
    writePng(common / "common@2x.png", Color::blue());
    writePng(common / "hires@2x.png", Color::blue());
    writePng(common / "hires@3x.png", Color::yellow(), {6, 6});
    writePng(resources / "plain@2x.png", Color::green());
    // The child is chosen by its full test name, so renaming that test means changing this string.
    // QUV_RESOURCES hands it the folder, and an exit code of 0 means that no check in it failed.
    EXPECT_EQ(
        quv::test::runTestInChildProcess("ThemeLookup.EditionThenCommonChild", {{"QUV_RESOURCES", resources.string()}}),
        0);
}

}  // namespace
