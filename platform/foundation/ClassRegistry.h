#pragma once
// Making objects of a kind from a class name known only at run time (a
// screen named in data, a route). Classes register a factory under their
// name, usually from a static initialiser in their own .cpp:
//
//   static const bool registered = platform::ClassRegistry<ViewController>::add(
//       "BaseH5TempViewController", [] { return std::make_shared<BaseH5TempViewController>(); });
//
// and callers ask for one: ClassRegistry<ViewController>::create("BaseH5TempViewController").
// Each base kind has a registry of its own. Thread-safe.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Base>()>;

    // Registers (or replaces) the factory of a class name. Returns true so it
    // can initialise a static.
    static bool add(const std::string& name, Factory factory) {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.factories[name] = std::move(factory);
        return true;
    }
    static bool has(const std::string& name) {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        return r.factories.count(name) > 0;
    }
    // A new object of the named class; nullptr when no class has that name.
    static std::shared_ptr<Base> create(const std::string& name) {
        Factory factory;
        {
            auto& r = registry();
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.factories.find(name);
            if (it == r.factories.end()) return nullptr;
            factory = it->second;
        }
        return factory ? factory() : nullptr;
    }

private:
    struct Registry {
        std::mutex mutex;
        std::map<std::string, Factory> factories;
    };
    static Registry& registry() {
        static Registry instance;
        return instance;
    }
};

}  // namespace platform
