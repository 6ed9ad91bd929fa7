// Pictures and voices kept by key and by address, in memory and in files.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <set>

#include "data/AttachmentModels.h"
#include "data/DataResCache.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"
#include "utilities/Encryption.h"

namespace quv {
namespace {

namespace fs = std::filesystem;

// All pictures get the same colour, so the tests tell them apart by pixel size alone.
std::shared_ptr<platform::ui::Image> solid(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    // The context holds its own reference to the surface, so dropping the context leaves the
    // surface alive for the Image.
    cairo_destroy(cr);
    return std::make_shared<platform::ui::Image>(surface, 1.0);
}

// The bytes need not be playable sound. The tests only compare what comes back with what went in.
std::shared_ptr<AudioParams> voice(const std::string& bytes, double duration, bool mp3) {
    auto audio = std::make_shared<AudioParams>();
    audio->data = bytes;
    audio->duration = duration;
    audio->isMp3 = mp3;
    return audio;
}

// Forgets every shared instance, as a restart of the process does.
void restart() {
    // Callers must fetch the shared cache again after this. Only a new instance shows that the
    // data comes from files and not from memory.
    platform::SharedInstances::resetAll();
}

// The iterator skips "." and "..", counts a subfolder as one entry and throws if the folder does
// not exist.
size_t entriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(DataResCache, FirstWriteWinsAndFilesSurviveARestart) {
    // The odd keys hold path separators, name a parent folder or are empty. Pictures of earlier
    // keys stay on disk while later keys run, so two keys that shared a file would fail the first
    // empty read below.
    const std::vector<std::string> keys = {"homework_12", "with/slash/../x", "..", ""};
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        auto cache = DataResCache::sharedDataResCache();
        // A read of a key never stored leaves an empty entry that blocks the next store.
        EXPECT_TRUE(cache->imagesForKey(key).empty());
        // This picture is dropped because of the read above, and the next read still finds
        // nothing.
        cache->setImages(DataResCache::Images{solid(10, 10)}, key);
        EXPECT_TRUE(cache->imagesForKey(key).empty());
        // Clearing removes the empty entry as well, so the key takes a store again.
        cache->clearImagesForKey(key);
        cache->setImages(DataResCache::Images{solid(12, 8), solid(4, 6)}, key);
        cache->setImages(DataResCache::Images{solid(1, 1)}, key);  // ignored: the key has an entry
        // The length 8 is given because the text holds a zero byte, where a plain C string would
        // end: six bytes of "#!AMR\n" and two more. The second voice is no valid UTF-8, so the
        // files must keep raw bytes.
        cache->setAudios(DataResCache::Audios{voice(std::string("#!AMR\n\x00\x01", 8), 2.5, false),
                                              voice(std::string(200, '\xff'), 7, true)},
                         key);
        EXPECT_EQ(cache->imagesForKey(key).size(), 2u);

        // Files stay inside their folders.
        EXPECT_EQ(fs::path(DataResCache::imageFilePath(key)).parent_path(),
                  platform::sandbox::documents() / "imagesCache");
        EXPECT_EQ(fs::path(DataResCache::audioFilePath(key)).parent_path(),
                  platform::sandbox::documents() / "audiosCache");

        restart();
        cache = DataResCache::sharedDataResCache();
        auto images = cache->imagesForKey(key);
        // The sizes also prove the order. Swapped pictures would give width 4 and height 8 instead
        // of 12 and 6.
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0]->pixelSize().width, 12);
        EXPECT_EQ(images[1]->pixelSize().height, 6);
        auto audios = cache->audiosForKey(key);
        ASSERT_EQ(audios.size(), 2u);
        EXPECT_EQ(audios[0]->data, std::string("#!AMR\n\x00\x01", 8));
        EXPECT_DOUBLE_EQ(audios[0]->duration, 2.5);
        EXPECT_FALSE(audios[0]->isMp3);
        EXPECT_EQ(audios[1]->data, std::string(200, '\xff'));
        EXPECT_TRUE(audios[1]->isMp3);

        // The second restart shows that clearing also removed the voices' file, while the pictures
        // under the same key stayed.
        cache->clearAudiosForKey(key);
        restart();
        EXPECT_TRUE(DataResCache::sharedDataResCache()->audiosForKey(key).empty());
        EXPECT_EQ(DataResCache::sharedDataResCache()->imagesForKey(key).size(), 2u);
    }

    auto cache = DataResCache::sharedDataResCache();
    cache->clearAll();
    // The folders themselves must outlive clearAll, and the counts below can only be taken if they
    // exist.
    EXPECT_TRUE(fs::is_directory(platform::sandbox::documents() / "imagesCache"));
    EXPECT_TRUE(fs::is_directory(platform::sandbox::documents() / "audiosCache"));
    EXPECT_EQ(entriesIn(platform::sandbox::documents() / "imagesCache"), 0u);
    EXPECT_EQ(entriesIn(platform::sandbox::documents() / "audiosCache"), 0u);
    EXPECT_TRUE(cache->imagesForKey("homework_12").empty());
}

TEST(QuvAudioCache, VoiceBytesByAddress) {
    // An address whose Base64 key holds "/" is kept like any other.
    const std::string slashy = "http://h/a??";
    ASSERT_NE(NSStringBase64::encodeBase64String(slashy).find('/'), std::string::npos);
    const std::vector<std::string> urls = {"http://h/voice/1.amr", slashy};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto cache = QuvAudioCache::sharedQuvAudioCache();
        EXPECT_EQ(cache->audioDataForUrl(url), std::nullopt);
        // Storing no value leaves the address without data and does not hinder a later store.
        cache->setAudioData(std::nullopt, url);
        EXPECT_EQ(cache->audioDataForUrl(url), std::nullopt);
        cache->setAudioData(std::string("first"), url);
        // Unlike DataResCache, this cache lets the last write win, and the read after the restart
        // shows that the file was replaced too.
        cache->setAudioData(std::string("second"), url);
        EXPECT_EQ(cache->audioDataForUrl(url), "second");
        EXPECT_EQ(fs::path(QuvAudioCache::filePathForUrl(url)).parent_path(),
                  platform::sandbox::caches() / "audiosCache");
        restart();
        EXPECT_EQ(QuvAudioCache::sharedQuvAudioCache()->audioDataForUrl(url), "second");
    }
}

TEST(QuvAudioCache, EveryAddressIsKeptOnDiskUnderANameThatFits) {
    // Builds an address of exactly the given length, whose last character is the tail. The length
    // must be at least 16, since the fixed start takes 15 characters and resize would cut it.
    auto addressOf = [](size_t length, char tail = 'a') {
        std::string url = "http://h/voice/";
        url.resize(length - 1, 'a');
        return url + tail;
    };
    struct Case {
        std::string url;
        bool todaysName;  // named by the Base64 of the address, as caches already on disk are
    };
    const std::vector<Case> cases = {
        {.url = "http://h/voice/1.amr", .todaysName = true},
        {.url = addressOf(189), .todaysName = true},  // a name of 252 bytes
        {.url = addressOf(190), .todaysName = false},
        {.url = addressOf(2000), .todaysName = false},
        {.url = addressOf(2000, 'b'), .todaysName = false},
        // "/" in the Base64 text takes three bytes in the name.
        {.url = "http://h/" + std::string(150, '?'), .todaysName = false},
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.size());
        const fs::path path = QuvAudioCache::filePathForUrl(c.url);
        const std::string name = path.filename().string();
        EXPECT_LE(name.size(), 255u);
        EXPECT_EQ(path.parent_path(), platform::sandbox::caches() / "audiosCache");
        if (c.todaysName) {
            EXPECT_EQ(name, NSStringBase64::encodeBase64String(c.url));
        } else {
            // The digest covers the whole address, so the two long ones that differ only in their
            // last character get different names. The "-" is not in the Base64 alphabet, so such a
            // name never equals a plain Base64 one.
            EXPECT_EQ(name, "md5-" + platform::digest::md5Hex(c.url, false));
        }
        // The insert reports false for a name already seen, so two cases sharing a file would fail
        // here.
        EXPECT_TRUE(names.insert(name).second);

        QuvAudioCache::sharedQuvAudioCache()->setAudioData("voice of " + c.url, c.url);
        restart();
        // Reading the file directly shows that filePathForUrl names the place where the cache
        // really writes.
        EXPECT_EQ(platform::sandbox::readFile(path), "voice of " + c.url);
        EXPECT_EQ(QuvAudioCache::sharedQuvAudioCache()->audioDataForUrl(c.url), "voice of " + c.url);
    }

    // A voice a former run kept under today's name is still found.
    const std::string kept = "http://h/voice/kept.amr";
    // The file is written past the cache, which has not met this address before, so the answer can
    // only come from disk.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(
        platform::sandbox::caches() / "audiosCache" / NSStringBase64::encodeBase64String(kept), "kept voice"));
    EXPECT_EQ(QuvAudioCache::sharedQuvAudioCache()->audioDataForUrl(kept), "kept voice");
}

}  // namespace
}  // namespace quv
