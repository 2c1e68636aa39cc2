// Renders a scene offscreen through the real client loop and checks the
// pictures: not blank, and the named button drawn where its UIRect says (the
// pixels that change when it is hidden lie inside its rectangle). A scene is
// entered as the game enters it, from the first scene of the build order, and a
// call the game stopped on the way fails the run.
//
//   desktop_screenshot --demo [--click] --frames N --out FILE
//   desktop_screenshot --content DIR --scene NAME --button NAME --frames N --out FILE
//
// Exits 0 on success, 1 on a failed check, 77 when there is no GL context or
// the scene has no such button yet.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "PictureChecks.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/desktop/DesktopClient.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiProbe.h"
#include "engine/ui/UiSystem.h"
#include "game/common/ProgressKeys.h"

using namespace vh;
using namespace vh::desktop;

namespace {

constexpr int kSkip = 77;

struct Args {
    bool demo = false;
    bool click = false;
    std::string content, scene, button = "Play", out;
    long frames = 12;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string n;
        if (s == "--demo")
            a.demo = true;
        else if (s == "--click")
            a.click = true;
        else if (s == "--content") {
            if (!value(a.content)) return false;
        } else if (s == "--scene") {
            if (!value(a.scene)) return false;
        } else if (s == "--button") {
            if (!value(a.button)) return false;
        } else if (s == "--out") {
            if (!value(a.out)) return false;
        } else if (s == "--frames") {
            if (!value(n)) return false;
            a.frames = std::max(3L, std::atol(n.c_str()));
        } else
            return false;
    }
    return a.demo || (!a.content.empty() && !a.scene.empty());
}

void pushMouse(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
    }
    SDL_PushEvent(&e);
}

// The first scene of the build order (the splash, which starts the services later
// scenes call on) played headless until the named scene is the active one, with
// the privacy consent already given.
bool enter(Engine& engine, const std::string& scene) {
    Prefs::SetInt(keys::PrivacyPolicy, 1);
    const std::vector<std::string>& order = engine.scenes().buildOrder();
    if (order.empty() || !engine.scenes().loadNow(engine, order.front())) return false;
    constexpr int kMostFrames = 60 * 20;
    for (int i = 0; i < kMostFrames && engine.scenes().activeSceneName() != scene; ++i)
        engine.frame(1.0f / 60.0f);
    return engine.scenes().activeSceneName() == scene;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::cerr << "usage: desktop_screenshot (--demo [--click] | --content DIR --scene NAME "
                     "[--button NAME])"
                     " [--frames N] [--out FILE]\n";
        return 2;
    }
    ScopedLogRecorder log;
    Engine engine;
    GameObject* button = nullptr;
    int* clicks = nullptr;
    if (args.demo) {
        test::DemoScene demo = test::buildDemoScene(engine);
        button = demo.play;
        clicks = demo.playClicks;
    } else {
        LoadError error;
        if (!engine.system<ContentLibrary>().open(args.content, error)) {
            std::cerr << "cannot open " << args.content << ": " << error.message() << "\n";
            return 1;
        }
        if (!enter(engine, args.scene)) {
            std::cerr << "FAIL: the game did not reach " << args.scene << " (it is in "
                      << engine.scenes().activeSceneName() << ")\n";
            return 1;
        }
    }

    const long shown = args.frames, hidden = args.frames + 1;
    std::map<long, Picture> pictures;
    ClientOptions options;
    options.frames = hidden;
    options.frameTime = 1.0f / 60.0f;
    // The file gets the picture with the button shown, written below, not the client's last frame.
    options.captureFrames = {shown};
    options.onCapture = [&](const Picture& p, long frame) { pictures[frame] = p; };
    bool missingButton = false;
    ScreenRect rect;
    options.beforeFrame = [&](Engine& e, long frame) {
        if (!button && frame == 0 && !args.demo) button = UiProbe(e).find(args.button);
        if (args.click && button && frame == 2) {
            const Vec2 c = button->GetComponent<UIRect>()
                               ->screenRect(e.system<UiSystem>().screenSize())
                               .center();
            pushMouse(SDL_MOUSEMOTION, c);
            pushMouse(SDL_MOUSEBUTTONDOWN, c);
        }
        if (args.click && button && frame == 4) {
            const Vec2 c = button->GetComponent<UIRect>()
                               ->screenRect(e.system<UiSystem>().screenSize())
                               .center();
            pushMouse(SDL_MOUSEBUTTONUP, c);
            pushMouse(SDL_MOUSEMOTION, Vec2(5, 5));  // off the button, so it is drawn without hover
        }
        if (frame == shown) {
            if (!button || !button->GetComponent<UIRect>() || !button->activeInHierarchy()) {
                missingButton = true;
                return;
            }
            rect = button->GetComponent<UIRect>()->screenRect(e.system<UiSystem>().screenSize());
            button->SetActive(false);
        }
    };
    const int status = runClient(engine, options);
    if (status == kClientNoWindow) {
        std::cout << "SKIP: no OpenGL context here\n";
        return kSkip;
    }
    if (status != kClientOk || !pictures.count(shown) || !pictures.count(hidden)) {
        std::cerr << "FAIL: the client stopped early (status " << status << ")\n";
        return 1;
    }
    if (!args.out.empty() && !Screenshot::writePng(pictures[shown], args.out)) return 1;

    std::string why;
    const bool drawn = test::looksDrawn(pictures[shown], why);
    // A scene still being built (no such button yet) is not a failure of the client.
    if (missingButton) {
        std::cout << "SKIP: " << (args.scene.empty() ? "the scene" : args.scene)
                  << " has no active button \"" << args.button
                  << "\" yet (picture: " << (drawn ? "drawn" : why) << ")\n";
        return kSkip;
    }
    if (!drawn) {
        std::cerr << "FAIL: the picture looks blank: " << why << "\n";
        return 1;
    }
    if (!test::differenceInside(pictures[shown], pictures[hidden], rect, 4, why)) {
        std::cerr << "FAIL: the button is not drawn where its UIRect says: " << why << "\n";
        return 1;
    }
    for (const std::string& line : log.lines()) {
        if (line.find(" stopped") == std::string::npos) continue;
        std::cerr << "FAIL: the game stopped a call: " << line << "\n";
        return 1;
    }
    if (args.click && clicks && *clicks != 1) {
        std::cerr << "FAIL: a click on the button pressed it " << *clicks << " times\n";
        return 1;
    }
    std::cout << "PASS: " << why << (args.click ? "; the click pressed it once" : "") << "\n";
    return 0;
}
