#pragma once
// Screens open other screens by class name. RouteHelper hands the calling
// screen, the target's class name and parameters to the route of that name:
// the route class "RouterFor<name>" when one is registered (it makes and
// configures its target and may offer custom functions), else the generic
// route, which makes the registered screen of that name and pushes (1),
// presents (2; with "inStack" at the root of a navigation stack of its
// own) or goes back one screen (4). Names come from pages too:
// only registered screens and route classes are made, and only the
// functions a route class registers are called; any other name does
// nothing. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/ClassRegistry.h"

namespace platform::ui {
class ViewController;
}

namespace quv {

// The route parameters: "target" (the calling screen, a
// std::shared_ptr<ViewController>), "object" (the target's class name),
// "navigationType" (a number), "functionName" (a text) and the target's
// values.
using RouteParameters = std::map<std::string, std::any>;

namespace route {
inline constexpr const char* kTarget = "target";
inline constexpr const char* kObject = "object";
inline constexpr const char* kNavigationType = "navigationType";
inline constexpr const char* kFunctionName = "functionName";
// A presented target comes at the root of a base navigation stack of its own.
inline constexpr const char* kInStack = "inStack";
enum NavigationType : uint64_t { kPush = 1, kPresent = 2, kGoBack = 4, kCustomFunction = 8 };

// A value as text: absent or empty gives "", a number its decimal form.
std::string text(const RouteParameters& parameters, const std::string& key);
// A value as a number: absent, empty or not a number gives 0.
int64_t number(const RouteParameters& parameters, const std::string& key);
// A value as a boolean: absent gives false, a number other than 0 true.
bool boolean(const RouteParameters& parameters, const std::string& key);
// The value held as T; nullptr when absent or of another type.
template <class T>
const T* valueOf(const RouteParameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    return it == parameters.end() ? nullptr : std::any_cast<T>(&it->second);
}
}  // namespace route

class BaseRoute {
public:
    using Function = std::function<void(BaseRoute&)>;
    static constexpr const char* kRouteClassFormat = "RouterFor";
    static constexpr const char* kNoTargetText = "找不到跳转的目标对象（%@）";

    virtual ~BaseRoute() = default;

    RouteParameters parameters;
    std::shared_ptr<platform::ui::ViewController> selfViewController;
    std::string navigationViewControllerName;
    std::string functionName;
    uint64_t navigationType = 0;
    std::shared_ptr<platform::ui::ViewController> navigationViewController;

    virtual void initWithParameter(const RouteParameters& parameters);
    // The generic route.
    virtual void navigationToViewControllerAction();
    // Calls the function the route class registered under the name.
    void invokeCustomFunctionWithName(const std::string& name);

    // The route's handler: the route class of the name in "object", else the generic route.
    static void handle(const RouteParameters& parameters);

protected:
    // A custom function of this route class (registered in its constructor).
    void registerFunction(const std::string& name, Function function) { functions_[name] = std::move(function); }
    // Pushes the target, animated, on the calling screen's stack.
    void pushTarget(const std::shared_ptr<platform::ui::ViewController>& target) const;
    // What the generic route does with its target, by navigation type: push
    // it, present it (in a stack of its own with "inStack") or go back.
    void navigate(const std::shared_ptr<platform::ui::ViewController>& target) const;

private:
    std::map<std::string, Function> functions_;
};

using RouteRegistry = platform::ClassRegistry<BaseRoute>;

class RouteHelper {
public:
    using ParameterBlock = std::function<void(RouteParameters& parameters)>;
    using Screen = std::shared_ptr<platform::ui::ViewController>;

    // Whether a screen of the name can be opened: a route class or a screen
    // class of that name is known.
    static bool canOpen(const std::string& targetName);
    static RouteParameters createWithSelf(const Screen& self, const std::string& targetName);
    static RouteParameters createWithSelf(const Screen& self, const std::string& targetName, uint64_t navigationType);
    static void navigationToVCWithSelf(const Screen& self, const std::string& targetName);
    static void navigationToVCWithSelf(const Screen& self, const std::string& targetName, uint64_t navigationType);
    static void navigationToVCWithSelf(const Screen& self, const std::string& targetName,
                                       const ParameterBlock& handlerParameterBlock);
    static void navigationToVCWithSelf(const Screen& self, const std::string& targetName,
                                       const std::string& functionName);
    static void navigationToVCWithSelf(const Screen& self, const std::string& targetName,
                                       const std::string& functionName, const ParameterBlock& handlerParameterBlock);
};

}  // namespace quv

// Registers a route class "RouterFor<Target>" (inside namespace quv, in its .cpp).
#define QUV_REGISTER_ROUTE(Class)                                                                     \
    namespace {                                                                                       \
    [[maybe_unused]] const bool quvRegisteredRoute##Class = ::quv::RouteRegistry::add<Class>(#Class); \
    }
