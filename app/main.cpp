// The Quv client: the key window in a desktop window (SDL2), or headless
// with a screenshot. Mouse clicks become taps, drags become pans and swipes,
// the wheel scrolls and the keyboard types into the first responder; the
// main run loop runs in between. The desktop window going to the
// background, coming back, losing and gaining the focus and closing drive
// the application's life cycle.
#include <SDL.h>
#include <cairo.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "application/AppDelegate.h"
#include "data/Edition.h"
#include "data/RoadPrompts.h"
#include "helpers/ScreenRoadPrompts.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "session/SessionLaunch.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"

#if QUV_WEBKIT
#include "platform/devices/WebKitWebEngine.h"
#include "web/QuvJSBridgeAddress.h"
#endif

namespace {

using namespace platform::ui;

const char* kUsage =
    "usage: quv [--headless [STEP...] --screenshot FILE]\n"
    "  (no options)        open the client in a window\n"
    "  --headless          run without a window\n"
    "  --screenshot FILE   write what the screen shows to FILE (PNG, 640 x 1136) after the steps\n"
    "  steps, in the order given:\n"
    "  --after SECONDS     let the client run this long\n"
    "  --tap X,Y           tap the screen point (320 x 568 points)\n"
    "  --tap TEXT          tap the visible view showing TEXT (a label, title or placeholder)\n"
    "  --tap '#ID'         tap the element of that id on the page a visible web view shows\n"
    "  --type TEXT         type TEXT into the focused field\n"
    "  --open SCREEN       open the screen of that class name (a route's target) over the front screen\n"
    "  --help              show this text\n"
    "The edition is $QUV_EDITION when set, else the information list's.\n";

// Every edition the client knows.
const char* const kEditions[] = {
    quv::edition::kTarsel, quv::edition::kKesmar,  quv::edition::kPennarollForKm,
    quv::edition::kOrvin,  quv::edition::kLunvar,  quv::edition::kPomra,
    quv::edition::kSorvik, quv::edition::kWendaro, quv::edition::kWendaroProvince,
};

// One step of a headless run.
struct Step {
    enum class Kind { Wait, TapPoint, TapText, Type, Open } kind;
    double seconds = 0;
    Point point;
    std::string text;
};

struct Options {
    bool headless = false;
    std::string screenshot;
    std::vector<Step> steps;
};

// "X,Y" as a point on the screen.
std::optional<Point> pointOf(const std::string& text) {
    double x = 0, y = 0;
    char comma = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%lf %c %lf %c", &x, &comma, &y, &rest) != 3 || comma != ',') return std::nullopt;
    return Point{x, y};
}

std::optional<Options> parse(int argc, char** argv, bool& help) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else if (a == "--after" && i + 1 < argc) {
            char* end = nullptr;
            double seconds = std::strtod(argv[++i], &end);
            if (!end || *end || !(seconds >= 0 && seconds <= 3600)) return std::nullopt;
            o.steps.push_back({.kind = Step::Kind::Wait, .seconds = seconds});
        } else if (a == "--tap" && i + 1 < argc) {
            std::string target = argv[++i];
            if (auto point = pointOf(target)) {
                o.steps.push_back({.kind = Step::Kind::TapPoint, .point = *point});
            } else {
                o.steps.push_back({.kind = Step::Kind::TapText, .text = target});
            }
        } else if (a == "--type" && i + 1 < argc) {
            o.steps.push_back({.kind = Step::Kind::Type, .text = argv[++i]});
        } else if (a == "--open" && i + 1 < argc) {
            o.steps.push_back({.kind = Step::Kind::Open, .text = argv[++i]});
        } else {
            return std::nullopt;
        }
    }
    if (o.headless && o.screenshot.empty()) return std::nullopt;
    if (!o.headless && (!o.screenshot.empty() || !o.steps.empty())) return std::nullopt;
    return o;
}

// A tap on the element of that id on the page of a visible web view (the
// headless engine follows the element's address); false when no page has it.
bool tapPageElement(const std::string& id) {
    const auto pages = EventInjector::findAll([](const platform::ui::View& view) {
        return dynamic_cast<const platform::WebView*>(&view) != nullptr && EventInjector::isVisible(view);
    });
    for (const auto& view : pages) {
        auto* engine = platform::HeadlessWebEngine::of(static_cast<const platform::WebView&>(*view));
        if (!engine || engine->html().find("id=\"" + id + "\"") == std::string::npos) continue;
        // Whether the page then goes on to the address or the client takes it, the tap was made.
        engine->tapElement(id);
        return true;
    }
    return false;
}

// The screen in front: down the drawer's centre, the selected tab, the top of
// a navigation stack and what is presented over them.
std::shared_ptr<ViewController> frontScreen() {
    auto screen = quv::BaseViewController::getCurrentVC();
    while (screen) {
        std::shared_ptr<ViewController> next;
        if (auto* drawer = dynamic_cast<DrawerController*>(screen.get())) {
            next = drawer->centerViewController();
        } else if (auto* tabs = dynamic_cast<TabBarController*>(screen.get())) {
            next = tabs->selectedViewController();
        } else if (auto* stack = dynamic_cast<NavigationController*>(screen.get())) {
            next = stack->topViewController();
        }
        if (screen->presentedViewController()) next = screen->presentedViewController();
        if (!next) break;
        screen = next;
    }
    return screen;
}

// Runs the main loop for `seconds` of real time, laying the windows out
// once a frame as the display does (a table makes the rows that come into
// view, which then load their pictures, only when it is laid out).
void runFor(double seconds) {
    using namespace std::chrono;
    constexpr milliseconds kFrame(16);
    const auto until = steady_clock::now() + milliseconds(static_cast<long>(seconds * 1000));
    auto& loop = platform::RunLoop::main();
    for (auto now = steady_clock::now(); now < until; now = steady_clock::now()) {
        const auto frameEnd = std::min(until, now + kFrame);
        loop.runUntil([&] { return steady_clock::now() >= frameEnd; }, kFrame + milliseconds(50));
        for (const auto& window : Window::windows()) window->layoutIfNeeded();
    }
    loop.runUntilIdle();
}

int headless(const Options& o) {
    // Spinners and other endless animations hold still for a repeatable picture.
    animation::setEndlessFrozen(true);
    auto delegate = quv::AppDelegate::install();
    auto app = Application::shared();
    app->finishLaunching();
    platform::RunLoop::main().runUntilIdle();
    EventInjector input;
    for (const Step& step : o.steps) {
        switch (step.kind) {
            case Step::Kind::Wait:
                runFor(step.seconds);
                break;
            case Step::Kind::TapPoint:
                input.tap(step.point);
                break;
            case Step::Kind::TapText: {
                // Where the views are now, as the screen will draw them.
                for (const auto& window : Window::windows()) window->layoutIfNeeded();
                if (step.text.size() > 1 && step.text[0] == '#') {
                    if (!tapPageElement(step.text.substr(1)))
                        std::fprintf(stderr, "quv: no page on the screen has an element \"%s\" to tap\n",
                                     step.text.c_str());
                    break;
                }
                auto view = EventInjector::findByText(step.text);
                if (!view || !EventInjector::isVisible(*view)) {
                    std::fprintf(stderr, "quv: nothing on the screen shows \"%s\" to tap\n", step.text.c_str());
                    break;
                }
                input.tap(*view);
                break;
            }
            case Step::Kind::Type:
                if (!input.type(step.text)) std::fprintf(stderr, "quv: no field takes the typed text\n");
                break;
            case Step::Kind::Open:
                if (!quv::ScreenRegistry::create(step.text)) {
                    std::fprintf(stderr, "quv: no screen is named \"%s\"\n", step.text.c_str());
                    break;
                }
                quv::RouteHelper::navigationToVCWithSelf(frontScreen(), step.text);
                break;
        }
    }
    bool written = render::writeScreenshot(o.screenshot, Screen::main().scale);
    app->terminate();
    if (!written) {
        std::fprintf(stderr, "quv: could not write the screenshot to %s\n", o.screenshot.c_str());
        return 1;
    }
    return 0;
}

// Maps a pixel of the SDL window to a screen point through the letterbox.
struct Fit {
    SDL_Rect dest{};
    Point toScreen(int x, int y) const {
        const Rect b = Screen::main().bounds;
        return {(x - dest.x) * b.width() / std::max(1, dest.w), (y - dest.y) * b.height() / std::max(1, dest.h)};
    }
};

Fit fitInto(int w, int h) {
    const Rect b = Screen::main().bounds;
    double k = std::min(w / b.width(), h / b.height());
    Fit f;
    f.dest.w = static_cast<int>(b.width() * k);
    f.dest.h = static_cast<int>(b.height() * k);
    f.dest.x = (w - f.dest.w) / 2;
    f.dest.y = (h - f.dest.h) / 2;
    return f;
}

int windowed() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "quv: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "     Run it in a desktop session, or use: quv --headless --screenshot FILE\n");
        return 1;
    }
    // Only drivers that put a window in front of a person: without one SDL
    // would quietly fall back to drawing off screen.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quv: cannot open a window: %s\n     Use: quv --headless --screenshot FILE\n",
                     SDL_GetError());
        return 1;
    }
    const Screen screen = Screen::main();
    int pw = static_cast<int>(screen.bounds.width() * screen.scale);
    int ph = static_cast<int>(screen.bounds.height() * screen.scale);
    // As large as fits comfortably on the display, never beyond 2x.
    double k = 1;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) k = std::min(1.0, mode.h * 0.9 / ph);
    SDL_Window* sdlWindow = SDL_CreateWindow("Quv", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             static_cast<int>(pw * k), static_cast<int>(ph * k), SDL_WINDOW_RESIZABLE);
    if (!sdlWindow) {
        std::fprintf(stderr, "quv: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(sdlWindow, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "quv: cannot draw in the window: %s\n", SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(sdlWindow);
        SDL_Quit();
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pw, ph);

#if QUV_WEBKIT
    // Pages are shown by the real engine where it can run; its navigations
    // to the page bridge's scheme tell their frame.
    const std::string_view bridgePrefix = quv::QuvJSBridge::kPrefix;
    if (!platform::webkit::install({std::string(bridgePrefix.substr(0, bridgePrefix.find(':')))})) {
        std::fprintf(stderr, "quv: the real web engine cannot run here; pages load without being shown\n");
    }
#endif
    auto delegate = quv::AppDelegate::install();
    auto app = Application::shared();
    app->finishLaunching();
    EventInjector input;
    auto& loop = platform::RunLoop::main();
    SDL_StartTextInput();
    bool running = true, mouseDown = false, dirty = true;
    Point lastMouse;
    auto lastDraw = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    while (running) {
        SDL_Event e;
        bool pages = false;
#if QUV_WEBKIT
        pages = platform::webkit::isInstalled();
        if (pages && platform::webkit::pumpEvents()) dirty = true;
#endif
        int wait = animation::anyRunning() || dirty || pages ? 16 : 50;
        if (SDL_WaitEventTimeout(&e, wait)) {
            do {
                int w = 0, h = 0;
                SDL_GetWindowSize(sdlWindow, &w, &h);
                Fit fit = fitInto(w, h);
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        // The desktop window's state is the application's.
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_MINIMIZED:
                            case SDL_WINDOWEVENT_HIDDEN:
                                app->enterBackground();
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                            case SDL_WINDOWEVENT_SHOWN:
                                app->enterForeground();
                                break;
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                                app->resignActive();
                                break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                                if (app->applicationState() != ApplicationState::Background) app->becomeActive();
                                break;
                            default:
                                break;
                        }
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT) {
                            mouseDown = true;
                            lastMouse = fit.toScreen(e.button.x, e.button.y);
                            input.touchDown(1, lastMouse);
                        }
                        break;
                    case SDL_MOUSEMOTION:
                        lastMouse = fit.toScreen(e.motion.x, e.motion.y);
                        if (mouseDown) input.touchMove(1, lastMouse);
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                            mouseDown = false;
                            input.touchUp(1, fit.toScreen(e.button.x, e.button.y));
                        }
                        break;
                    case SDL_MOUSEWHEEL:
                        input.scroll(lastMouse, {-e.wheel.x * 40.0, -e.wheel.y * 40.0});
                        break;
                    case SDL_TEXTINPUT:
                        input.type(e.text.text);
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.pressReturn();
                        if (e.key.keysym.sym == SDLK_BACKSPACE) input.pressBackspace();
                        break;
                    default:
                        break;
                }
                dirty = true;
            } while (SDL_PollEvent(&e));
        }
        loop.runUntilIdle();
        auto now = std::chrono::steady_clock::now();
        bool due = dirty || animation::anyRunning() || now - lastDraw > std::chrono::milliseconds(250);
        if (!due) continue;
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, screen.scale, screen.scale);
        render::drawWindows(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                          cairo_image_surface_get_stride(surface));
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Fit fit = fitInto(w, h);
        SDL_SetRenderDrawColor(renderer, 32, 32, 32, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &fit.dest);
        SDL_RenderPresent(renderer);
        lastDraw = now;
        dirty = false;
    }
    app->terminate();
    SDL_StopTextInput();
    cairo_surface_destroy(surface);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    auto options = parse(argc, argv, help);
    if (help) {
        std::printf("%s", kUsage);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    // The edition to run: the information list's bundle name, or $QUV_EDITION.
    if (const char* edition = std::getenv("QUV_EDITION"); edition && *edition) {
        if (std::find(std::begin(kEditions), std::end(kEditions), std::string_view(edition)) == std::end(kEditions)) {
            std::fprintf(stderr, "quv: QUV_EDITION names no edition: %s\n     The editions:", edition);
            for (const char* name : kEditions) std::fprintf(stderr, " %s", name);
            std::fprintf(stderr, "\n");
            return 2;
        }
        platform::Bundle::main().overrideInfo("CFBundleName", std::string(edition));
    }
    platform::console::log("quv: files under " + platform::sandbox::root().string());
    // The request road shows its overlays and alerts on the screen.
    quv::RoadPrompts::install(std::make_shared<quv::ScreenRoadPrompts>());
    quv::SessionLaunch::installRoadHooks();
    // Every command carries the usage statistics' download channel (0 as
    // long as nothing reads the channels, as in this version).
    quv::StatisticsService::installRoadChannel();
    int status = options->headless ? headless(*options) : windowed();
    quv::SessionLaunch::terminate();
    // The shared instances end while the process's other statics (the clock,
    // the run loops) still exist: the network monitor's thread stops first.
    platform::SharedInstances::resetAll();
    return status;
}
