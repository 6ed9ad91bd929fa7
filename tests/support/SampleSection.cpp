#include "tests/support/SampleSection.h"

#include <map>
#include <mutex>

namespace quv::test::sample {

std::string pictureOnce(const std::string& key, const std::function<std::string()>& draw) {
    static std::mutex lock;
    static std::map<std::string, std::string> drawn;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = drawn.find(key);
        if (found != drawn.end()) return found->second;
    }
    std::string bytes = draw();
    std::lock_guard<std::mutex> hold(lock);
    return drawn.emplace(key, std::move(bytes)).first->second;
}

}  // namespace quv::test::sample
