#pragma once
// The window to play in: runs the real-time loop on an engine whose first
// scene is loaded, draws it with OpenGL and the canvas with ImGui, feeds keys,
// mouse and gamepads, plays sound, and shows the offline network's adverts.
//
//   Mouse            a finger: click buttons, drag the on-screen joystick
//   WASD / arrows    the joystick;  Escape  the back key
//   F3               frame statistics;  F11 or Alt+Enter  full screen
//   Focus lost       the game pauses and falls silent; back in focus it tells
//                    the advertising system the app returned to the foreground
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/desktop/FrameStats.h"
#include "engine/render/desktop/Screenshot.h"

namespace vh::desktop {

struct ClientOptions {
    int width = 1280;  // window size (points)
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Vossa House";
    std::optional<long> frames;  // quit after this many frames
    std::string screenshot;      // PNG of the last frame (with `frames`)
    std::optional<float>
        frameTime;                // fixed step (s); default the real clock, 1/60 with a screenshot
    bool showStats = false;       // the F3 overlay from the start
    bool installServices = true;  // see DesktopServices.h
    bool pauseOnFocusLoss = true;
    // Called before each engine frame (tests drive the input from here).
    std::function<void(Engine&, long frame)> beforeFrame;
    // Called when the person at the window presses a key, clicks or touches
    // (an autoplay bot hands the game back to them).
    std::function<void()> onPersonInput;
    // Pictures for tests: the frames listed (counted from 1, after that many
    // engine frames) and the last one go to onCapture.
    std::vector<long> captureFrames;
    std::function<void(const Picture&, long frame)> onCapture;
    // Benchmarks: each stage of the frame finished and timed into FrameStats, which
    // afterFrame receives once the frame is drawn.
    bool timeStages = false;
    std::function<void(const FrameStats&)> afterFrame;
};

// Exit statuses of runClient.
constexpr int kClientOk = 0;
constexpr int kClientNoWindow = 4;  // no video device or no OpenGL 3.3 context
constexpr int kClientScreenshotFailed = 5;

int runClient(Engine& engine, const ClientOptions& options);

}  // namespace vh::desktop
