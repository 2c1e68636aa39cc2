/*
 * Opens a window with an OpenGL context and runs events, game steps and drawing in one loop until
 * something asks to quit. A turn reads events, steps the engine if the window has focus, gathers
 * the scene and the canvas, shows the previous frame and only then draws the new one. Showing
 * therefore runs one frame behind drawing, and a flag remembers whether a drawn frame still waits.
 * Without focus the engine stands still while drawing goes on. The window must outlive the loop
 * object, whose graphics members work in its context.
 */
#include "engine/render/desktop/DesktopClient.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/ads/AdSystem.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/audio/desktop/OpenAlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/desktop/SdlInputFeeder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/desktop/AdPainter.h"
#include "engine/render/desktop/CanvasRenderer.h"
#include "engine/render/desktop/DebugOverlay.h"
#include "engine/render/desktop/DesktopServices.h"
#include "engine/render/desktop/Gl.h"
#include "engine/render/desktop/SceneRenderer.h"
#include "engine/render/desktop/StageClock.h"
#include "engine/render/desktop/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace vh::desktop {
namespace {

// SDL, the window and the GL context, released in reverse order.
class Window {
public:
    // Each step records what it opened, so after a failure part way the destructor releases just
    // that much.
    bool open(const ClientOptions& o) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::write(std::string("No window: ") + SDL_GetError());
            return false;
        }
        video_ = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        offscreen_ = driver && std::string(driver) == "offscreen";
        // SDL applies these attributes when it creates the window and the context, so they must be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(o.width, 64), std::max(o.height, 64), flags);
        if (!window_) {
            Log::write(std::string("No window: ") + SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Log::write(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        const bool fixedRun = o.frames.has_value();
        // A run with a fixed number of frames does not wait for the display, whatever vsync says.
        SDL_GL_SetSwapInterval(o.vsync && !fixedRun ? 1 : 0);
        return true;
    }
    ~Window() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window() const { return window_; }
    bool offscreen() const { return offscreen_; }
    SDL_GLContext context() const { return context_; }

private:
    bool video_ = false;
    bool offscreen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// ImGui's context with its SDL and OpenGL backends. The flags note which backends started, so the
// destructor shuts down only those, and does it before destroying the context they belong to.
class ImGuiLayer {
public:
    bool open(const Window& w, UiFonts& fonts) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        // With no file name ImGui neither reads nor writes a settings file.
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::StyleColorsDark();
        fonts.load();
        sdl_ = ImGui_ImplSDL2_InitForOpenGL(w.window(), w.context());
        gl_ = ImGui_ImplOpenGL3_Init("#version 330 core");
        return sdl_ && gl_;
    }
    ~ImGuiLayer() {
        if (gl_) ImGui_ImplOpenGL3_Shutdown();
        if (sdl_) ImGui_ImplSDL2_Shutdown();
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    }

private:
    bool sdl_ = false;
    bool gl_ = false;
};

// Members are destroyed from last to first, so the renderers go before the ImGui layer, and the
// fonts and textures after it. options_ is a reference, so the caller's options must outlive the
// loop.
class ClientLoop {
public:
    ClientLoop(Engine& engine, const ClientOptions& o, Window& window, OpenAlAudioBackend* audio)
        : engine_(engine),
          options_(o),
          window_(window),
          audio_(audio),
          input_(engine),
          scene_(textures_),
          painter_(textures_, fonts_) {}

    int run();

private:
    bool startGraphics();
    void pollEvents();
    bool clientKey(const SDL_Event& e);
    bool advertTakesInput(const SDL_Event& e);
    void trackPointer(const SDL_Event& e);
    void setFocus(bool focused);
    void holdCursor();
    void updateScreenSize();
    void buildCanvas();
    void render(long frame, bool lastFrame, StageClock& clock);
    void present();
    float nextFrameTime();

    Engine& engine_;
    const ClientOptions& options_;
    Window& window_;
    OpenAlAudioBackend* audio_;
    SdlInputFeeder input_;
    // The textures and fonts stay declared ahead of scene_ and painter_, whose constructors take
    // them.
    TextureCache textures_;
    UiFonts fonts_;
    ImGuiLayer imgui_;
    SceneRenderer scene_;
    UiPainter painter_;
    CanvasRenderer canvas_;
    AdPainter ads_;
    DebugOverlay overlay_;
    FrameStats stats_;
    FrameStats shownStats_;  // the last whole frame's, for the overlay
    PointerState pointer_;
    int drawableW_ = 1, drawableH_ = 1;
    bool quit_ = false;
    bool focused_ = true;
    bool cursorHeld_ = false;
    bool canvasReady_ = false;
    bool unshown_ = false;  // a frame drawn and not yet shown
    int result_ = kClientOk;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Only a failed ImGui layer stops the client. If the canvas renderer fails, render() falls back to
// ImGui's own OpenGL backend.
bool ClientLoop::startGraphics() {
    if (!imgui_.open(window_, fonts_)) {
        Log::write("The client's interface layer did not start");
        return false;
    }
    if (!scene_.init()) Log::write("Scene shaders unavailable: only the interface is drawn");
    canvasReady_ = canvas_.init();
    overlay_.setVisible(options_.showStats);
    return true;
}

// True means the key was used here and goes no further. Repeats are swallowed without acting, or
// holding F11 would flip the window back and forth. Enter without Alt passes on.
bool ClientLoop::clientKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    const bool altEnter = (k == SDLK_RETURN) && (e.key.keysym.mod & KMOD_ALT);
    if (k == SDLK_F11 || altEnter) {
        if (!e.key.repeat) {
            const bool full = SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return true;
    }
    if (k == SDLK_F3) {
        if (!e.key.repeat) overlay_.toggle();
        return true;
    }
    return false;
}

// While a full-screen advert is up, the pointer and the back key belong to it.
bool ClientLoop::advertTakesInput(const SDL_Event& e) {
    auto* network = engine_.system<AdSystem>().serviceAs<LocalAdNetwork>();
    if (!network || !network->overlay()) return false;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        // Mouse events come in window points, while the close button is laid out in drawable
        // pixels.
        const Vec2 p = input_.toPixels(e.button.x, e.button.y);
        const Vec2 screen{static_cast<float>(drawableW_), static_cast<float>(drawableH_)};
        // A left press beside the close button is swallowed too, so it cannot reach a game button
        // under the advert.
        if (AdPainter::closeButton(screen).contains(p)) network->closeOverlay();
        return true;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        network->closeOverlay();
        return true;
    }
    // The remaining presses and releases of the mouse stop here; motion and other keys still go
    // through.
    return e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
}

void ClientLoop::trackPointer(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) pointer_.position = input_.toPixels(e.motion.x, e.motion.y);
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        pointer_.position = input_.toPixels(e.button.x, e.button.y);
        pointer_.down = true;
        GameObject* hit = engine_.system<UiSystem>().pick(pointer_.position);
        // The object hit may be a part inside a button, so the search also climbs its parents.
        // With nothing hit, no button counts as pressed.
        pointer_.pressed = hit ? hit->GetComponentInParent<Button>() : nullptr;
    }
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        pointer_.down = false;
        pointer_.pressed = nullptr;
    }
}

void ClientLoop::setFocus(bool focused) {
    // With pauseOnFocusLoss off, focused_ stays true and the loop never pauses. A second event for
    // the same state changes nothing.
    if (!options_.pauseOnFocusLoss || focused == focused_) return;
    focused_ = focused;
    // Key releases made while another window has the focus do not arrive here, so a held key would
    // otherwise stay down.
    if (!focused) input_.releaseAll();
    pointer_.down = false;
    if (audio_) audio_->setFocusMuted(!focused);
    engine_.system<AdSystem>().applicationForeground(focused);
    last_ = std::chrono::steady_clock::now();  // the time away is not a frame
}

// The game asks for the cursor while a level plays; the cursor stays visible (the
// mouse is the finger) and is kept inside the window, never while it is away.
void ClientLoop::holdCursor() {
    const bool hold = focused_ && engine_.app().cursorLock != CursorLockMode::None;
    // SDL is called only when the wanted state changes, not every frame.
    if (hold == cursorHeld_) return;
    cursorHeld_ = hold;
    SDL_SetWindowGrab(window_.window(), hold ? SDL_TRUE : SDL_FALSE);
}

void ClientLoop::pollEvents() {
    SDL_Event e;
    // Paused, the loop sleeps on the queue instead of spinning.
    const bool waited = !focused_ && SDL_WaitEventTimeout(&e, 100);
    // A successful wait has already taken its event off the queue, so that one is handled before
    // polling for more. After a timeout the poll decides whether there is anything to do.
    bool have = waited || SDL_PollEvent(&e);
    while (have) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) quit_ = true;
        // Auto-repeat is left out: a key held down counts once. The callback runs even when the
        // client or an advert then keeps the event.
        const bool person = (e.type == SDL_KEYDOWN && !e.key.repeat) ||
                            e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
        if (person && options_.onPersonInput) options_.onPersonInput();
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        }
        // The client's keys are tested first, so F11 and F3 work while an advert is up.
        if (!clientKey(e) && !advertTakesInput(e)) {
            trackPointer(e);
            input_.handle(e);
        }
        have = SDL_PollEvent(&e);
    }
}

void ClientLoop::updateScreenSize() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.window(), &ww, &wh);
    SDL_GL_GetDrawableSize(window_.window(), &drawableW_, &drawableH_);
    // At least one pixel each way, so sizes used as divisors or for the viewport are never zero.
    drawableW_ = std::max(drawableW_, 1);
    drawableH_ = std::max(drawableH_, 1);
    // Drawable pixels per window point: a 1280-point window with a 2560-pixel drawable gives 2,
    // and a mouse at x 100 lands on pixel 200.
    input_.setPixelScale({static_cast<float>(drawableW_) / std::max(ww, 1),
                          static_cast<float>(drawableH_) / std::max(wh, 1)});
    const Vec2 screen{static_cast<float>(drawableW_), static_cast<float>(drawableH_)};
    engine_.system<RenderSystem>().setScreenSize(screen.x, screen.y);
    engine_.system<UiSystem>().setScreenSize(screen);
}

float ClientLoop::nextFrameTime() {
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // The overlay gets the real time even when the game is given a fixed step.
    overlay_.recordFrame(real);
    // A fixed step wins over the screenshot default, and that over the clock. The first two make
    // the step independent of how fast the machine draws. On the clock, a stall of 3 s becomes a
    // step of 0.1 s.
    if (options_.frameTime) return *options_.frameTime;
    if (!options_.screenshot.empty()) return 1.0f / 60.0f;
    // A stall (a dragged window, a breakpoint) must not become one giant step.
    return static_cast<float>(std::clamp(real, 0.0, 0.1));
}

// The canvas's draw lists: built before the frame before is shown, as they draw nothing
// yet, so they are made while the rasteriser's threads finish that frame. The overlay
// shows the frame before's figures, the last whole ones.
void ClientLoop::buildCanvas() {
    // Both backends prepare their frame before ImGui::NewFrame. The sizes and mouse position are
    // set between the two, since the SDL backend has just filled them in window points and
    // NewFrame reads them.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The canvas works in drawable pixels; so does ImGui here.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(drawableW_), static_cast<float>(drawableH_));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.MousePos = ImVec2(pointer_.position.x, pointer_.position.y);
    ImGui::NewFrame();
    const Vec2 screen{static_cast<float>(drawableW_), static_cast<float>(drawableH_)};
    painter_.paint(engine_, *ImGui::GetBackgroundDrawList(), pointer_);
    // The canvas goes into the background list and adverts into the foreground list, so adverts
    // cover the canvas and the overlay window alike.
    if (auto* network = engine_.system<AdSystem>().serviceAs<LocalAdNetwork>())
        ads_.paint(*network, *ImGui::GetForegroundDrawList(), screen, painter_);
    // Counted before the overlay draws, so it shows this frame's canvas and adverts.
    stats_.uiCommands = UiPainter::commandCount(*ImGui::GetBackgroundDrawList()) +
                        UiPainter::commandCount(*ImGui::GetForegroundDrawList());
    overlay_.draw(engine_, shownStats_);
    // Only closes the lists; render() sends them to OpenGL.
    ImGui::Render();
}

void ClientLoop::render(long frame, bool lastFrame, StageClock& clock) {
    scene_.draw(drawableW_, drawableH_, stats_, clock);
    ImDrawData* data = ImGui::GetDrawData();
    // The canvas covers the whole drawable, so the viewport is set again after the scene's
    // drawing.
    glViewport(0, 0, drawableW_, drawableH_);
    if (canvasReady_)
        canvas_.draw(*data, drawableW_, drawableH_);
    else
        ImGui_ImplOpenGL3_RenderDrawData(data);
    // Added, not assigned: run() has already stored the time spent building the lists.
    stats_.uiMs += clock.lap();
    scene_.drawForNextFrame(drawableW_, drawableH_, stats_, clock);

    const auto& wanted = options_.captureFrames;
    // With captureFrames {1, 30}, 60 frames and onCapture set, pictures are taken after frames 1,
    // 30 and 60. A screenshot path alone captures just the last.
    const bool listed = std::find(wanted.begin(), wanted.end(), frame) != wanted.end();
    if ((lastFrame && !options_.screenshot.empty()) ||
        (options_.onCapture && (lastFrame || listed))) {
        const Picture picture = Screenshot::capture(drawableW_, drawableH_);
        // A failed write changes the exit status only; onCapture still gets the picture.
        if (lastFrame && !options_.screenshot.empty() &&
            !Screenshot::writePng(picture, options_.screenshot))
            result_ = kClientScreenshotFailed;
        if (options_.onCapture) options_.onCapture(picture, frame);
    }
    // Hands the commands over now, so they can be worked on while the next turn runs the game.
    glFlush();
    unshown_ = true;
}

void ClientLoop::present() {
    // A second call before another render does nothing, so a paused turn, which has shown its
    // frame before the wait, does not swap twice.
    if (!unshown_) return;
    unshown_ = false;
    // The offscreen driver's swap leaks a buffer each time (Mesa's EGL pbuffer path):
    // nothing is shown there anyway, so the frame is only finished.
    if (window_.offscreen())
        glFinish();
    else
        SDL_GL_SwapWindow(window_.window());
}

int ClientLoop::run() {
    if (!startGraphics()) return kClientNoWindow;
    long frame = 0;
    // The first events need a pixel scale. The call inside the loop then picks up a resize before
    // the frame that follows it.
    updateScreenSize();
    while (!quit_) {
        if (!focused_) present();  // before the paused loop sleeps on its events
        pollEvents();
        updateScreenSize();
        const float dt = nextFrameTime();
        StageClock clock(options_.timeStages);
        if (focused_) {
            input_.beforeFrame();
            // The hook gets the count of frames already run, so it starts at 0, while captures are
            // numbered from 1.
            if (options_.beforeFrame) options_.beforeFrame(engine_, frame);
            engine_.frame(dt);
            ++frame;
        }
        holdCursor();
        // Kept aside because stats_ is cleared just below; it goes in once the frame is drawn.
        const double gameMs = clock.lap();
        // Tested after the count went up: with frames set to 3, the third engine frame is the
        // last.
        const bool last = options_.frames && frame >= *options_.frames;
        stats_ = FrameStats{};
        stats_.objects = static_cast<int>(engine_.objects().size());
        scene_.prepare(engine_, drawableW_, drawableH_, stats_, clock);
        buildCanvas();
        stats_.uiMs = clock.lap();
        // The frame before is shown only now: the rasteriser's threads finished it while
        // this one ran the game and gathered what to draw.
        present();
        clock.lap();  // waiting for it is no stage of this frame
        render(frame, last, clock);
        stats_.gameMs = gameMs;
        if (options_.afterFrame) options_.afterFrame(stats_);
        shownStats_ = stats_;
        if (last || engine_.app().quitRequested()) break;
    }
    // The loop ends with its newest frame drawn but not shown, so it is shown here.
    present();
    return result_;
}

}  // namespace

int runClient(Engine& engine, const ClientOptions& options) {
    // Without the services audio is null, and a change of focus then leaves the sound alone.
    OpenAlAudioBackend* audio = options.installServices ? installDesktopServices(engine) : nullptr;
    Window window;
    if (!window.open(options)) return kClientNoWindow;
    // Declared after window, so it is destroyed first, while the OpenGL context still exists.
    ClientLoop loop(engine, options, window, audio);
    return loop.run();
}

}  // namespace vh::desktop
