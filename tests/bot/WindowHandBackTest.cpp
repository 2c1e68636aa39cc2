// The bot in the window: it plays from the first frame (the consent is
// accepted for the player) and, at the person's first key, lets go and taps
// nothing more (the menu's hint, which it would dismiss, stays up).
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/bot/AutoPlayer.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#ifdef VH_HAVE_DESKTOP
#include <SDL.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/desktop/DesktopClient.h"
#endif

namespace {

TEST(WindowAutoplay, APersonsKeyHandsTheGameBack) {
#ifndef VH_HAVE_DESKTOP
    GTEST_SKIP() << "no desktop client in this build";
#else
    const char* source = std::getenv("VH_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "VH_SOURCE_DIR names the source tree";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    vh::Log::setEcho(false);
    vh::app::TemporaryDir data;
    vh::app::SessionSettings settings;
    settings.contentDir = std::filesystem::path(source) / "content";
    settings.dataDir = data.path();
    vh::app::GameSession session(settings);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    ASSERT_TRUE(session.launch(error)) << error;

    vh::app::bot::AutoPlayer bot(session.engine(), {});
    constexpr long kKeyAt = 300;  // 5 s: the splash still waits its 7 s
    bool privacyAtKey = false;
    vh::desktop::ClientOptions options;
    options.frames = 480;  // the menu has come and shown its hint
    options.frameTime = 1.0f / 60.0f;
    options.installServices = false;
    options.beforeFrame = [&](vh::Engine&, long frame) {
        bot.tick();
        if (frame != kKeyAt) return;
        privacyAtKey = vh::Prefs::GetInt("PrivacyPolicy") == 1;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_SPACE;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_PushEvent(&e);
    };
    options.onPersonInput = [&] { bot.handBack(); };
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();  // what the GL driver keeps for the process is not ours
#endif
    const int status = vh::desktop::runClient(session.engine(), options);
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
    if (status == vh::desktop::kClientNoWindow) GTEST_SKIP() << "no OpenGL context here";
    ASSERT_EQ(status, vh::desktop::kClientOk);
    EXPECT_TRUE(privacyAtKey) << "the bot accepted the consent";
    EXPECT_TRUE(bot.handedBack());
    EXPECT_EQ(session.engine().scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(vh::Prefs::HasKey("OnBoardMM")) << "the hint was left for the person";
#endif
}

}  // namespace
