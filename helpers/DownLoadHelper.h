#pragma once
// File and voice downloads with plain GET requests into the caches and
// temporary folders, on two operation queues of their own (at most five
// downloads at once on each): kept files, and temporary files with voices.
//
// A download writes into a partial file of its own and moves it to its final
// name before it reports success, so a file under its final name is always
// complete and two downloads never write into one file. Progress and finish
// blocks run on the main thread. Names from the server (file names, types,
// voice addresses) are made safe for file names (data/FileNames.h): they
// can never reach outside their folder. Addresses come from server replies:
// only http and https are fetched, also across redirects, and loopback never
// goes through a proxy (platform/foundation/CurlPolicy.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace platform::dispatch {
class OperationQueue;
}

namespace quv {

class DownloadOperation;

// Download states, as reported by checkOperationsWithUrl.
enum class DownloadState : int {
    Waiting = 0,    // queued, not started
    Running = 1,    // under way
    Paused = 2,     // paused
    Cancelled = 3,  // cancelled
    Finished = 4,   // finished, still listed in its queue
    FilePresent = 5,
    PartialPresent = 6,
    None = 7,
};

class DownLoadHelper {
public:
    // The fraction received as "%f" text.
    using ProgressBlock = std::function<void(const std::string& fraction)>;
    // Success flag and, on failure, the error's description.
    using FinishBlock = std::function<void(bool success, const std::string& error)>;
    using StateBlock = std::function<void(DownloadState state, const std::string& fraction)>;
    using AudioBlock = std::function<void(bool success, const std::string& path)>;

    // Kinds of managerOperationsWithUrl.
    enum : int64_t { kAttachProgress = 0, kResume = 1, kPause = 2, kCancel = 3 };

    static std::shared_ptr<DownLoadHelper> sharedOperationQueue();

    DownLoadHelper();
    ~DownLoadHelper();  // cancels what is queued and waits for running downloads
    DownLoadHelper(const DownLoadHelper&) = delete;
    DownLoadHelper& operator=(const DownLoadHelper&) = delete;

    // "file_type_img", "file_type_doc", ... "file_type_unknow".
    static std::string getFileTypeImageNameWithFileType(const std::string& fileType);

    // The path of a file (creating its folder): the finished name when that
    // file exists or the file is temporary, else the partial
    // "downloadtemp_" name of a kept download.
    static std::string getFilePathWithUploadId(int64_t uploadId, const std::string& fileName,
                                               const std::string& fileType, bool isTemp);
    static bool existFileWithUploadId(int64_t uploadId, const std::string& fileName, const std::string& fileType,
                                      bool isTemp);
    static void delFileWithUploadId(int64_t uploadId, const std::string& fileName, const std::string& fileType,
                                    bool isTemp);
    // Moves a partial file to its name without "downloadtemp_"; other paths are left alone.
    static void changeFileNameWithPath(const std::string& path);

    // Queues a download of a file (a time stamp is added to the address).
    static void downFileWithUrl(const std::string& url, int64_t uploadId, const std::string& fileName,
                                const std::string& fileType, bool isTemp, ProgressBlock progress, FinishBlock finish);
    // Acts on the first queued download whose address contains `url`:
    // 0 attaches the progress block, 1 attaches it and resumes, 2 pauses, 3 cancels.
    static void managerOperationsWithUrl(const std::string& url, int64_t kind, bool isTemp, ProgressBlock progress);
    static void managerOperationsWithUrl(const std::string& url, int64_t kind, ProgressBlock progress) {
        managerOperationsWithUrl(url, kind, false, std::move(progress));
    }
    // Gives the first matching queued download new blocks (its file is the one named here).
    static void bindOperationsWithUrl(const std::string& url, int64_t uploadId, const std::string& fileName,
                                      const std::string& fileType, bool isTemp, ProgressBlock progress,
                                      FinishBlock finish);
    // Reports the state of a file's download; whether a download is queued
    // or the finished file is present. `size` is the expected size in KB.
    static bool checkOperationsWithUrl(const std::string& url, int64_t uploadId, const std::string& fileName,
                                       const std::string& fileType, bool isTemp, int64_t size,
                                       const StateBlock& finishBlock);

    // The local file of a voice, downloading it when needed. A voice already
    // on disk is reported at once, on the calling thread. A voice kept under
    // the former name (the address's last two path components) is moved to
    // the address's own name by the first address that asks for it, and is
    // never handed to another.
    static void findAudioWithUrl(const std::string& url, ProgressBlock progress, AudioBlock finish);
    // The file name of a voice address: the MD5 digest of the whole address in
    // hexadecimal, with the extension of its last path part (".amr").
    static std::string audioFileName(const std::string& url);
    static std::filesystem::path audioPath(const std::string& url);

    static void clearFile();
    static void clearAudio();
    static void clearTmp();

    // The number of downloads on the kept-file and temporary queues (tests).
    size_t operationCount(bool isTemp) const;

private:
    friend class DownloadOperation;
    platform::dispatch::OperationQueue& queue(bool isTemp);
    std::shared_ptr<DownloadOperation> firstMatching(const std::string& url, bool isTemp) const;
    void add(const std::shared_ptr<DownloadOperation>& operation, bool isTemp);
    // Claims a partial file no other download writes; released when the download ends.
    std::filesystem::path claimPartial(const std::filesystem::path& wanted);
    void releasePartial(const std::filesystem::path& path);

    mutable std::mutex mutex_;
    std::unique_ptr<platform::dispatch::OperationQueue> operationQueue_;
    std::unique_ptr<platform::dispatch::OperationQueue> operationQueueTemp_;
    std::set<std::filesystem::path> partials_;
};

}  // namespace quv
