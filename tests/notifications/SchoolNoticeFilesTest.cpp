// The files of school notices in the "QuvLunvar" edition, through the list:
// a table of hostile file names, types and addresses from the server. A
// file fetched through the download queue opens in the preview from inside
// the download folder, and deleting its notice deletes that copy; a "file:"
// address, or a redirect to one, writes nothing; "在线预览" and "下载" ask
// for a screen the system does not have, so nothing opens. Nothing is
// written, opened or deleted outside the download folder. Elsewhere the
// file is not shown at all.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Edition.h"
#include "platform/devices/DocumentInteractionController.h"
#include "platform/ui/NavigationController.h"
#include "tests/notifications/SchoolNoticeFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Whether the path lies inside the folder, once both are resolved.
bool inside(const fs::path& path, const fs::path& folder) {
    const auto p = fs::weakly_canonical(path).string();
    const auto f = fs::weakly_canonical(folder).string() + "/";
    return p.rfind(f, 0) == 0;
}

// The files of the sandbox outside the download folder and outside the
// stores that change on their own (the role database and its journal, the
// picture cache and the preferences).
std::set<std::string> filesBesideDownloads() {
    std::set<std::string> files;
    const fs::path root = platform::sandbox::root();
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string relative = fs::relative(it->path(), root).string();
        if (inside(it->path(), platform::sandbox::caches() / "filemanager")) continue;
        if (relative.find(".db") != std::string::npos || relative.find("ImageCache") != std::string::npos ||
            relative.find("Preferences") != std::string::npos || relative.find("preferences") != std::string::npos)
            continue;
        files.insert(relative);
    }
    return files;
}

}  // namespace

class SchoolNoticeFiles : public SchoolNoticeListTest {
protected:
    virtual const char* editionName() const { return edition::kLunvar; }
    void SetUp() override {
        runAs(editionName());
        SchoolNoticeListTest::SetUp();
        backend.serveFile("/files/notice.doc", "开学须知\n", "application/msword");
        backend.onRequest("/files/elsewhere", [](const RecordedRequest&) {
            return Reply{.status = 302, .contentType = "", .headers = {{"Location", "file:///etc/hostname"}}};
        });
    }
    // One notice of the role with that file.
    void serveNoticeWithFile(const json& file) {
        std::lock_guard<std::mutex> lock(server->mutex);
        json item = noticeJson(50, "", {{"file", file}});
        item["dt"] = platform::Clock::nowMillis() - 60'000;
        server->notices = {item};
    }
    std::shared_ptr<SchoolNoticeWithFileCell> fileCell() {
        return std::dynamic_pointer_cast<SchoolNoticeWithFileCell>(cellOf(0));
    }
};

TEST_F(SchoolNoticeFiles, HostileNamesTypesAndAddressesStayInsideTheDownloadFolder) {
    struct Case {
        const char* name;
        std::string fileName;
        std::string type;
        std::string path;  // on the back end; a whole address when it has a scheme
        bool fetched;
    };
    const std::vector<Case> cases = {
        {"a plain file", "开学须知", "doc", "/files/notice.doc", true},
        {"a name climbing out", "../../x", "doc", "/files/notice.doc", true},
        {"a name climbing out of the sandbox", "../../../../../../../../../tmp/quv-hostile", "doc", "/files/notice.doc",
         true},
        {"a type naming a folder", "须知", "/etc", "/files/notice.doc", true},
        {"dots only", "..", "..", "/files/notice.doc", true},
        {"separators inside", "a/../../b", "pdf/../..", "/files/notice.doc", true},
        {"a file: address", "hostname", "txt", "file:///etc/hostname", false},
        {"a redirect to a file: address", "hostname", "txt", "/files/elsewhere", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = c.path.find("://") != std::string::npos ? c.path : backend.baseUrl() + c.path;
        serveNoticeWithFile({{"name", c.fileName},
                             {"type", c.type},
                             {"size", 1},
                             {"uploaderId", kTeacherId},
                             {"uploader", "王晓岚"},
                             {"url", url}});
        const auto before = filesBesideDownloads();
        open();
        auto cell = fileCell();
        ASSERT_TRUE(cell) << "the file cell in this edition";
        EXPECT_FALSE(cell->downloadButton->isHidden());
        EXPECT_TRUE(cell->openFileButton->isHidden());

        // "下载" asks for the document screen, which the system lacks: nothing opens.
        ASSERT_TRUE(tap(*cell->downloadButton));
        letTimePass();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_FALSE(nav->presentedViewController());

        EXPECT_EQ(download(url, kTeacherId, c.fileName, c.type), c.fetched);
        EXPECT_EQ(filesBesideDownloads(), before) << "nothing written outside the download folder";
        EXPECT_FALSE(fs::exists("/tmp/quv-hostile.doc"));
        const auto local = filesUnder(downloadFolder());
        EXPECT_EQ(local.size(), c.fetched ? 1u : 0u);

        // The list shown again: a complete file offers only "打开文件", which opens the copy inside the folder.
        list->viewWillAppear(false);
        cell = fileCell();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->openFileButton->isHidden(), !c.fetched);
        EXPECT_EQ(cell->downloadButton->isHidden(), c.fetched);
        if (c.fetched) {
            ASSERT_TRUE(tap(*cell->openFileButton));
            letTimePass();
            const auto previewed = platform::DocumentInteractionController::previewedFiles();
            ASSERT_FALSE(previewed.empty());
            EXPECT_TRUE(inside(previewed.back(), downloadFolder())) << previewed.back();
            EXPECT_EQ(platform::sandbox::readFile(previewed.back()), "开学须知\n");
            ASSERT_TRUE(nav->presentedViewController()) << "the preview is up";
            nav->dismissViewController(false);
            letTimePass();
        }

        // Deleting the notice deletes its copy and nothing else.
        ASSERT_TRUE(tap(*cell->deleteButton));
        letTimePass(300);
        answerAlert(1);
        ASSERT_TRUE(WAIT_FOR(list->dataSource.empty()));
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(filesUnder(downloadFolder()).empty());
        EXPECT_EQ(filesBesideDownloads(), before);
    }
    EXPECT_EQ(server->requests().size(), cases.size()) << "one list per case";
}

class SchoolNoticeFilesElsewhere : public SchoolNoticeFiles {
protected:
    const char* editionName() const override { return edition::kTarsel; }
};

TEST_F(SchoolNoticeFilesElsewhere, OtherEditionsShowNoFile) {
    serveNoticeWithFile({{"name", "开学须知"}, {"type", "doc"}, {"size", 1}, {"url", backend.baseUrl() + "/files/x"}});
    open();
    auto cell = cellOf(0);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(std::dynamic_pointer_cast<SchoolNoticeWithFileCell>(cell));
    EXPECT_EQ(list->tableView->rectForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0)).height(),
              SchoolNoticeCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*list->dataSource.at(0)));
}
