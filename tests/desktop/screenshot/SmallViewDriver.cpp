// The minimap keeps a picture of what stands still and draws what moves over it, and
// the main view keeps its whole picture while nothing in it changes: played on the demo
// scene, both must show a moving figure where it is now and not where it was, lose an
// object that goes away, and keep the figure once it rests.
//
//   desktop_small_view [--out FILE]
//
// Exits 0 on success, 1 on a failed check, 77 when there is no GL context.
#include <iostream>
#include <map>
#include <string>

#include "DemoScene.h"
#include "engine/render/Camera.h"
#include "engine/render/desktop/DesktopClient.h"

using namespace vh;
using namespace vh::desktop;

namespace {

constexpr int kSkip = 77;
// Still long enough to be in the picture; moving; just moved and gone; at rest again.
constexpr long kStill = 12, kMoved = 24, kRested = 40;
constexpr long kMoving = kStill + 4;  // the figure on its way: the main view drawn, not kept
const Vec3 kFrom{0, 1, -8}, kTo{4, 1, -8};

struct Probe {
    const char* camera;
    const char* what;
    long frame;
    Vec3 at;
    bool (*looks)(const std::uint8_t*);
    bool wanted;
};

bool bluish(const std::uint8_t* p) { return p[2] > p[0] + 40 && p[2] > p[1]; }
bool reddish(const std::uint8_t* p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; }

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    if (argc == 3 && std::string(argv[1]) == "--out") out = argv[2];
    Engine engine;
    test::buildDemoScene(engine);
    GameObject* figure = engine.find("Figure");
    GameObject* ball = engine.find("Ball");
    if (!figure || !ball || !engine.find("Minimap Camera") || !engine.find("Main Camera")) {
        std::cerr << "FAIL: the demo scene has no Figure, Ball, Minimap Camera or Main Camera\n";
        return 1;
    }
    figure->transform().setPosition(kFrom);
    std::map<long, Picture> pictures;
    ClientOptions options;
    options.frames = kRested;
    options.frameTime = 1.0f / 60.0f;
    options.installServices = false;
    options.captureFrames = {kStill, kMoving, kMoved};
    options.onCapture = [&](const Picture& p, long frame) { pictures[frame] = p; };
    std::map<long, bool> mainKept;
    long shown = 0;
    options.afterFrame = [&](const FrameStats& s) { mainKept[++shown] = s.mainViewKept; };
    // The main camera steps aside first: the view must follow it, not keep its first frames.
    Transform& eye = engine.find("Main Camera")->transform();
    const Vec3 eyeFrom = eye.position();
    options.beforeFrame = [&](Engine&, long frame) {
        if (frame >= 2 && frame <= 5)
            eye.setPosition(eyeFrom - Vec3(0.25f * static_cast<float>(frame - 1), 0, 0));
        if (frame > kStill && frame <= kStill + 8)
            figure->transform().setPosition(
                kFrom + (kTo - kFrom) * (static_cast<float>(frame - kStill) / 8.0f));
        if (frame == kStill + 8) ball->SetActive(false);
    };
    const int status = runClient(engine, options);
    if (status == kClientNoWindow) {
        std::cout << "SKIP: no OpenGL context here\n";
        return kSkip;
    }
    if (status != kClientOk || pictures.size() != 4) {
        std::cerr << "FAIL: the client stopped early (status " << status << ")\n";
        return 1;
    }
    if (!out.empty() && !Screenshot::writePng(pictures[kMoved], out)) return 1;

    const Probe probes[] = {
        {"Minimap Camera", "the figure at rest", kStill, kFrom, bluish, true},
        {"Minimap Camera", "the ball", kStill, {-6, 3, -6}, reddish, true},
        {"Minimap Camera", "the moving figure where it is", kMoved, kTo, bluish, true},
        {"Minimap Camera", "the moving figure where it was", kMoved, kFrom, bluish, false},
        {"Minimap Camera", "the ball gone", kMoved, {-6, 3, -6}, reddish, false},
        {"Minimap Camera", "the figure rested again", kRested, kTo, bluish, true},
        {"Minimap Camera", "the ball still gone", kRested, {-6, 3, -6}, reddish, false},
        // Where the figure starts, the main view lies under a button.
        {"Main Camera", "the ball", kStill, {-6, 1.5f, -6}, reddish, true},
        {"Main Camera", "the ball while the figure moves", kMoving, {-6, 1.5f, -6}, reddish, true},
        {"Main Camera", "the moved figure where it is", kMoved, kTo, bluish, true},
        {"Main Camera", "the ball gone", kMoved, {-6, 1.5f, -6}, reddish, false},
        {"Main Camera", "the figure rested again", kRested, kTo, bluish, true},
        {"Main Camera", "the ball still gone", kRested, {-6, 1.5f, -6}, reddish, false},
    };
    // Otherwise the main view's probes would not test its picture; while the figure moves
    // the view is drawn.
    const std::pair<long, bool> kept[] = {
        {kStill, true}, {kMoving, false}, {kMoved, true}, {kRested, true}};
    int failed = 0;
    for (const auto& [frame, wanted] : kept)
        if (mainKept[frame] != wanted) {
            std::cerr << "FAIL: frame " << frame << ", the main view is " << (wanted ? "not " : "")
                      << "copied from its picture\n";
            ++failed;
        }
    for (const Probe& probe : probes) {
        const Picture& p = pictures[probe.frame];
        const Camera& camera = *engine.find(probe.camera)->GetComponent<Camera>();
        const Vec3 v = camera.WorldToViewportPoint(probe.at);
        const ViewportRect& r = camera.rect;
        const int x = static_cast<int>((r.x + v.x * r.width) * static_cast<float>(p.width));
        const int y = p.height - 1 - static_cast<int>((r.y + v.y * r.height) * p.height);
        if (x < 0 || y < 0 || x >= p.width || y >= p.height ||
            probe.looks(p.pixel(x, y)) != probe.wanted) {
            std::cerr << "FAIL: frame " << probe.frame << ", " << probe.camera << ", " << probe.what
                      << " at pixel " << x << ", " << y << " is " << (probe.wanted ? "not " : "")
                      << "shown\n";
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
