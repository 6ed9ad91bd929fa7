/*
 * Turns a map of loosely typed parameters into a screen change. RouteHelper fills the map with the
 * calling screen, the target's name and a navigation type, lets the caller's block edit it and
 * passes it to BaseRoute::handle, which picks a registered route class or the generic route. The
 * chosen route copies the map into its fields in initWithParameter, and the later steps read those
 * fields, so that call has to come first. A refused name, or a push without a navigation stack,
 * returns quietly with no result for the caller to test.
 */
#include "shell/RouteHelper.h"

#include <cmath>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace route {

// std::any_cast matches the stored type exactly and converts nothing, so each accepted type needs
// a test of its own.
std::string text(const RouteParameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    if (it == parameters.end() || !it->second.has_value()) return "";
    const std::any& v = it->second;
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* c = std::any_cast<const char*>(&v)) return *c ? *c : "";
    if (auto* i = std::any_cast<int64_t>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
    if (auto* u = std::any_cast<uint64_t>(&v)) return std::to_string(*u);
    if (auto* b = std::any_cast<bool>(&v)) return *b ? "1" : "0";
    return "";
}

int64_t number(const RouteParameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    if (it == parameters.end() || !it->second.has_value()) return 0;
    const std::any& v = it->second;
    if (auto* i = std::any_cast<int64_t>(&v)) return *i;
    if (auto* i = std::any_cast<int>(&v)) return *i;
    if (auto* u = std::any_cast<uint64_t>(&v)) return static_cast<int64_t>(*u);
    // NaN and infinity have no integer value and give 0; a fraction is cut towards zero, so 2.9
    // gives 2.
    if (auto* d = std::any_cast<double>(&v)) return std::isfinite(*d) ? static_cast<int64_t>(*d) : 0;
    if (auto* b = std::any_cast<bool>(&v)) return *b ? 1 : 0;
    // Only the leading number counts: "12abc" gives 12, "abc" gives 0.
    if (auto* s = std::any_cast<std::string>(&v)) return std::strtoll(s->c_str(), nullptr, 10);
    return 0;
}

// A stored text is judged through number, so "1" is true, while "true" parses to 0 and is false.
bool boolean(const RouteParameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    if (it != parameters.end()) {
        if (auto* b = std::any_cast<bool>(&it->second)) return *b;
    }
    return number(parameters, key) != 0;
}

}  // namespace route

namespace {

std::string routeNameTrimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t start = text.find_first_not_of(space);
    if (start == std::string::npos) return "";
    // For " Foo " the first kept index is 1 and the last is 3, so the length is 3 - 1 + 1 = 3.
    return text.substr(start, text.find_last_not_of(space) - start + 1);
}

// A class name fit to be one path component of a route.
bool isRouteName(const std::string& name) {
    if (name.empty()) return false;
    // Read as unsigned char because std::isalnum is undefined for the negative values a plain char
    // can take in UTF-8 text.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_')) return false;
    }
    return true;
}

}  // namespace

void BaseRoute::initWithParameter(const RouteParameters& p) {
    parameters = p;
    // Found only if the map holds exactly a shared_ptr<ViewController>; a shared_ptr to a derived
    // screen class does not match and leaves selfViewController unset.
    if (auto* target = route::valueOf<std::shared_ptr<platform::ui::ViewController>>(p, route::kTarget))
        selfViewController = *target;
    navigationViewControllerName = route::text(p, route::kObject);
    // Keeps the low 32 bits: -1 becomes 4294967295, which matches no navigation type and so does
    // nothing in navigate.
    navigationType = static_cast<uint32_t>(route::number(p, route::kNavigationType));
    functionName = route::text(p, route::kFunctionName);
}

void BaseRoute::navigationToViewControllerAction() {
    navigationViewController = ScreenRegistry::create(navigationViewControllerName);
    navigate(navigationViewController);
}

void BaseRoute::navigate(const std::shared_ptr<platform::ui::ViewController>& target) const {
    // This check precedes the switch, so every type, going back included, needs both a created
    // target and a calling screen.
    if (!target || !selfViewController) return;
    switch (navigationType) {
        case route::kPush:
            pushTarget(target);
            break;
        case route::kPresent:
            if (route::boolean(parameters, route::kInStack)) {
                selfViewController->presentViewController(std::make_shared<BaseNavigationViewController>(target), true);
            } else {
                selfViewController->presentViewController(target, true);
            }
            break;
        case route::kGoBack:
            if (auto* nav = selfViewController->navigationController()) nav->popViewController(true);
            break;
        // Type 0 and kCustomFunction end here without showing anything.
        default:
            break;
    }
}

// The name is trimmed before the lookup but registered names are stored as given, so register them
// without surrounding blanks. The function receives this route and can read its parameters and
// calling screen.
void BaseRoute::invokeCustomFunctionWithName(const std::string& name) {
    auto it = functions_.find(routeNameTrimmed(name));
    if (it == functions_.end() || routeNameTrimmed(name).empty()) return;
    it->second(*this);
}

// Repeats the null checks of navigate because derived route classes can call it directly.
void BaseRoute::pushTarget(const std::shared_ptr<platform::ui::ViewController>& target) const {
    if (!target || !selfViewController) return;
    if (auto* nav = selfViewController->navigationController()) nav->pushViewController(target, true);
}

void BaseRoute::handle(const RouteParameters& parameters) {
    const std::string name = routeNameTrimmed(route::text(parameters, route::kObject));
    if (!isRouteName(name)) return;
    // The prefix keeps a name from reaching other registry entries: "Foo" can only select
    // "RouterForFoo".
    if (auto routeClass = RouteRegistry::create(kRouteClassFormat + name)) {
        routeClass->initWithParameter(parameters);
        // Read after initWithParameter, which is virtual, so a route class may settle its own type
        // there.
        if (routeClass->navigationType == route::kCustomFunction) {
            routeClass->invokeCustomFunctionWithName(routeClass->functionName);
        } else {
            routeClass->navigationToViewControllerAction();
        }
        return;
    }
    // A plain BaseRoute has no registered functions. A custom-function request that finds no route
    // class therefore still creates the screen, but navigate does not show it.
    BaseRoute generic;
    generic.initWithParameter(parameters);
    generic.navigationToViewControllerAction();
}

// Looks the name up exactly as given, whereas handle trims it first; nothing is created by asking.
bool RouteHelper::canOpen(const std::string& targetName) {
    return !targetName.empty() &&
           (RouteRegistry::has(BaseRoute::kRouteClassFormat + targetName) || ScreenRegistry::has(targetName));
}

RouteParameters RouteHelper::createWithSelf(const Screen& self, const std::string& targetName) {
    return {{route::kTarget, self}, {route::kObject, targetName}};
}

RouteParameters RouteHelper::createWithSelf(const Screen& self, const std::string& targetName,
                                            uint64_t navigationType) {
    // Stores the type as it is; a 0 is not turned into a push here, as navigationToVCWithSelf
    // does.
    auto parameters = createWithSelf(self, targetName);
    parameters[route::kNavigationType] = navigationType;
    return parameters;
}

void RouteHelper::navigationToVCWithSelf(const Screen& self, const std::string& targetName) {
    navigationToVCWithSelf(self, targetName, std::string(), nullptr);
}

void RouteHelper::navigationToVCWithSelf(const Screen& self, const std::string& targetName, uint64_t navigationType) {
    navigationToVCWithSelf(self, targetName, std::string(),
                           [navigationType](RouteParameters& p) { p[route::kNavigationType] = navigationType; });
}

void RouteHelper::navigationToVCWithSelf(const Screen& self, const std::string& targetName,
                                         const ParameterBlock& handlerParameterBlock) {
    navigationToVCWithSelf(self, targetName, std::string(), handlerParameterBlock);
}

void RouteHelper::navigationToVCWithSelf(const Screen& self, const std::string& targetName,
                                         const std::string& functionName) {
    navigationToVCWithSelf(self, targetName, functionName, nullptr);
}

void RouteHelper::navigationToVCWithSelf(const Screen& self, const std::string& targetName,
                                         const std::string& functionName, const ParameterBlock& handlerParameterBlock) {
    if (!self) return;
    auto parameters = createWithSelf(self, targetName);
    if (!functionName.empty()) {
        // Wrapped in uint64_t because a bare enum value would be stored as NavigationType, which
        // route::number does not recognise and would read as 0.
        parameters[route::kNavigationType] = uint64_t{route::kCustomFunction};
        parameters[route::kFunctionName] = functionName;
    }
    // Runs after the defaults are in place, so the block can override any of them, even the target
    // or the function name.
    if (handlerParameterBlock) handlerParameterBlock(parameters);
    // Must follow the block, to catch a type it left out or set to 0. A text "2" reads as 2 and is
    // kept; a text without a leading number reads as 0 and becomes a push.
    if (route::number(parameters, route::kNavigationType) == 0)
        parameters[route::kNavigationType] = uint64_t{route::kPush};
    BaseRoute::handle(parameters);
}

}  // namespace quv
