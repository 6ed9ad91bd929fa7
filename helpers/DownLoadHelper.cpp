/*
 * Downloads files and voices over HTTP on two lazily made queues, one for temporary and one for
 * lasting downloads, and finds, pauses, resumes or cancels them by address. A download streams
 * into a partial file whose name it has claimed from the helper, then moves it to its final name,
 * so a final name stands only for a complete body. The caller's thread and the worker share the
 * target, the blocks and the result under the operation's mutex, while the transfer's own fields
 * belong to the worker. Progress and finish blocks of a download are posted to the main queue.
 */
#include "helpers/DownLoadHelper.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <system_error>
#include <vector>

#include "data/FileNames.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/CurlPolicy.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

namespace {

constexpr const char* kFolderName = "filemanager";
constexpr const char* kAudioFolderName = "audio";
// Marks a file as not complete. The path functions, the state check and the rename all tell a
// partial file by this prefix alone, so it must stay the same everywhere.
constexpr const char* kPartialPrefix = "downloadtemp_";
// Holds for each queue by itself. A paused download keeps its worker waiting inside main() and so
// still takes one of the five places.
constexpr int kMaxConcurrent = 5;
constexpr long kFileIdleTimeoutSeconds = 20;
constexpr long kAudioIdleTimeoutSeconds = 60;  // the platform's default request time-out

// Always six decimals: 0.7 gives "0.700000". Also used for the time stamp of an address.
std::string fractionText(double fraction) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", fraction);
    return text;
}

// One folder for each upload and type, such as filemanager/12/pdf, so equal file names of
// different uploads do not meet.
std::filesystem::path fileFolder(int64_t uploadId, const std::string& fileType, bool isTemp) {
    auto base = isTemp ? platform::sandbox::tmp() : platform::sandbox::caches();
    return base / kFolderName / std::to_string(uploadId) / FileNames::safeComponent(fileType);
}

std::string finishedName(const std::string& fileName, const std::string& fileType) {
    return FileNames::safeComponent(fileName + "." + fileType);
}

std::filesystem::path finishedPath(int64_t uploadId, const std::string& fileName, const std::string& fileType,
                                   bool isTemp) {
    return fileFolder(uploadId, fileType, isTemp) / finishedName(fileName, fileType);
}

// The partial file lies beside the final one, so the move at the end is normally a plain rename
// within one folder.
std::filesystem::path partialPathFor(const std::filesystem::path& finalPath) {
    return finalPath.parent_path() / (kPartialPrefix + finalPath.filename().string());
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Moves a finished partial file to its final name (replacing an older one).
bool moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A failure to create the folder is not looked at here; it shows in the rename and the copy
    // that follow, which set the same error code again.
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    std::filesystem::rename(from, to, ec);
    if (!ec) return true;
    // A rename cannot cross file systems, as it may have to when a rebinding moved the target
    // between the temporary and the caches folder. The copy covers that case.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    // The copy is already in place, so a source that cannot be removed does not make the move a
    // failure.
    std::filesystem::remove(from, ec);
    return true;
}

}  // namespace

// One download: a GET streamed into a partial file of its own, moved to its
// final name when complete. Pausing stops the transfer and keeps the worker;
// resuming continues with a Range request from the bytes already written.
class DownloadOperation : public platform::dispatch::Operation {
public:
    enum class Kind { File, Audio };

    DownloadOperation(DownLoadHelper& helper, Kind kind, std::string requestUrl, long idleTimeoutSeconds)
        : helper_(helper), kind_(kind), requestUrl_(std::move(requestUrl)), idleTimeout_(idleTimeoutSeconds) {
        // The operation owns this block, so it captures a bare pointer; a shared one would keep
        // the operation alive for ever.
        completionBlock = [this] { deliverFinish(); };
    }

    const std::string& requestUrl() const { return requestUrl_; }

    // Where the finished file goes; a file download recomputes it when it completes.
    void setFileTarget(int64_t uploadId, std::string fileName, std::string fileType, bool isTemp) {
        std::lock_guard<std::mutex> lock(mutex_);
        uploadId_ = uploadId;
        fileName_ = std::move(fileName);
        fileType_ = std::move(fileType);
        isTemp_ = isTemp;
    }
    void setAudioTarget(std::filesystem::path path) {
        std::lock_guard<std::mutex> lock(mutex_);
        audioPath_ = std::move(path);
    }
    // Replaces the block that was set before, also with an empty one. Texts already posted to the
    // main queue still go to the old block.
    void setProgress(DownLoadHelper::ProgressBlock progress) {
        std::lock_guard<std::mutex> lock(mutex_);
        progress_ = std::move(progress);
    }
    void setFinish(DownLoadHelper::FinishBlock finish) {
        std::lock_guard<std::mutex> lock(mutex_);
        finish_ = std::move(finish);
    }
    void setAudioFinish(DownLoadHelper::AudioBlock finish) {
        std::lock_guard<std::mutex> lock(mutex_);
        audioFinish_ = std::move(finish);
    }

    bool isPaused() const { return paused_; }
    // Sets the flag only; the transfer stops when curl next calls onWrite or onProgress. A
    // download still waiting in its queue can be paused too, and then stops at its first callback.
    void pause() {
        if (!isFinished() && !isCancelled()) paused_ = true;
    }
    void resume() {
        {
            // The flag changes under the mutex so that the worker cannot test it, miss the
            // notification and then go to sleep.
            std::lock_guard<std::mutex> lock(mutex_);
            paused_ = false;
        }
        wake_.notify_all();
    }
    // The notification ends a pause at once, since a cancelled download must not sit in
    // waitWhilePaused.
    void cancelDownload() {
        cancel();
        wake_.notify_all();
    }

    // The order matters: a paused download is still executing, because its worker waits inside
    // main(), so Paused has to be tested before Running.
    DownloadState state() const {
        if (isFinished()) return DownloadState::Finished;
        if (isCancelled()) return DownloadState::Cancelled;
        if (paused_) return DownloadState::Paused;
        if (isExecuting()) return DownloadState::Running;
        return DownloadState::Waiting;
    }

    void main() override {
        std::filesystem::path target = finalPath();
        // Two downloads of the same file would write to one partial path; the claim gives the
        // second a name of its own.
        std::filesystem::path partial = helper_.claimPartial(partialPathFor(target));
        bool ok = transfer(partial);
        if (ok) {
            target = finalPath();  // a rebinding may have named another file
            ok = moveIntoPlace(partial, target);
            if (!ok) error_ = "The file could not be moved into place.";
        }
        // A failed or cancelled download leaves no partial file behind. Only a pause keeps the
        // bytes, and then main() has not returned.
        if (!ok) {
            std::error_code ec;
            std::filesystem::remove(partial, ec);
        }
        // Released only after the file was moved or removed; earlier, another download could claim
        // the name and have its file taken away.
        helper_.releasePartial(partial);
        // Written under the mutex for deliverFinish, which reads the result there.
        std::lock_guard<std::mutex> lock(mutex_);
        success_ = ok;
        finalPathDone_ = target;
    }

private:
    std::filesystem::path finalPath() const {
        // Copies the target under the mutex, as setFileTarget may change its parts from another
        // thread; the path never mixes old and new parts.
        std::lock_guard<std::mutex> lock(mutex_);
        if (kind_ == Kind::Audio) return audioPath_;
        return finishedPath(uploadId_, fileName_, fileType_, isTemp_);
    }

    // Streams the body into `partial`; true when the whole body arrived with a 2xx status.
    bool transfer(const std::filesystem::path& partial) {
        std::error_code ec;
        std::filesystem::create_directories(partial.parent_path(), ec);
        offset_ = 0;
        // "wb" empties a file left from before, so a new operation starts at byte 0. Bytes are
        // only continued within one operation, after a pause.
        file_ = std::fopen(partial.c_str(), "wb");
        if (!file_) {
            error_ = "The file could not be created.";
            return false;
        }
        bool ok = false;
        // Each turn is one request. A turn that was stopped by a pause leads to another; every
        // other outcome leaves the loop.
        while (true) {
            if (isCancelled()) {
                error_ = "cancelled";
                break;
            }
            CURLcode rc = performOnce();
            if (rc == CURLE_OK) {
                // An error status still ends with CURLE_OK, because write() swallows the error
                // page, so the status has to be judged here.
                ok = status_ >= 200 && status_ < 300;
                if (!ok) error_ = "Request failed: (" + std::to_string(status_) + ")";
                break;
            }
            // Stopped for a pause (which may already be over): continue where the file ends.
            if ((rc == CURLE_ABORTED_BY_CALLBACK || rc == CURLE_WRITE_ERROR) && stoppedForPause_ && !isCancelled()) {
                // Flushed first, since file_size sees only what has left the stdio buffer. Without
                // it the Range would start too early and the buffered bytes would be written
                // twice.
                std::fflush(file_);
                offset_ = std::filesystem::file_size(partial, ec);
                if (ec) offset_ = 0;
                // The whole body may have arrived just before the pause took hold.
                if (status_ >= 200 && status_ < 300 && expectedTotal_ > 0 &&
                    static_cast<curl_off_t>(offset_) >= expectedTotal_) {
                    ok = true;
                    break;
                }
                // Returns on a cancellation as well, which the top of the loop then turns into
                // "cancelled".
                waitWhilePaused();
                continue;
            }
            if (isCancelled()) {
                error_ = "cancelled";
            } else if (rc == CURLE_OPERATION_TIMEDOUT) {
                error_ = "The request timed out.";
            } else {
                error_ = curl_easy_strerror(rc);
            }
            break;
        }
        std::fclose(file_);
        file_ = nullptr;
        return ok;
    }

    void waitWhilePaused() {
        // wait_for gives the mutex back while it sleeps, so resume() and the setters are not held
        // up by a paused download.
        std::unique_lock<std::mutex> lock(mutex_);
        // Also wakes now and then: a queue may cancel without telling us.
        while (paused_ && !isCancelled()) wake_.wait_for(lock, std::chrono::milliseconds(50));
    }

    CURLcode performOnce() {
        const std::chrono::seconds idle(idleTimeout_);
        CURL* curl = platform::curlpolicy::newEasyHandle(
            requestUrl_, {.connectTimeout = idle, .idleTimeout = idle, .followRedirects = true});
        if (!curl) return CURLE_FAILED_INIT;
        // Kept for write(), which asks the handle for its status; valid only until this request's
        // cleanup.
        curl_ = curl;
        // Reset for every request, so that the status and the pause mark of the stopped one do not
        // decide about the resumed one. expectedTotal_ is kept on purpose of the size test after a
        // pause.
        status_ = 0;
        firstWrite_ = true;
        stoppedForPause_ = false;
        lastReported_ = -1;
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DownloadOperation::onWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &DownloadOperation::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        // curl calls the progress function only with this option off. It also runs while no data
        // arrives, so a pause or cancellation is noticed on a silent connection.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (offset_ > 0) {
            // An open range: with 400 bytes written, "400-" asks for byte 400 to the end. curl
            // copies the string, so it may go out of scope here.
            std::string range = std::to_string(offset_) + "-";
            curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
        }
        CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // A reply without a body never reaches write(), so its status is taken here.
        if (status_ == 0) status_ = status;
        curl_ = nullptr;
        curl_easy_cleanup(curl);
        return rc;
    }

    static size_t onWrite(char* data, size_t size, size_t count, void* self) {
        return static_cast<DownloadOperation*>(self)->write(data, size * count);
    }

    // Any return value other than `bytes` makes curl stop with CURLE_WRITE_ERROR, which is how a
    // cancellation, a pause and a failed write end the transfer.
    size_t write(const char* data, size_t bytes) {
        if (firstWrite_) {
            firstWrite_ = false;
            long status = 0;
            // The status is known by the first body bytes. It must be read before anything is
            // written, since it decides whether the bytes belong to the file and where they go.
            curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
            status_ = status;
            // 206 means that the server honoured the Range and the bytes continue the file. With a
            // 200 they start at byte 0 and would be appended behind the old ones.
            if (offset_ > 0 && status != 206) {
                // The server sent the whole body again: start the file over.
                offset_ = 0;
                if (!std::freopen(nullptr, "wb", file_)) return 0;
            }
        }
        if (status_ < 200 || status_ >= 300) return bytes;  // an error page is not the file
        if (isCancelled()) return 0;
        if (paused_) {
            // This chunk is dropped, not lost: the next request starts at the file's size, so the
            // server sends it again.
            stoppedForPause_ = true;  // stops the transfer before it writes more
            return 0;
        }
        return std::fwrite(data, 1, bytes, file_) == bytes ? bytes : 0;
    }

    static int onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        return static_cast<DownloadOperation*>(self)->progress(total, now);
    }

    int progress(curl_off_t total, curl_off_t now) {
        // After a resume curl counts only the rest: 400 bytes on disk and a total of 600 give 1000
        // for the whole file.
        if (total > 0) expectedTotal_ = static_cast<curl_off_t>(offset_) + total;
        if (isCancelled()) return 1;
        if (paused_) {
            stoppedForPause_ = true;
            return 1;
        }
        // curl calls often without new bytes; only a changed count is posted to the main queue.
        if (now <= 0 || now == lastReported_) return 0;
        lastReported_ = now;
        // With 400 bytes on disk, 300 of 600 arrived give 700 / 1000, "0.700000". When the server
        // names no size the divisor is -1, so 500 bytes give "-500.000000": a negative value is a
        // byte count, not a fraction.
        double expected = total > 0 ? static_cast<double>(offset_ + total) : -1.0;
        float fraction = static_cast<float>(static_cast<double>(offset_ + now) / expected);
        if (kind_ == Kind::File && fraction > 1.0f) return 0;
        DownLoadHelper::ProgressBlock block;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Copied so that the mutex is not held while the block is posted, and a later
            // setProgress does not touch the copy.
            block = progress_;
        }
        if (block) {
            std::string text = fractionText(fraction);
            platform::dispatch::main().async([block, text] { block(text); });
        }
        return 0;
    }

    void deliverFinish() {
        std::lock_guard<std::mutex> lock(mutex_);
        bool ok = success_;
        // No error text means that the transfer recorded none, which is reported as "cancelled".
        std::string error = ok ? std::string() : (error_.empty() ? std::string("cancelled") : error_);
        if (kind_ == Kind::Audio) {
            // A voice's block gets the path, empty on failure, where a file's block gets the error
            // text, empty on success.
            if (auto finish = audioFinish_) {
                std::string path = ok ? finalPathDone_.string() : std::string();
                platform::dispatch::main().async([finish, ok, path] { finish(ok, path); });
            }
        } else if (auto finish = finish_) {
            platform::dispatch::main().async([finish, ok, error] { finish(ok, error); });
        }
    }

    // A plain reference: the helper must outlive its downloads, which its destructor ensures by
    // waiting for the queues.
    DownLoadHelper& helper_;
    const Kind kind_;
    const std::string requestUrl_;
    const long idleTimeout_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> paused_{false};
    DownLoadHelper::ProgressBlock progress_;
    DownLoadHelper::FinishBlock finish_;
    DownLoadHelper::AudioBlock audioFinish_;
    int64_t uploadId_ = 0;
    std::string fileName_;
    std::string fileType_;
    bool isTemp_ = false;
    std::filesystem::path audioPath_;

    // Worker-thread state of the transfer.
    std::FILE* file_ = nullptr;
    CURL* curl_ = nullptr;
    uintmax_t offset_ = 0;
    std::atomic<long> status_{0};
    bool firstWrite_ = true;
    bool stoppedForPause_ = false;  // the last transfer was stopped by a pause
    curl_off_t lastReported_ = -1;
    curl_off_t expectedTotal_ = -1;  // the whole file's size, once the server said it
    std::string error_;
    bool success_ = false;
    std::filesystem::path finalPathDone_;
};

// ---- DownLoadHelper ----

std::shared_ptr<DownLoadHelper> DownLoadHelper::sharedOperationQueue() {
    static platform::SharedSlot<DownLoadHelper> slot;
    return slot.get();
}

DownLoadHelper::DownLoadHelper() = default;

DownLoadHelper::~DownLoadHelper() {
    // Cancels the downloads of both queues before either is waited for; a paused one would
    // otherwise never return. The mutex must not be held during the wait, since each ending
    // download locks it in releasePartial.
    for (bool isTemp : {false, true}) {
        auto& q = isTemp ? operationQueueTemp_ : operationQueue_;
        if (!q) continue;
        for (const auto& op : q->operations()) {
            if (auto download = std::dynamic_pointer_cast<DownloadOperation>(op)) download->cancelDownload();
        }
    }
    // The queues wait for their downloads, which still use this helper.
    operationQueue_.reset();
    operationQueueTemp_.reset();
}

// The caller holds mutex_, as add() does; two threads could otherwise each create the queue.
platform::dispatch::OperationQueue& DownLoadHelper::queue(bool isTemp) {
    auto& q = isTemp ? operationQueueTemp_ : operationQueue_;
    if (!q)
        q = std::make_unique<platform::dispatch::OperationQueue>(kMaxConcurrent, isTemp ? "download.temp" : "download");
    return *q;
}

void DownLoadHelper::add(const std::shared_ptr<DownloadOperation>& operation, bool isTemp) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& q = queue(isTemp);
    q.setMaxConcurrent(kMaxConcurrent);
    q.add(operation);
}

size_t DownLoadHelper::operationCount(bool isTemp) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto& q = isTemp ? operationQueueTemp_ : operationQueue_;
    return q ? q->operationCount() : 0;
}

std::shared_ptr<DownloadOperation> DownLoadHelper::firstMatching(const std::string& url, bool isTemp) const {
    // An empty text is found in every address and would pick an arbitrary download.
    if (url.empty()) return nullptr;
    std::vector<std::shared_ptr<platform::dispatch::Operation>> ops;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto& q = isTemp ? operationQueueTemp_ : operationQueue_;
        if (!q) return nullptr;
        // The list holds shared pointers, so the operations stay alive after the mutex is
        // released, even when they leave the queue.
        ops = q->operations();
    }
    for (const auto& op : ops) {
        auto download = std::dynamic_pointer_cast<DownloadOperation>(op);
        // Searched as a part, not compared as a whole, because a file's request address carries a
        // time stamp that the caller does not know.
        if (download && download->requestUrl().find(url) != std::string::npos) return download;
    }
    return nullptr;
}

std::filesystem::path DownLoadHelper::claimPartial(const std::filesystem::path& wanted) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::filesystem::path path = wanted;
    // Counts up until a name is free: with downloadtemp_a.pdf taken, the next is
    // downloadtemp_2_a.pdf. Only names claimed by running downloads count, not files on disk.
    for (int n = 2; partials_.count(path); ++n) {
        path = wanted.parent_path() / (kPartialPrefix + std::to_string(n) + "_" +
                                       wanted.filename().string().substr(std::string(kPartialPrefix).size()));
    }
    partials_.insert(path);
    return path;
}

void DownLoadHelper::releasePartial(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    partials_.erase(path);
}

namespace {
// The icons of the file kinds, in the order of fileTypeKind; the last for every other type.
constexpr const char* kFileTypeImageNames[] = {"file_type_img", "file_type_doc", "file_type_ppt",
                                               "file_type_xls", "file_type_pdf", "file_type_unknow"};

// Returns the index into kFileTypeImageNames, so a new kind has to be added in both places.
// Expects lower case.
size_t fileTypeKind(const std::string& type) {
    if (type == "jpeg" || type == "jpg" || type == "png" || type == "gif") return 0;
    if (type == "doc" || type == "docx") return 1;
    if (type == "ppt" || type == "pptx") return 2;
    if (type == "xls" || type == "xlsx") return 3;
    if (type == "pdf") return 4;
    return 5;
}
}  // namespace

std::string DownLoadHelper::getFileTypeImageNameWithFileType(const std::string& fileType) {
    std::string type = fileType;
    // Taken as unsigned char, since tolower is undefined for negative values.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return kFileTypeImageNames[fileTypeKind(type)];
}

std::string DownLoadHelper::getFilePathWithUploadId(int64_t uploadId, const std::string& fileName,
                                                    const std::string& fileType, bool isTemp) {
    // Creates the folder even when the caller only asks for the path.
    std::error_code ec;
    std::filesystem::create_directories(fileFolder(uploadId, fileType, isTemp), ec);
    auto finished = finishedPath(uploadId, fileName, fileType, isTemp);
    // A lasting file that is not complete yet is answered with its partial path; a temporary one
    // always with its final path.
    if (isTemp || fileExists(finished)) return finished.string();
    return partialPathFor(finished).string();
}

bool DownLoadHelper::existFileWithUploadId(int64_t uploadId, const std::string& fileName, const std::string& fileType,
                                           bool isTemp) {
    // For a lasting file this is true for a partial one as well, because the path falls back to
    // it.
    return fileExists(getFilePathWithUploadId(uploadId, fileName, fileType, isTemp));
}

void DownLoadHelper::delFileWithUploadId(int64_t uploadId, const std::string& fileName, const std::string& fileType,
                                         bool isTemp) {
    std::error_code ec;
    // Removes the finished file when there is one, else the partial one, not both in one call.
    std::filesystem::remove(getFilePathWithUploadId(uploadId, fileName, fileType, isTemp), ec);
}

void DownLoadHelper::changeFileNameWithPath(const std::string& path) {
    std::filesystem::path from(path);
    std::string name = from.filename().string();
    // Does nothing for a name without the prefix or a file that is not there, so a second call
    // with the same path is harmless.
    if (name.rfind(kPartialPrefix, 0) != 0 || !fileExists(from)) return;
    moveIntoPlace(from, from.parent_path() / name.substr(std::string(kPartialPrefix).size()));
}

void DownLoadHelper::downFileWithUrl(const std::string& url, int64_t uploadId, const std::string& fileName,
                                     const std::string& fileType, bool isTemp, ProgressBlock progress,
                                     FinishBlock finish) {
    auto helper = sharedOperationQueue();
    double millis = static_cast<double>(platform::Clock::nowMillis());
    // The stamp gives requests made at different milliseconds different addresses. It joins an
    // existing query with "&" and starts one with "?" otherwise.
    std::string stamped = url + (url.find('?') != std::string::npos ? "&t=" : "?t=") + fractionText(millis);
    auto op =
        std::make_shared<DownloadOperation>(*helper, DownloadOperation::Kind::File, stamped, kFileIdleTimeoutSeconds);
    op->setFileTarget(uploadId, fileName, fileType, isTemp);
    op->setProgress(std::move(progress));
    // All blocks and the target are set before the operation is added, as a worker may start it at
    // once.
    op->setFinish(std::move(finish));
    helper->add(op, isTemp);
}

void DownLoadHelper::managerOperationsWithUrl(const std::string& url, int64_t kind, bool isTemp,
                                              ProgressBlock progress) {
    // Voices are found only with isTemp true, because findAudioWithUrl adds them to the temporary
    // queue.
    auto op = sharedOperationQueue()->firstMatching(url, isTemp);
    if (!op) return;
    switch (kind) {
        case kAttachProgress:
            op->setProgress(std::move(progress));
            break;
        case kResume:
            // The block is replaced before the transfer goes on, so the first progress after the
            // resume reaches the new one.
            op->setProgress(std::move(progress));
            op->resume();
            break;
        case kPause:
            op->pause();
            break;
        case kCancel:
            op->cancelDownload();
            break;
        default:
            break;
    }
}

void DownLoadHelper::bindOperationsWithUrl(const std::string& url, int64_t uploadId, const std::string& fileName,
                                           const std::string& fileType, bool isTemp, ProgressBlock progress,
                                           FinishBlock finish) {
    auto op = sharedOperationQueue()->firstMatching(url, isTemp);
    if (!op) return;
    // Lets a screen that opens again take over a running download: its blocks replace the old
    // ones, and the finished file goes to the target named here.
    op->setFileTarget(uploadId, fileName, fileType, isTemp);
    op->setProgress(std::move(progress));
    op->setFinish(std::move(finish));
}

bool DownLoadHelper::checkOperationsWithUrl(const std::string& url, int64_t uploadId, const std::string& fileName,
                                            const std::string& fileType, bool isTemp, int64_t size,
                                            const StateBlock& finishBlock) {
    std::filesystem::path path = getFilePathWithUploadId(uploadId, fileName, fileType, isTemp);
    std::error_code ec;
    double localKB = 0;
    // Whole kilobytes, as `size` is counted in them too: 1536 bytes give 1, and with a size of 2
    // the fraction is "0.500000".
    if (fileExists(path)) localKB = static_cast<double>(std::filesystem::file_size(path, ec) / 1024);
    double fraction = localKB / static_cast<double>(size);

    auto helper = sharedOperationQueue();
    std::vector<std::shared_ptr<platform::dispatch::Operation>> ops;
    {
        std::lock_guard<std::mutex> lock(helper->mutex_);
        const auto& q = isTemp ? helper->operationQueueTemp_ : helper->operationQueue_;
        if (q) ops = q->operations();
    }
    bool matched = false;
    if (!url.empty()) {
        for (const auto& op : ops) {
            auto download = std::dynamic_pointer_cast<DownloadOperation>(op);
            if (!download || download->requestUrl().find(url) == std::string::npos) continue;
            matched = true;
            // Runs on the caller's thread, once for each matching download, and the fraction is
            // capped at 1.
            if (finishBlock) finishBlock(download->state(), fractionText(std::min(fraction, 1.0)));
        }
    }
    if (matched) return true;
    if (fileExists(path)) {
        // No download matches, so a file with the prefix is an unfinished rest and the answer is
        // false; only a finished file or a queued download gives true.
        bool partial = path.filename().string().rfind(kPartialPrefix, 0) == 0;
        if (finishBlock) {
            finishBlock(partial ? DownloadState::PartialPresent : DownloadState::FilePresent, fractionText(fraction));
        }
        return !partial;
    }
    if (finishBlock) finishBlock(DownloadState::None, fractionText(fraction));
    return false;
}

namespace {

// The name a voice had before voices were named by their whole address: the
// last two path components joined by "-" when there are four or more (scheme
// and host counting), else the last. Addresses that share those parts share
// the name, so a file under it is taken over by one address only.
std::string legacyAudioFileName(const std::string& url) {
    std::vector<std::string> components;
    size_t start = 0;
    // Empty parts are dropped, so the double slash after the scheme adds none. The parts "s:",
    // "h", "x" and "y.amr" give "x-y.amr"; without "x" there are three, and the name is "y.amr".
    while (start <= url.size()) {
        size_t slash = url.find('/', start);
        std::string part = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) components.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (components.empty()) return FileNames::safeComponent("");
    if (components.size() >= 4) {
        return FileNames::safeComponent(components[components.size() - 2] + "-" + components.back());
    }
    return FileNames::safeComponent(components.back());
}

// The extension of the address's last path part (".amr", ".mp3"), when it is
// one to eight letters and digits; else nothing.
std::string audioExtension(const std::string& url) {
    // Query and fragment go first, so that "v.mp3?k=1.2" gives ".mp3" and not ".2".
    const std::string path = url.substr(0, url.find_first_of("?#"));
    // Without a slash rfind gives npos, which wraps to 0 here and takes the whole text.
    const std::string last = path.substr(path.rfind('/') + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string::npos) return "";
    const std::string extension = last.substr(dot + 1);
    const bool plain = std::all_of(extension.begin(), extension.end(), [](unsigned char c) { return std::isalnum(c); });
    return plain && !extension.empty() && extension.size() <= 8 ? "." + extension : "";
}

}  // namespace

std::string DownLoadHelper::audioFileName(const std::string& url) {
    // The digest covers the whole address with its query, so addresses that differ only there get
    // files of their own.
    return platform::digest::md5Hex(url, false) + audioExtension(url);
}

std::filesystem::path DownLoadHelper::audioPath(const std::string& url) {
    return platform::sandbox::caches() / kAudioFolderName / audioFileName(url);
}

void DownLoadHelper::findAudioWithUrl(const std::string& url, ProgressBlock progress, AudioBlock finish) {
    auto path = audioPath(url);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A voice kept under its former name moves to its own name on first use;
    // once moved, no other address that shared the former name can get it.
    if (!fileExists(path)) {
        const auto legacy = path.parent_path() / legacyAudioFileName(url);
        // A failed rename is not reported: the file is then still missing under its new name and
        // is downloaded.
        if (fileExists(legacy)) std::filesystem::rename(legacy, path, ec);
    }
    if (fileExists(path)) {
        // A voice on disk is answered before this function returns, on the caller's thread; a
        // downloaded one later, on the main queue.
        if (finish) finish(true, path.string());
        return;
    }
    auto helper = sharedOperationQueue();
    auto op =
        std::make_shared<DownloadOperation>(*helper, DownloadOperation::Kind::Audio, url, kAudioIdleTimeoutSeconds);
    op->setAudioTarget(path);
    op->setProgress(std::move(progress));
    op->setAudioFinish(std::move(finish));
    // Goes to the temporary queue, though the file itself is kept in the caches folder, where
    // clearTmp does not reach it.
    helper->add(op, true);
}

void DownLoadHelper::clearFile() {
    std::error_code ec;
    // Takes finished and partial files alike and cancels no download; one that starts later
    // creates its folder again.
    std::filesystem::remove_all(platform::sandbox::caches() / kFolderName, ec);
}

void DownLoadHelper::clearAudio() {
    std::error_code ec;
    std::filesystem::remove_all(platform::sandbox::caches() / kAudioFolderName, ec);
}

void DownLoadHelper::clearTmp() {
    std::error_code ec;
    std::filesystem::remove_all(platform::sandbox::tmp() / kFolderName, ec);
}

}  // namespace quv
