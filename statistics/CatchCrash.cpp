/*
 * Writes a report to a log file when the process ends by an uncaught exception or receives one of
 * the handled signals. Installation gathers beforehand the texts, the zone offset and the scratch
 * files that a report needs, and sets the ready flag last. A signal then builds its report in
 * fixed buffers with system calls, since the heap may be in use at that moment, while an exception
 * report uses ordinary strings and JSON. Both paths share the prepared data and the log, but each
 * counts its own reports.
 */
#include "statistics/CatchCrash.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "data/QuvException.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {
namespace {

using nlohmann::json;

constexpr int kHandledSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGPIPE};
// Reason and name stay empty, as a signal has neither; the headings keep the layout of an
// exception report.
constexpr const char* kSignalHead = "\nExceptionreason：\nExceptionname：\nExceptionstack：";
// One frame's text is cut at this length.
constexpr size_t kMaxFrameText = 512;
// A signal report: the header and the frames, quoted.
constexpr size_t kSignalReportSize = 4096 + CatchCrash::kMaxFrames * (kMaxFrameText + 16);

// What a report needs that does not change, made at install.
struct Prepared {
    char path[4096] = {};
    // "versionInfo:\n targetName: …\nversion: …\ntime: "
    char headBeforeTime[1024] = {};
    // "\nphoneVersion: …\nphoneModel: …\n"
    char headAfterTime[1024] = {};
    // Taken at install, so that a handler gets from the system clock to local time with a plain
    // addition.
    int64_t zoneOffsetSeconds = 0;
    // Scratch files the symbolising routine writes a signal report's frames
    // into, one per report (-1: frames are written as addresses).
    int frameFiles[CatchCrash::kMaxReportsPerHandler] = {};
};

// Filled by prepare() before ready is set and only read after that, which is why the handlers need
// no lock for it.
Prepared prepared;
std::atomic<bool> ready{false};
// Counts over the life of the process and is not set back. A SIGPIPE uses up a report too,
// although the process goes on after it.
std::atomic<int> signalReports{0};
std::atomic<int> exceptionReports{0};
// One buffer per signal report: the report's number picks it, so handlers
// running at once on several threads never share one.
char signalReportBuffers[CatchCrash::kMaxReportsPerHandler][kSignalReportSize];

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler uses only lock-free atomics");

// A text built in a fixed buffer, without allocation; what does not fit is cut.
class FixedText {
public:
    // Borrows the buffer, which must outlive this object. No terminating zero is written, so
    // readers have to go by size().
    FixedText(char* data, size_t capacity) : data_(data), capacity_(capacity) {}

    // With a capacity of 10 and 8 bytes used, a text of 5 bytes is cut to 2. Since size_ cannot
    // pass capacity_, the subtraction does not wrap.
    void put(const char* text, size_t length) {
        size_t room = capacity_ - size_;
        if (length > room) length = room;
        std::memcpy(data_ + size_, text, length);
        size_ += length;
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    void put(char c) { put(&c, 1); }
    // At least `digits` digits, zero-padded.
    void putNumber(int64_t value, int digits = 1) {
        char reversed[24];
        int count = 0;
        bool negative = value < 0;
        // The sign is removed in unsigned arithmetic, because negating the smallest int64_t would
        // overflow. 7 with two digits gives "07", and -5 with two digits gives "-05", as the sign
        // is not counted.
        uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0 && count < 20);
        while (count < digits && count < 20) reversed[count++] = '0';
        if (negative) put('-');
        while (count > 0) put(reversed[--count]);
    }
    void putHex(uintptr_t value) {
        static const char digits[] = "0123456789abcdef";
        put("0x");
        char reversed[2 * sizeof value];
        int count = 0;
        // The loop runs at least once, so that zero comes out as "0x0". Digits arrive lowest first
        // and are then put in reverse.
        do {
            reversed[count++] = digits[value & 15];
            value >>= 4;
        } while (value != 0);
        while (count > 0) put(reversed[--count]);
    }
    // Between double quotes; a quote or backslash gets a backslash.
    void putQuoted(const char* text, size_t length) {
        put('"');
        for (size_t i = 0; i < length; ++i) {
            if (text[i] == '"' || text[i] == '\\') put('\\');
            put(text[i]);
        }
        put('"');
    }
    size_t room() const { return capacity_ - size_; }
    size_t size() const { return size_; }

private:
    char* data_;
    size_t capacity_;
    size_t size_ = 0;
};

void copyText(char* target, size_t capacity, const std::string& text) {
    // One byte is left for the terminating zero. The capacity must be at least 1, since 0 - 1
    // would wrap to a huge length.
    size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

std::string infoText(const char* key) {
    // A key that the bundle does not have gives an empty text, so the report keeps its heading
    // without a value.
    json value = platform::Bundle::main().infoValue(key);
    return value.is_null() ? std::string() : JsonValue::description(value);
}

// Days since 1970-01-01 to year, month and day (proleptic Gregorian).
void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    // Moves the start to a 1 March, so that a leap day falls at the end of the counted year. For
    // day 0 this gives era 4, day of era 135080, year of era 369, day of year 306 and shifted
    // month 10, hence 1 January of 369 + 1600 + 1 = 1970.
    days += 719468;
    // Integer division rounds towards zero, so negative values are moved down first: -1 has to
    // land in era -1, not in era 0.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February belong to the year that began the March before, so the calendar year is
    // one higher.
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// The local time "yyyy-MM-dd HH:mm:ss" from the system's real-time clock.
void putLocalTime(FixedText& out) {
    // The date is worked out by hand because localtime is not among the functions POSIX allows in
    // a signal handler, whereas clock_gettime is.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t local = static_cast<int64_t>(now.tv_sec) + prepared.zoneOffsetSeconds;
    int64_t days = local / 86400;
    int64_t seconds = local % 86400;
    // The remainder of a negative number is negative. A local time of -3600 gives day 0 and -3600
    // seconds, which becomes day -1 and 82800 seconds, or 23:00 on the day before.
    if (seconds < 0) {
        seconds += 86400;
        days -= 1;
    }
    int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    out.putNumber(year, 4);
    out.put('-');
    out.putNumber(month, 2);
    out.put('-');
    out.putNumber(day, 2);
    out.put(' ');
    out.putNumber(seconds / 3600, 2);
    out.put(':');
    out.putNumber(seconds / 60 % 60, 2);
    out.put(':');
    out.putNumber(seconds % 60, 2);
}

// Appends one report with a single write, after emptying a log over the limit.
void appendToLog(const char* report, size_t length) {
    // With O_APPEND each write goes to the current end of the file, also after it has been
    // emptied, so no seek is needed.
    int fd = ::open(prepared.path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat status {};
    // The size is tested before writing, so the file can pass the limit by the last report and is
    // emptied at the next one. If fstat fails, the report is simply appended.
    if (::fstat(fd, &status) == 0 && status.st_size > CatchCrash::kCrashLogLimit) {
        // If the log cannot be emptied the report is given up, which keeps the file from growing
        // past the limit again and again.
        if (::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return;
        }
    }
    // One pass is the usual case. The loop goes round again after a partial write or an
    // interruption, and other errors end it with the rest of the report lost.
    while (length > 0) {
        ssize_t written = ::write(fd, report, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        report += written;
        length -= static_cast<size_t>(written);
    }
    ::close(fd);
}

// The frames of a signal report, one quoted line each, separated by ",\n".
void putSignalFrames(FixedText& out, void* const* frames, int count, int scratch) {
    // Room kept for the end of the report.
    constexpr size_t kTail = 128;
    int written = 0;
    auto emit = [&](const char* text, size_t length) {
        // Counts the worst case, in which each character needs a backslash; the 16 covers
        // separator, indent and quotes. A frame of 512 bytes thus asks for 1024 + 16 + 128 = 1168
        // bytes. A frame without that room is left out whole, so no quoted line is cut in the
        // middle.
        if (out.room() < 2 * length + 16 + kTail) return;
        if (written++ > 0) out.put(",\n");
        out.put("        ");
        out.putQuoted(text, length);
    };
    // backtrace_symbols_fd writes to a descriptor instead of allocating its result as
    // backtrace_symbols does. The text takes this detour through the scratch file so that it can
    // be read back and quoted.
    if (scratch >= 0 && ::ftruncate(scratch, 0) == 0 && ::lseek(scratch, 0, SEEK_SET) == 0) {
        ::backtrace_symbols_fd(frames, count, scratch);
        const off_t end = ::lseek(scratch, 0, SEEK_CUR);
        if (end > 0 && ::lseek(scratch, 0, SEEK_SET) == 0) {
            char chunk[1024];
            char line[kMaxFrameText];
            // Kept across reads, because a line may begin in one chunk and end in the next.
            // Characters past the size of the line buffer are dropped until the newline.
            size_t lineLength = 0;
            off_t done = 0;
            while (done < end) {
                ssize_t got = ::read(scratch, chunk, sizeof chunk);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;
                done += got;
                for (ssize_t i = 0; i < got; ++i) {
                    if (chunk[i] == '\n') {
                        emit(line, lineLength);
                        lineLength = 0;
                    } else if (lineLength < sizeof line) {
                        line[lineLength++] = chunk[i];
                    }
                }
            }
            if (lineLength > 0) emit(line, lineLength);
            // Addresses are the fallback for when no symbol line came out; going on from here
            // would list the frames twice.
            if (written > 0) return;
        }
    }
    // No symbols: the addresses.
    for (int i = 0; i < count; ++i) {
        char address[32];
        FixedText text(address, sizeof address);
        text.putHex(reinterpret_cast<uintptr_t>(frames[i]));
        emit(address, text.size());
    }
}

void restoreDefaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

// The slot belongs to this call alone, which gives it its own buffer and scratch file. Only the
// head texts and the log file are shared with other reports.
void writeSignalReport(int signal, int slot) {
    FixedText out(signalReportBuffers[slot], kSignalReportSize);
    out.put(prepared.headBeforeTime);
    putLocalTime(out);
    out.put(prepared.headAfterTime);
    out.put(kSignalHead);
    out.put("{\n    ");
    out.put(CatchCrash::kSignalAddressesKey);
    out.put(" = (\n");
    void* frames[CatchCrash::kMaxFrames];
    int count = ::backtrace(frames, CatchCrash::kMaxFrames);
    putSignalFrames(out, frames, count, prepared.frameFiles[slot]);
    out.put("\n    );\n    ");
    out.put(CatchCrash::kSignalKey);
    out.put(" = ");
    // The number stands as the system gives it, for example 11 for SIGSEGV on Linux.
    out.putNumber(signal);
    out.put(";\n}");
    appendToLog(signalReportBuffers[slot], out.size());
}

void handleSignal(int signal) {
    // A handler can run between a failed call and the test of its errno. The calls made here would
    // overwrite the value, which matters after a SIGPIPE, when the interrupted code carries on.
    const int savedErrno = errno;
    // fetch_add gives the old count, so the first signal is report 1 and uses slot 0. Past the
    // maximum nothing is written, but the signal still takes its effect below.
    const int report = signalReports.fetch_add(1) + 1;
    if (report <= CatchCrash::kMaxReportsPerHandler && ready.load()) writeSignalReport(signal, report - 1);
    // A signal is blocked while its own handler runs, so the one raised here stays pending until
    // the return. SIGPIPE is left out: the process lives on and the failed write reports EPIPE to
    // its caller.
    if (signal != SIGPIPE) {
        // Ends the process by the signal as soon as the handler returns,
        // before a faulting instruction could run again.
        restoreDefaultAction(signal);
        ::raise(signal);
    }
    errno = savedErrno;
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter.
    // "St13runtime_error" becomes "std::runtime_error"; if demangling fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void writeExceptionReport(const std::exception_ptr& current) {
    std::string name, reason;
    json details = json::object();
    try {
        // Throwing the exception again is the way to learn its type from an exception_ptr. The
        // clauses are tried in order, so the one with the richest details stands first.
        std::rethrow_exception(current);
    } catch (const QuvException& exception) {
        name = exception.name();
        reason = exception.reason();
        details = exception.userInfo();
    } catch (const std::exception& exception) {
        // typeid on a reference to a polymorphic class gives the type of the actual object, not
        // std::exception.
        name = typeName(typeid(exception));
        reason = exception.what();
    } catch (...) {
        // Names a thrown value that is no std::exception: throw 42 gives "int", with an empty
        // reason.
        const std::type_info* type = abi::__cxa_current_exception_type();
        name = type ? typeName(*type) : std::string();
    }
    // Adds the trace to the exception's own details. If those are JSON of a kind other than object
    // or null, the key access throws and the caller drops the report.
    details[CatchCrash::kExceptionAddressesKey] = CatchCrash::backtrace();
    const std::string description = CatchCrash::detailsDescription(details);
    platform::console::log("Exception Invoked: " + description);
    std::string report = prepared.headBeforeTime;
    report += NSDateCategory::NowString();
    report += prepared.headAfterTime;
    report += "\nExceptionreason：" + reason + "\nExceptionname：" + name + "\nExceptionstack：" + description;
    appendToLog(report.data(), report.size());
}

[[noreturn]] void handleException() {
    // Null when terminate was reached without an exception, as by a direct call. No exception
    // report is made then and SIGABRT keeps its handler, so the abort below is reported as a
    // signal instead.
    std::exception_ptr current = std::current_exception();
    if (current && ready.load()) {
        if (exceptionReports.fetch_add(1) + 1 <= CatchCrash::kMaxReportsPerHandler) {
            try {
                writeExceptionReport(current);
            } catch (...) {
                // A report that cannot be made is lost; the process ends all the same.
            }
        }
        // The exception was the crash: the abort that ends the process is
        // not a second one.
        restoreDefaultAction(SIGABRT);
    }
    std::abort();
}

void prepare() {
    copyText(prepared.path, sizeof prepared.path, CatchCrash::crashLogPath());
    copyText(prepared.headBeforeTime, sizeof prepared.headBeforeTime,
             "versionInfo:\n targetName: " + infoText("CFBundleName") + "\nversion: " + infoText("CFBundleVersion") +
                 "\ntime: ");
    copyText(prepared.headAfterTime, sizeof prepared.headAfterTime,
             "\nphoneVersion: " + platform::Device::current()->systemVersion() +
                 "\nphoneModel: " + CatchCrash::getDeviceModel() + "\n");
    prepared.zoneOffsetSeconds = platform::TimeZone::device().offsetSeconds(platform::Date::now());
    // memfd_create gives a file that lives in memory, or -1 on failure, the value that makes the
    // frames come out as addresses. The descriptors stay open for the handlers, and the flag keeps
    // them from programs started with exec.
    for (int& file : prepared.frameFiles) file = ::memfd_create("quv-crash-frames", MFD_CLOEXEC);
    // Loads the unwinder now: its first use may allocate.
    void* frames[2];
    ::backtrace(frames, 2);
    // Has to stay the last step, since a handler that sees true reads everything prepared above.
    ready = true;
}

bool isPlainWord(const std::string& text) {
    if (text.empty()) return false;
    // The unsigned type matters: isalnum is undefined for the negative values that bytes above 127
    // have where char is signed.
    for (unsigned char c : text) {
        if (!std::isalnum(c) && !std::strchr("_$+/:.-", c)) return false;
    }
    return true;
}

// "a.out" stays bare, "a b" gets quotes, and an empty text becomes a pair of quotes, so that a
// value is not mistaken for a missing one.
void appendWord(const std::string& text, std::string& out) {
    if (isPlainWord(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
}

// Calls itself for nested values, each level 4 spaces further in; the caller has already written
// the indent of the first line. {"a": [1, 2]} gives "a = (" at 4 spaces, the numbers at 8 and the
// closing ")" back at 4.
void describe(const json& value, size_t indent, std::string& out) {
    const std::string inner(indent + 4, ' ');
    if (value.is_object()) {
        out += "{\n";
        for (const auto& [key, element] : value.items()) {
            out += inner;
            appendWord(key, out);
            out += " = ";
            describe(element, indent + 4, out);
            out += ";\n";
        }
        out += std::string(indent, ' ') + "}";
    } else if (value.is_array()) {
        out += "(\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            describe(element, indent + 4, out);
        }
        // Ends the line of the last element. An empty array skips this, as the newline after "("
        // already stands.
        if (!first) out += "\n";
        out += std::string(indent, ' ') + ")";
    } else if (value.is_string()) {
        appendWord(value.get<std::string>(), out);
    } else if (value.is_null()) {
        out += "<null>";
    } else {
        out += JsonValue::description(value);
    }
}

}  // namespace

void CatchCrash::installExceptionHandler() {
    static std::once_flag once;
    // The data is prepared once, before the handlers are set. A repeated call skips this step but
    // puts the handlers in place again, for instance after other code has replaced them.
    std::call_once(once, prepare);
    std::set_terminate(handleException);
    for (int signal : kHandledSignals) {
        struct sigaction action {};
        action.sa_handler = handleSignal;
        // No further signals are blocked during the handler, so a different one can interrupt it;
        // the slot per report keeps the two apart.
        sigemptyset(&action.sa_mask);
        // Slow system calls that the signal interrupts are restarted where the system supports it,
        // instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

std::vector<std::string> CatchCrash::backtrace() {
    void* frames[kMaxFrames];
    int count = ::backtrace(frames, kMaxFrames);
    std::vector<std::string> lines;
    char** symbols = ::backtrace_symbols(frames, count);
    // Without memory for the symbols the list comes back empty. This method allocates, so the
    // signal path does not use it.
    if (!symbols) return lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) lines.emplace_back(symbols[i]);
    // A single free is enough, because backtrace_symbols puts the pointers and their texts in one
    // block. The lines were copied before.
    std::free(symbols);
    return lines;
}

std::string CatchCrash::getDeviceModel() {
    return platform::Device::current()->machineIdentifier();
}

std::string CatchCrash::crashLogPath() {
    return (platform::sandbox::documents() / kCrashLogName).string();
}

std::string CatchCrash::detailsDescription(const json& details) {
    std::string out;
    describe(details, 0, out);
    return out;
}

}  // namespace quv
