// File and voice downloads against the loopback back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "helpers/DownLoadHelper.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

namespace quv {
namespace {

using platform::RunLoop;
namespace fs = std::filesystem;

// What a completion block reported. The blocks fill it with a braced list, so the order of the
// fields matters. The flag "called" lets a wait tell "not yet reported" from "reported as failed",
// which both have success == false.
struct Finished {
    bool called = false;
    bool success = false;
    std::string error;
    // Has to be sampled inside the completion block; looking afterwards would not show whether the
    // file was in place at the moment of the report.
    bool fileInPlaceWhenReported = false;
};

// Repeats the alphabet, so a byte depends on its position: 3 gives "abc", and index 27 is 'b'
// again. Lost or shifted stretches therefore show up when contents are compared, unless the shift
// is a multiple of 26.
std::string bytesOf(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// Every file below a folder, relative names.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder gives an empty list just like an empty one, so "nothing left behind" can be
    // checked without knowing whether the folder was ever created.
    if (!fs::exists(folder, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder).string());
    }
    // Directory iteration has no fixed order, so the names are sorted to make the comparisons
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Counts how often each state is reported for an address. The id, name and type are fixed, yet a
// test that downloads under another id and name still finds its operations this way, so running
// downloads are matched by address. The block writes to a local map, which relies on the check
// reporting before it returns.
std::map<DownloadState, int> statesOf(const std::string& url, bool isTemp = false) {
    std::map<DownloadState, int> states;
    DownLoadHelper::checkOperationsWithUrl(url, 1, "n", "pdf", isTemp, 100,
                                           [&](DownloadState s, const std::string&) { ++states[s]; });
    return states;
}

class DownLoadHelperTest : public ::testing::Test {
protected:
    // A new back end for each test, so request counts start at zero and served files do not carry
    // over.
    test::TestBackend backend;
    std::string url(const std::string& path) { return backend.baseUrl() + path; }
};

TEST_F(DownLoadHelperTest, NamesAndIcons) {
    // Types match in upper or lower case ("JPG" as well as "png"); a type without an icon of its
    // own, and an empty one, get the unknown icon.
    const std::vector<std::pair<std::string, std::string>> icons = {
        {"JPG", "file_type_img"},  {"png", "file_type_img"}, {"docx", "file_type_doc"},   {"PPT", "file_type_ppt"},
        {"xlsx", "file_type_xls"}, {"pdf", "file_type_pdf"}, {"txt", "file_type_unknow"}, {"", "file_type_unknow"},
    };
    for (const auto& [type, icon] : icons) EXPECT_EQ(DownLoadHelper::getFileTypeImageNameWithFileType(type), icon);

    // A voice is named by its whole address, keeping a plain extension.
    const std::vector<std::pair<std::string, std::string>> voices = {
        {"http://h/a/b/c.amr", ".amr"},   {"http://other/a/b/c.amr", ".amr"},
        {"http://h/c.MP3?v=1#x", ".MP3"}, {"http://h/x/../../c.amr", ".amr"},
        {"http://h/a/b/..", ""},          {"http://h/..", ""},
        {"http://h/a.b/c", ""},           {"http://h/c.a/../b", ""},
        {"http://h/c.toolongext", ""},
    };
    // Collects the names to prove that no two of these addresses share one, although several end
    // in the same "c.amr".
    std::set<std::string> voiceNames;
    for (const auto& [address, extension] : voices) {
        // The name is the MD5 of the complete address plus the extension of its last path part.
        // Query and fragment are cut off first, so "c.MP3?v=1#x" keeps ".MP3" with its case. A dot
        // in an earlier part, a last part of ".." or an overlong extension adds nothing.
        EXPECT_EQ(DownLoadHelper::audioFileName(address), platform::digest::md5Hex(address, false) + extension)
            << address;
        EXPECT_EQ(DownLoadHelper::audioPath(address).parent_path(), platform::sandbox::caches() / "audio");
        voiceNames.insert(DownLoadHelper::audioFileName(address));
    }
    EXPECT_EQ(voiceNames.size(), voices.size());

    // Kept files are written under a partial name until they are finished.
    auto caches = platform::sandbox::caches();
    // With nothing downloaded yet, a kept file resolves to its partial name with the
    // "downloadtemp_" prefix, whereas a temporary file gets its plain name straight away.
    EXPECT_EQ(DownLoadHelper::getFilePathWithUploadId(3, "n", "pdf", false),
              (caches / "filemanager/3/pdf/downloadtemp_n.pdf").string());
    EXPECT_EQ(DownLoadHelper::getFilePathWithUploadId(3, "n", "pdf", true),
              (platform::sandbox::tmp() / "filemanager/3/pdf/n.pdf").string());

    // Names from the server never leave their folder.
    const std::vector<std::pair<std::string, std::string>> hostile = {
        {"../../../../escape", "pdf"}, {"x", ".."}, {"/etc/passwd", "/tmp"}, {"..", ""}, {"a\\b", "."},
    };
    auto root = caches / "filemanager" / "9";
    for (const auto& [name, type] : hostile) {
        fs::path path = DownLoadHelper::getFilePathWithUploadId(9, name, type, false);
        auto inside = fs::weakly_canonical(path).string();
        // weakly_canonical resolves ".." without needing the file to exist, and rfind at position
        // 0 is a starts-with test. The added "/" matters: without it a sibling folder such as "90"
        // would pass as being inside "9".
        EXPECT_EQ(inside.rfind(root.string() + "/", 0), 0u) << name << " / " << type << " -> " << inside;
        // Exactly two levels below the id's folder, type and then file name. Neither value may add
        // a level through a slash or drop one through "..".
        EXPECT_EQ(fs::weakly_canonical(path).parent_path().parent_path(), fs::weakly_canonical(root));
    }
}

TEST_F(DownLoadHelperTest, KeptDownloadReportsSuccessWithTheFileInPlace) {
    const std::string body = bytesOf(300 * 1024);
    backend.serveFile("/files/f.pdf", body);
    const std::string address = url("/files/f.pdf?id=3");
    // Holds the partial name in spite of what the variable is called: no final file exists yet, so
    // this is "1/pdf/downloadtemp_n.pdf". The path the download ends at is built by hand on the
    // next line.
    auto finished = DownLoadHelper::getFilePathWithUploadId(1, "n", "pdf", false);
    auto final = platform::sandbox::caches() / "filemanager/1/pdf/n.pdf";

    EXPECT_EQ(statesOf(address), (std::map<DownloadState, int>{{DownloadState::None, 1}}));
    // A partial file left by a process that ended during the download.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(finished, "cut sho"));
    EXPECT_EQ(statesOf(address), (std::map<DownloadState, int>{{DownloadState::PartialPresent, 1}}));
    // A leftover partial file without a running download answers false. Further down the same call
    // answers true, both while the download runs and once the file is there. The callback may be
    // null.
    EXPECT_FALSE(DownLoadHelper::checkOperationsWithUrl(address, 1, "n", "pdf", false, 100, nullptr));

    // Holds the response back, so the download stays in flight long enough for its running state
    // to be seen.
    auto hold = backend.hold("/files/f.pdf");
    Finished result;
    std::vector<std::string> progress;
    DownLoadHelper::downFileWithUrl(
        address, 1, "n", "pdf", false, [&](const std::string& p) { progress.push_back(p); },
        [&](bool ok, const std::string& error) {
            // The size is read only after exists() says yes, because file_size throws for a
            // missing file. Comparing it with the body also rules out a final name given to an
            // unfinished file.
            result = {true, ok, error, fs::exists(final) && fs::file_size(final) == body.size()};
        });
    ASSERT_TRUE(backend.waitForRequests(1));
    ASSERT_TRUE(WAIT_FOR(statesOf(address).count(DownloadState::Running)));
    EXPECT_TRUE(DownLoadHelper::checkOperationsWithUrl(address, 1, "n", "pdf", false, 100, nullptr));
    hold.release();
    ASSERT_TRUE(WAIT_FOR(result.called));

    EXPECT_TRUE(result.success) << result.error;
    EXPECT_TRUE(result.fileInPlaceWhenReported);
    EXPECT_EQ(platform::sandbox::readFile(final), body);
    // Only the final file remains, so the planted partial file and the one this download wrote are
    // both gone.
    EXPECT_EQ(filesUnder(platform::sandbox::caches() / "filemanager"), std::vector<std::string>{"1/pdf/n.pdf"});
    ASSERT_FALSE(progress.empty());
    // Progress arrives as text, a fraction with six decimals, and the last report has to be the
    // complete one.
    EXPECT_EQ(progress.back(), "1.000000");

    // The address already had a query: the time stamp is appended with "&t=".
    auto request = backend.requestsFor("/files/f.pdf").at(0);
    EXPECT_EQ(request.query.count("id"), 1u);
    EXPECT_EQ(request.query.count("t"), 1u);

    // Once the download has left its queue: state 5, the fraction of local KB over the expected size, uncapped.
    ASSERT_TRUE(WAIT_FOR(DownLoadHelper::sharedOperationQueue()->operationCount(false) == 0));
    std::vector<std::pair<DownloadState, std::string>> states;
    EXPECT_TRUE(DownLoadHelper::checkOperationsWithUrl(
        address, 1, "n", "pdf", false, 100, [&](DownloadState s, const std::string& f) { states.emplace_back(s, f); }));
    // The body is 300 * 1024 bytes, that is 300 KB, and the expected size passed in is 100, so the
    // fraction is 300 / 100 = "3.000000". It is not limited to 1, and it shows that the expected
    // size is counted in KB.
    EXPECT_EQ(states, (std::vector<std::pair<DownloadState, std::string>>{{DownloadState::FilePresent, "3.000000"}}));
    // The same arguments gave the partial path before the download; now that the file is complete
    // they must lead elsewhere.
    EXPECT_NE(DownLoadHelper::getFilePathWithUploadId(1, "n", "pdf", false), finished);

    DownLoadHelper::delFileWithUploadId(1, "n", "pdf", false);
    EXPECT_FALSE(DownLoadHelper::existFileWithUploadId(1, "n", "pdf", false));
}

TEST_F(DownLoadHelperTest, FailuresAndCancellationLeaveNoFile) {
    backend.serveFile("/files/ok.pdf", bytesOf(1000));
    struct Case {
        const char* what;
        std::string path;
        bool cancel;
        bool isTemp;
    };
    const std::vector<Case> cases = {
        {"missing file", "/files/missing.pdf", false, false},
        {"cancelled kept download", "/files/ok.pdf", true, false},
        {"cancelled temporary download", "/files/ok.pdf", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests of the previous case would otherwise satisfy the wait for one request before
        // this case's download had reached the back end.
        backend.clearRequests();
        auto hold = backend.hold(c.path);
        Finished result;
        DownLoadHelper::downFileWithUrl(url(c.path), 2, "n", "pdf", c.isTemp, nullptr,
                                        [&](bool ok, const std::string& error) {
                                            result = {true, ok, error, false};
                                        });
        ASSERT_TRUE(backend.waitForRequests(1));
        // Cancels while the response is held, so the download cannot finish first. The temporary
        // flag is passed along as it was at the start, because kept and temporary downloads are
        // addressed separately.
        if (c.cancel) DownLoadHelper::managerOperationsWithUrl(url(c.path), DownLoadHelper::kCancel, c.isTemp, nullptr);
        hold.release();
        ASSERT_TRUE(WAIT_FOR(result.called));
        // A cancelled download still calls its completion block, as a failure with a non-empty
        // error; a caller waiting for the result is not left hanging.
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.error.empty());
        // Both roots are checked whichever kind the case used, and the listing would show a
        // partial file as well as a finished one.
        EXPECT_EQ(filesUnder(platform::sandbox::caches() / "filemanager"), std::vector<std::string>{});
        EXPECT_EQ(filesUnder(platform::sandbox::tmp() / "filemanager"), std::vector<std::string>{});
        backend.remove(c.path);
    }
}

TEST_F(DownLoadHelperTest, PauseResumeAndRebindOnTheQueue) {
    const std::string body = bytesOf(5000);
    backend.serveFile("/files/p.pdf", body);
    const std::string address = url("/files/p.pdf");
    auto hold = backend.hold("/files/p.pdf");

    // Declared outside the blocks that capture them by reference, and kept apart so that the test
    // can tell which caller was told.
    Finished first, second;
    DownLoadHelper::downFileWithUrl(address, 1, "n", "pdf", false, nullptr, [&](bool ok, const std::string& e) {
        first = {true, ok, e, false};
    });
    ASSERT_TRUE(backend.waitForRequests(1));
    DownLoadHelper::managerOperationsWithUrl(address, DownLoadHelper::kPause, nullptr);
    EXPECT_EQ(statesOf(address), (std::map<DownloadState, int>{{DownloadState::Paused, 1}}));

    // The download is given to a new caller, who alone hears the result.
    DownLoadHelper::bindOperationsWithUrl(address, 1, "n", "pdf", false, nullptr, [&](bool ok, const std::string& e) {
        second = {true, ok, e, false};
    });
    // The response is let go while the download is still paused; the resume that follows is what
    // allows it to complete.
    hold.release();
    DownLoadHelper::managerOperationsWithUrl(address, DownLoadHelper::kResume, nullptr);
    ASSERT_TRUE(WAIT_FOR(second.called));
    EXPECT_TRUE(second.success) << second.error;
    EXPECT_EQ(platform::sandbox::readFile(platform::sandbox::caches() / "filemanager/1/pdf/n.pdf"), body);
    // Runs whatever is still queued on the main loop before looking, since a late call to the
    // replaced block would otherwise go unnoticed.
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(first.called);
}

TEST_F(DownLoadHelperTest, AtMostFiveAtOncePerQueueAndOneFileNeverSharesAWriter) {
    const std::string body = bytesOf(20000);
    backend.serveFile("/files/same.pdf", body);
    const std::string address = url("/files/same.pdf");
    auto hold = backend.hold("/files/same.pdf");
    int done = 0, succeeded = 0;
    // Seven downloads of one address to one target: five may run and two have to wait. All of them
    // want the same final file, so their partial data must not mix.
    for (int i = 0; i < 7; ++i) {
        DownLoadHelper::downFileWithUrl(address, 4, "same", "pdf", false, nullptr, [&](bool ok, const std::string&) {
            ++done;
            succeeded += ok;
        });
    }
    // Only five requests can arrive while the response is held, as the last two downloads are not
    // started until a place is free. Waiting for seven here would time out.
    ASSERT_TRUE(backend.waitForRequests(5));
    ASSERT_TRUE(quv::test::waitFor("five downloads running and two waiting", [&] {
        auto s = statesOf(address);
        // operator[] gives 0 for a state that was not reported, so the condition is simply false
        // until the counts reach 5 + 2 = 7.
        return s[DownloadState::Running] == 5 && s[DownloadState::Waiting] == 2;
    }));
    hold.release();
    ASSERT_TRUE(WAIT_FOR(done == 7));
    EXPECT_EQ(succeeded, 7);
    EXPECT_EQ(platform::sandbox::readFile(platform::sandbox::caches() / "filemanager/4/pdf/same.pdf"), body);
    // Seven successes leave a single file with the whole body and no partial file beside it.
    EXPECT_EQ(filesUnder(platform::sandbox::caches() / "filemanager"), std::vector<std::string>{"4/pdf/same.pdf"});
}

TEST_F(DownLoadHelperTest, VoicesAreFetchedOnceAndServedFromDisk) {
    const std::string amr = "#!AMR\n" + bytesOf(3000);
    backend.serveFile("/voice/a/b/c.amr", amr);
    const std::string address = url("/voice/a/b/c.amr");

    // Fetches the voice, checks its path and bytes, and returns whether the block ran before
    // findAudioWithUrl came back. The block captures locals by reference, which holds because the
    // lambda waits for the call.
    auto fetch = [&] {
        bool called = false, ok = false;
        std::string path;
        DownLoadHelper::findAudioWithUrl(address, nullptr, [&](bool success, const std::string& p) {
            called = true;
            ok = success;
            path = p;
        });
        // Has to be read before WAIT_FOR, which gives a pending download time to report and would
        // make both cases look alike.
        bool synchronous = called;
        EXPECT_TRUE(WAIT_FOR(called));
        EXPECT_TRUE(ok);
        EXPECT_EQ(path, DownLoadHelper::audioPath(address).string());
        EXPECT_EQ(platform::sandbox::readFile(path), amr);
        return synchronous;
    };
    EXPECT_FALSE(fetch());  // downloaded
    EXPECT_TRUE(fetch());   // already on disk: answered before returning
    EXPECT_EQ(backend.requestsFor("/voice/a/b/c.amr").size(), 1u);
    // A voice is requested by its bare address: unlike a file download it gets no "t" time stamp.
    EXPECT_TRUE(backend.requestsFor("/voice/a/b/c.amr").at(0).query.empty());

    DownLoadHelper::clearAudio();
    EXPECT_FALSE(fetch());
    // Emptying the voice folder forces a second request, so the answer above really came from disk
    // and not from memory.
    EXPECT_EQ(backend.requestsFor("/voice/a/b/c.amr").size(), 2u);

    // A voice that is still arriving is never reported from a partial file.
    auto hold = backend.hold("/voice/a/b/c.amr");
    DownLoadHelper::clearAudio();
    bool firstDone = false;
    DownLoadHelper::findAudioWithUrl(address, nullptr, [&](bool, const std::string&) { firstDone = true; });
    // Requests for this path add up over the test: two from the earlier fetches and this one make
    // 3.
    ASSERT_TRUE(backend.waitForRequests("/voice/a/b/c.amr", 3));
    EXPECT_FALSE(fs::exists(DownLoadHelper::audioPath(address)));
    hold.release();
    ASSERT_TRUE(WAIT_FOR(firstDone));
    EXPECT_EQ(platform::sandbox::readFile(DownLoadHelper::audioPath(address)), amr);

    DownLoadHelper::clearFile();
    DownLoadHelper::clearTmp();
    EXPECT_FALSE(fs::exists(platform::sandbox::caches() / "filemanager"));
}

TEST_F(DownLoadHelperTest, VoicesThatShareTheirLastPathPartsKeepTheirOwnClips) {
    const std::vector<std::pair<std::string, std::string>> clips = {
        {"/one/a/b/c.amr", "#!AMR\nfirst clip"},
        {"/two/a/b/c.amr", "#!AMR\nsecond clip"},
        {"/two/a/b/c.amr?v=2", "#!AMR\nthird clip"},
    };
    for (const auto& [path, bytes] : clips) {
        SCOPED_TRACE(path);
        // The same path answers the later address with the later clip.
        backend.serveFile(path.substr(0, path.find('?')), bytes);
        // Filled inside the block. A file that cannot be read gives an empty text there and so
        // fails the comparison with the clip.
        std::string got;
        bool done = false;
        DownLoadHelper::findAudioWithUrl(url(path), nullptr, [&](bool ok, const std::string& file) {
            EXPECT_TRUE(ok);
            got = platform::sandbox::readFile(file).value_or("");
            done = true;
        });
        ASSERT_TRUE(WAIT_FOR(done));
        EXPECT_EQ(got, bytes);
    }
    // Three addresses, three requests and three files: not one was answered with another's clip,
    // not even the two that differ only in their query.
    EXPECT_EQ(backend.requests().size(), clips.size());
    EXPECT_EQ(filesUnder(platform::sandbox::caches() / "audio").size(), clips.size());
}

TEST_F(DownLoadHelperTest, AVoiceUnderItsFormerNameGoesToTheFirstAddressOnly) {
    backend.serveFile("/one/a/b/c.amr", "#!AMR\nfirst clip, downloaded");
    backend.serveFile("/two/a/b/c.amr", "#!AMR\nsecond clip, downloaded");
    const fs::path folder = platform::sandbox::caches() / "audio";
    // Kept by a former run under the name both addresses had then; a partial
    // file of that run is never taken for a voice.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(folder / "b-c.amr", "#!AMR\nkept clip"));
    // Planted next to the kept clip under the partial prefix. It must neither be played nor be
    // touched, which the last check of this test confirms.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(folder / "downloadtemp_b-c.amr", "#!AMR\npart"));

    struct Case {
        std::string path;
        std::string heard;
        bool atOnce;  // answered from disk before findAudioWithUrl returned
    };
    // The former name joins the last two path parts, so both addresses map to "b-c.amr". The first
    // request takes that file over under its new name, the second finds it there, and the third,
    // for the other address, no longer finds the old name and has to download.
    const std::vector<Case> cases = {
        {.path = "/one/a/b/c.amr", .heard = "#!AMR\nkept clip", .atOnce = true},
        {.path = "/one/a/b/c.amr", .heard = "#!AMR\nkept clip", .atOnce = true},
        {.path = "/two/a/b/c.amr", .heard = "#!AMR\nsecond clip, downloaded", .atOnce = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bool done = false;
        std::string file;
        DownLoadHelper::findAudioWithUrl(url(c.path), nullptr, [&](bool ok, const std::string& p) {
            EXPECT_TRUE(ok);
            file = p;
            done = true;
        });
        // Checked before anything waits, so it separates an answer from disk from one that needed
        // the network.
        EXPECT_EQ(done, c.atOnce);
        ASSERT_TRUE(WAIT_FOR(done));
        EXPECT_EQ(file, DownLoadHelper::audioPath(url(c.path)).string());
        EXPECT_EQ(platform::sandbox::readFile(file), c.heard);
        EXPECT_FALSE(fs::exists(folder / "b-c.amr"));
    }
    // Three lookups but one request: only the second address had to be downloaded.
    EXPECT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(platform::sandbox::readFile(folder / "downloadtemp_b-c.amr"), "#!AMR\npart");
}

}  // namespace
}  // namespace quv
