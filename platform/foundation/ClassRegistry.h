#pragma once
// Making objects of a kind from a class name known only at run time (a
// screen named in data, a route). Classes register a factory under their
// name, usually from a static initialiser in their own .cpp:
//
//   static const bool registered = platform::ClassRegistry<ViewController>::add(
//       "BaseH5TempViewController", [] { return std::make_shared<BaseH5TempViewController>(); });
//
// or, to be known by kind and exact class as well, by their type:
//
//   static const bool registered = platform::ClassRegistry<ViewController>::add<BaseViewController>(
//       "BaseViewController");
//
// and callers ask for one: ClassRegistry<ViewController>::create("BaseH5TempViewController").
// Classes registered by type answer the kind test (the object is of the
// named class or derives from it) and give an object's exact class name.
// Each base kind has a registry of its own. Thread-safe.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace platform {

template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Base>()>;
    using KindTest = std::function<bool(const Base&)>;

    // Registers (or replaces) the factory of a class name. Returns true so it
    // can initialise a static.
    static bool add(const std::string& name, Factory factory) {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.factories[name] = std::move(factory);
        return true;
    }
    // Registers the class T under the name: its factory (plain
    // initialisation, unless T is abstract or has none), its kind test and
    // its exact type.
    template <class T>
    static bool add(const std::string& name) {
        static_assert(std::is_base_of_v<Base, T>, "a registered class derives from the registry's kind");
        Factory factory;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            factory = [] { return std::static_pointer_cast<Base>(std::make_shared<T>()); };
        }
        return add<T>(name, std::move(factory));
    }
    template <class T>
    static bool add(const std::string& name, Factory factory) {
        static_assert(std::is_base_of_v<Base, T>, "a registered class derives from the registry's kind");
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        if (factory) r.factories[name] = std::move(factory);
        r.kinds[name] = [](const Base& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        r.names[std::type_index(typeid(T))] = name;
        return true;
    }

    // The factory registered under the name (empty when none), so that a
    // replacement can be undone by registering it again.
    static Factory factoryOf(const std::string& name) {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.factories.find(name);
        return it == r.factories.end() ? Factory() : it->second;
    }
    // Whether an object of the named class can be made.
    static bool has(const std::string& name) {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.factories.find(name);
        return it != r.factories.end() && it->second;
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

    // Whether the object is of the named class or of a class derived from
    // it; false for a name registered without its type, or none.
    static bool isKindOf(const Base& object, const std::string& name) {
        KindTest test;
        {
            auto& r = registry();
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.kinds.find(name);
            if (it == r.kinds.end()) return false;
            test = it->second;
        }
        return test && test(object);
    }
    // The name under which the object's exact class is registered; "" when
    // its class was not registered by type.
    static std::string classNameOf(const Base& object) {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.names.find(std::type_index(typeid(object)));
        return it == r.names.end() ? std::string() : it->second;
    }

private:
    struct Registry {
        std::mutex mutex;
        std::map<std::string, Factory> factories;
        std::map<std::string, KindTest> kinds;
        std::map<std::type_index, std::string> names;
    };
    static Registry& registry() {
        static Registry instance;
        return instance;
    }
};

}  // namespace platform
