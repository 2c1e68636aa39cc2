// Plays a scenario on the real content, draws frames in a real window and checks
// what the picture shows: drawn, no picture the game cannot draw, and (with
// --figure) that character standing in view, his clothes' colour filling a fair part
// of where his figure projects, and with --whole all of him, feet to crown, inside
// the picture.
//   desktop_scene_shot --content DIR --script FILE [--frames N] [--out FILE] [--figure PATH]
//   [--whole] [--hold KEY]
// Exit 77: no OpenGL context here (a skip).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterLook.h"
#include "engine/render/desktop/CameraStack.h"
#include "engine/render/desktop/DesktopClient.h"
#include "engine/render/desktop/Screenshot.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiProbe.h"
#include "tests/desktop/screenshot/PictureChecks.h"

using namespace vh;
using namespace vh::desktop;

namespace {

constexpr int kSkip = 77;

// The content and the script are required. An empty out, figure or hold means that its step is
// left out.
struct Args {
    std::string content, script, out, figure, hold;
    long frames = 30;
    bool whole = false;  // the figure's whole height inside the picture
};

// Returns false for an unknown option, a missing value or a missing required option, and main then
// prints the usage.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        // Moves i on to the next argument and stores it, so the loop does not read the value as an
        // option. False when the arguments have run out.
        auto value = [&](std::string& v) { return ++i < argc ? (v = argv[i], true) : false; };
        if (s == "--content") {
            if (!value(a.content)) return false;
        } else if (s == "--script") {
            if (!value(a.script)) return false;
        } else if (s == "--out") {
            if (!value(a.out)) return false;
        } else if (s == "--figure") {
            if (!value(a.figure)) return false;
        } else if (s == "--whole") {
            a.whole = true;
        } else if (s == "--hold") {
            if (!value(a.hold)) return false;
        } else if (s == "--frames") {
            std::string n;
            if (!value(n)) return false;
            a.frames = std::stol(n);
        } else
            return false;
    }
    return !a.content.empty() && !a.script.empty();
}

// The hue in degrees, from 0 up to 360. Greys have none and give 0, the same as red, so a caller
// has to test the saturation itself. (0.2, 0.6, 0.3) gives 60 * (2 + 0.1 / 0.4) = 135; (1, 0, 0.5)
// gives -30, which becomes 330.
float hueOf(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 1e-4f) return 0;
    float h = hi == r   ? (g - b) / (hi - lo)
              : hi == g ? 2 + (b - r) / (hi - lo)
                        : 4 + (r - g) / (hi - lo);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// The screen box of a figure (feet to crown, a shoulder's width either side) seen by the camera.
bool projectedBox(const Camera& camera, const CharacterLook& look, Vec2 screen, ScreenRect& box) {
    const Transform& t = look.transform();
    // The feet are one local unit below the object's origin. The crown is measured from there
    // straight up in world space, so a tilt of the figure does not tilt the box.
    const Vec3 feet = t.TransformPoint(Vec3(0, -1, 0));
    const Vec3 crown = feet + Vec3(0, look.look.height, 0);
    // Sideways is the camera's right, not the figure's, so the box is equally wide from whichever
    // side he is seen: a quarter of his height each way.
    const Vec3 side = camera.transform().right() * (0.25f * look.look.height);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vec3& p : {feet - side, feet + side, crown - side, crown + side}) {
        const Vec3 s = camera.WorldToScreenPoint(p);
        // A point behind the camera would project to a mirrored place, so a single such corner
        // makes the whole box useless.
        if (s.z <= 0) return false;
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        // Screen points count y from the bottom and pictures from the top: in a picture 720 high,
        // 700 becomes 20.
        y0 = std::min(y0, screen.y - s.y), y1 = std::max(y1, screen.y - s.y);
    }
    box = {x0, y0, x1 - x0, y1 - y0};
    return box.width > 4 && box.height > 8;
}

// The share of the box's pixels that carry the figure's top colour (its hue, lit or not).
float clothesShare(const Picture& p, const ScreenRect& box, const Color& top) {
    const float want = hueOf(top.r, top.g, top.b);
    int hits = 0, all = 0;
    // The box may reach past the picture, so the loops are cut to its edges. The share is then
    // that of the part inside, and an entirely outside box gives 0.
    for (int y = std::max(0, static_cast<int>(box.y));
         y < std::min(p.height, static_cast<int>(box.y + box.height)); ++y)
        for (int x = std::max(0, static_cast<int>(box.x));
             x < std::min(p.width, static_cast<int>(box.x + box.width)); ++x) {
            const std::uint8_t* c = p.pixel(x, y);
            const float r = c[0] / 255.0f, g = c[1] / 255.0f, b = c[2] / 255.0f;
            const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
            ++all;
            const float d = std::abs(hueOf(r, g, b) - want);
            // Light and shade change the brightness far more than the hue, so the hue is compared,
            // and dark or greyish pixels are refused because theirs means little. The brightness
            // test comes first and keeps the division away from 0. Hues wrap round: 350 and 10
            // differ by 340 or 20, and the 20 counts.
            if (hi > 0.15f && (hi - lo) / hi > 0.35f && std::min(d, 360 - d) < 22) ++hits;
        }
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
}

}  // namespace

// Plays the scenario to its end first and opens the window afterwards, so a broken scenario fails
// even where there is no OpenGL. Returns 0 for a pass, 1 for a failed step or check, 2 for wrong
// arguments and kSkip without a window.
int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::cerr << "usage: desktop_scene_shot --content DIR --script FILE [--frames N] [--out "
                     "FILE] [--figure PATH [--whole]]\n";
        return 2;
    }
    // Made before the session, so messages logged while it starts are also there for the search
    // through the lines below.
    ScopedLogRecorder log;
    app::GameSession session({args.content, {}, 7});
    std::string error;
    if (!session.start(error)) {
        std::cerr << "FAIL: " << error << "\n";
        return 1;
    }
    std::ifstream in(args.script);
    std::stringstream text;
    text << in.rdbuf();
    app::Scenario scenario;
    std::vector<std::string> errors;
    if (!app::Scenario::parse(text.str(), scenario, errors)) {
        std::cerr << "FAIL: " << args.script << ": "
                  << (errors.empty() ? "unreadable" : errors.front()) << "\n";
        return 1;
    }
    {
        // The runner ends with this block, before the client draws the session it has played.
        app::ScenarioRunner runner(session);
        std::ostringstream out, err;
        if (runner.run(scenario, out, err) != 0) {
            std::cerr << "FAIL: the scenario: " << err.str();
            return 1;
        }
    }
    Engine& engine = session.engine();
    Picture picture;
    // Filled in by the capture callback and read once the client has returned. If the figure is
    // not found there, seen and behind both stay false and the later checks report it.
    bool captured = false, seen = false, behind = false;
    ScreenRect box;
    ClientOptions options;
    options.frames = args.frames;
    options.frameTime = 1.0f / 60.0f;
    options.installServices = false;  // the scenario's scripted adverts and silent audio stay
    // A key held down through the frames, as a player's finger on it (the joystick's knob follows).
    options.beforeFrame = [&](Engine&, long frame) {
        // Sent once and never released, so the key stays down for the rest of the frames. A pushed
        // event goes through the queue and does not alter what SDL_GetKeyboardState reports.
        if (frame != 0 || args.hold.empty()) return;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDL_GetKeyFromName(args.hold.c_str());
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        SDL_PushEvent(&e);
    };
    options.onCapture = [&](const Picture& p, long frame) {
        // Earlier captures are passed over, so the scene has the requested number of frames to
        // settle.
        if (frame != args.frames) return;
        picture = p;
        captured = true;
        if (args.figure.empty()) return;
        GameObject* g = UiProbe(engine).find(args.figure);
        const CharacterLook* look = g ? g->GetComponent<CharacterLook>() : nullptr;
        const std::vector<Camera*> cameras = CameraStack::choose(Camera::allCameras());
        if (!look || cameras.empty()) return;
        // The box is worked out during the capture, so that it belongs to the same moment as the
        // picture. The front camera is the full-screen one at the bottom of the stack, not a
        // minimap drawn over it.
        seen = projectedBox(*cameras.front(), *look, Vec2(p.width, p.height), box);
        behind = !seen;
    };
    const int status = runClient(engine, options);
    if (status == kClientNoWindow) {
        std::cout << "SKIP: no OpenGL context here\n";
        return kSkip;
    }
    if (status != kClientOk || !captured) {
        std::cerr << "FAIL: the client stopped early (status " << status << ")\n";
        return 1;
    }
    // Written before the checks, so a picture that fails them can still be looked at.
    if (!args.out.empty() && !Screenshot::writePng(picture, args.out)) return 1;
    std::string why;
    if (!test::looksDrawn(picture, why)) {
        std::cerr << "FAIL: the picture looks blank: " << why << "\n";
        return 1;
    }
    for (const std::string& line : log.lines())
        if (line.find("is not a known picture") != std::string::npos) {
            std::cerr << "FAIL: " << line << "\n";
            return 1;
        }
    if (!args.hold.empty()) {
        // The on-screen joystick shows the held key: its knob is pushed off the centre.
        const auto sticks = engine.findObjectsOfType<Joystick>();
        // A knob at rest has length 0. At least 0.9 asks for a nearly full push, in whatever
        // direction the key stands for.
        if (sticks.empty() || glm::length(sticks.front()->rawValue()) < 0.9f) {
            std::cerr << "FAIL: the held " << args.hold
                      << " does not push the on-screen joystick\n";
            return 1;
        }
    }
    if (!args.figure.empty()) {
        GameObject* g = UiProbe(engine).find(args.figure);
        const CharacterLook* look = g ? g->GetComponent<CharacterLook>() : nullptr;
        if (!look) {
            std::cerr << "FAIL: " << args.figure << " has no CharacterLook\n";
            return 1;
        }
        if (behind || !seen) {
            std::cerr << "FAIL: " << args.figure << " is not in front of the camera\n";
            return 1;
        }
        const float share = clothesShare(picture, box, look->look.top);
        // In a box of 100 x 200 pixels, 1600 must carry the colour. The box also takes in
        // background beside him and parts of him in other colours, so the share stays well below 1
        // even in plain view.
        if (share < 0.08f) {
            std::cerr << "FAIL: " << args.figure << " is hidden: " << std::lround(share * 100)
                      << " % of his box carries his clothes' colour\n";
            return 1;
        }
        // The box was not cut to the picture, so a side beyond an edge shows that part of him is
        // missing.
        if (args.whole && (box.x < 0 || box.y < 0 || box.x + box.width > picture.width ||
                           box.y + box.height > picture.height)) {
            std::cerr << "FAIL: " << args.figure << " is cut by the picture's edge\n";
            return 1;
        }
        std::cout << "PASS: " << why << "; " << args.figure << " in view, "
                  << std::lround(share * 100) << " % of his box his clothes\n";
        return 0;
    }
    std::cout << "PASS: " << why << "\n";
    return 0;
}
