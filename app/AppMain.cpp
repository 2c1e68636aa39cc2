#include "app/AppMain.h"

#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptFile.h"
#include "app/bot/AutoplayRun.h"
#include "engine/scene_data/ContentLibrary.h"

#ifdef VH_HAVE_DESKTOP
#include "engine/render/desktop/DesktopClient.h"
#include "engine/render/desktop/DesktopServices.h"
#include "engine/render/desktop/ProceduralTexture.h"
#endif

namespace vh::app {

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kBadContent = 3;

// Plays in a window; kClientNoWindow when none can be opened.
int runWindow(GameSession& session, const Options& o, bool installServices) {
#ifdef VH_HAVE_DESKTOP
    desktop::ClientOptions co;
    co.fullscreen = o.fullscreen;
    // A screenshot needs an end: without --frames it is the first frame drawn
    // (after --script, the scene where the scenario ended).
    co.frames = o.frames ? o.frames : o.screenshot ? std::optional<long>(1) : std::nullopt;
    co.screenshot = o.screenshot.value_or("");
    co.installServices = installServices;
    return desktop::runClient(session.engine(), co);
#else
    (void)session;
    (void)o;
    (void)installServices;
    return 4;
#endif
}

// Content names pictures the renderer makes; the content check asks it which it knows.
void installPictureCheck(GameSession& session) {
#ifdef VH_HAVE_DESKTOP
    session.engine().system<ContentLibrary>().setPictureCheck(
        [](std::string_view name) { return desktop::ProceduralTexture::generate(name).known; });
#else
    (void)session;
#endif
}

}  // namespace

int appMain(const std::vector<std::string>& args) {
    ParsedCommandLine cl = parseCommandLine(args);
    if (!cl.error.empty()) {
        std::cerr << "vossa-house: " << cl.error << "\n" << usage();
        return kUsage;
    }
    const Options& o = cl.options;
    if (o.help) {
        std::cout << usage();
        return 0;
    }

    // The whole scenario is read and checked before the game starts.
    Scenario scenario;
    if (o.script) {
        std::string text, reason;
        if (!ScriptFile::read(*o.script, text, reason)) {
            std::cerr << "vossa-house: cannot read the scenario "
                      << ScriptFile::printable(*o.script) << ": " << reason << "\n";
            return kUsage;
        }
        std::vector<std::string> errors;
        if (!Scenario::parse(text, scenario, errors)) {
            ScriptFile::printErrors(std::cerr, *o.script, errors);
            return kUsage;
        }
    }

#ifndef VH_HAVE_DESKTOP
    if (!o.headless || o.screenshot)
        std::cout << "No desktop client in this build: running headless.\n";
#endif

    // A scenario never touches the player's own saves unless told to.
    std::unique_ptr<TemporaryDir> scratch;
    SessionSettings settings;
    settings.contentDir = o.contentDir ? std::filesystem::path(*o.contentDir) : defaultContentDir();
    settings.seed = o.seed;
    if (o.dataDir) {
        settings.dataDir = *o.dataDir;
    } else if (o.script || o.autoplay) {
        scratch = std::make_unique<TemporaryDir>();
        settings.dataDir = scratch->path();
    } else {
        settings.dataDir = defaultDataDir();
    }

    GameSession session(settings);
    installPictureCheck(session);
    std::string error;
    if (!session.start(error)) {
        const auto& problems = session.engine().system<ContentLibrary>().problems();
        if (problems.empty()) std::cerr << "vossa-house: bad content: " << error << "\n";
        for (const ContentProblem& p : problems)
            if (!p.warning) std::cerr << "vossa-house: bad content: " << p.line() << "\n";
        return kBadContent;
    }
    if (o.script) {
        ScenarioRunner runner(session);
        if (runner.run(scenario, std::cout, std::cerr) != 0) return kFailed;
        // The scenario set the scene up; the window shows where it ended.
        return o.screenshot ? runWindow(session, o, false) : 0;
    }
#ifdef VH_HAVE_DESKTOP
    // Before launch, so the advertising controller starts on the real network.
    if (!o.headless) desktop::installDesktopServices(session.engine());
#endif
    if (!session.launch(error)) {
        std::cerr << "vossa-house: " << error << "\n";
        return kBadContent;
    }
    if (o.autoplay) {
        bot::AutoplayOptions ao;
        ao.window = !o.headless;
        ao.fullscreen = o.fullscreen;
        ao.frames = o.frames;
        ao.screenshot = o.screenshot.value_or("");
        ao.trace = std::getenv("VH_BOT_TRACE") ? &std::cerr : nullptr;
        if (const char* from = std::getenv("VH_BOT_FROM")) ao.firstLevel = std::atoi(from);
        return bot::runAutoplay(session, ao, std::cout, std::cerr);
    }
    if (!o.headless || o.screenshot) {
        int rc = runWindow(session, o, false);
        if (rc != 4 || o.screenshot) return rc;
        std::cout << "No window could be opened: running headless.\n";
    }
    runHeadless(session, o.frames);
    return 0;
}

}  // namespace vh::app
