#pragma once
// Factories a test puts into a class registry in place of the client's own;
// the earlier ones go back when the holder ends, so the next test (in the
// same process) finds the client's classes again.
#include <string>
#include <utility>
#include <vector>

namespace quv::test {

template <class Registry>
class ReplacedFactories {
public:
    ReplacedFactories() = default;
    ReplacedFactories(const ReplacedFactories&) = delete;
    ReplacedFactories& operator=(const ReplacedFactories&) = delete;
    ~ReplacedFactories() { restore(); }

    void replace(const std::string& name, typename Registry::Factory factory) {
        saved_.emplace_back(name, Registry::factoryOf(name));
        Registry::add(name, std::move(factory));
    }
    // Puts back what stood before, the latest replacement first.
    void restore() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Registry::add(it->first, std::move(it->second));
        saved_.clear();
    }

private:
    std::vector<std::pair<std::string, typename Registry::Factory>> saved_;
};

}  // namespace quv::test
