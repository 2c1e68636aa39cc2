/*
 * Runs the autoplay bot over a game session, either in a desktop window or headless. In the
 * window, the client calls the bot before each frame and its exit status is passed on unchanged.
 * If that status is 4, runAutoplay() goes on to the headless loop with a new bot, prints the total
 * and returns the career's result.
 */
#include "app/bot/AutoplayRun.h"

#include <chrono>

#include "app/GameSession.h"
#include "app/bot/AutoPlayer.h"
#include "engine/core/Log.h"

#ifdef VH_HAVE_DESKTOP
#include "engine/render/desktop/DesktopClient.h"
#endif

namespace vh::app::bot {

namespace {
constexpr double kGameTimeCap = 4 * 3600;  // s: a career that long is lost whatever the bot does

int playInWindow(GameSession& session, const AutoplayOptions& options, std::ostream& out) {
#ifdef VH_HAVE_DESKTOP
    AutoplaySettings settings;
    settings.out = &out;
    settings.trace = options.trace;
    settings.firstLevel = options.firstLevel;
    AutoPlayer bot(session.engine(), settings);
    desktop::ClientOptions co;
    co.fullscreen = options.fullscreen;
    co.frames = options.frames;
    co.screenshot = options.screenshot;
    // Both callbacks hold the local bot by reference, so it has to stay alive until runClient()
    // returns.
    co.beforeFrame = [&](Engine&, long) { bot.tick(); };
    co.onPersonInput = [&] {
        if (bot.finished()) return;
        bot.handBack();
        out << "autoplay: handed back to the player\n";
    };
    return desktop::runClient(session.engine(), co);
#else
    (void)session;
    (void)options;
    (void)out;
    // 4 is the status that runAutoplay() takes for "no window", so a build without the desktop
    // client plays headless.
    return 4;
#endif
}

}  // namespace

int runAutoplay(GameSession& session, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err) {
    if (options.window) {
        const int rc = playInWindow(session, options, out);
        if (rc != 4) return rc;
        out << "No window could be opened: playing headless.\n";
    }
    // The game's own log lines stay out of the report, unless the bot is traced.
    if (!options.trace) Log::setEcho(false);
    AutoplaySettings settings;
    settings.out = &out;
    settings.trace = options.trace;
    settings.firstLevel = options.firstLevel;
    AutoPlayer bot(session.engine(), settings);
    const auto started = std::chrono::steady_clock::now();
    Engine& engine = session.engine();
    // The bot ticks before the frame so that its touches are in place when the engine runs it. A
    // quit request or the time cap of 4 * 3600 = 14400 s also ends the loop, with failure() still
    // empty.
    while (!bot.finished() && !engine.app().quitRequested() &&
           engine.time().realTime < kGameTimeCap) {
        bot.tick();
        session.frame();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    bot.report().printTotal(out, bot.won(), wall);
    if (!bot.won()) {
        err << "autoplay: "
            << (bot.failure().empty()
                    ? std::string(bot.finished() ? "the career was lost" : "the game ended first")
                    : bot.failure())
            << "\n";
        return kCareerLost;
    }
    return kCareerWon;
}

}  // namespace vh::app::bot
