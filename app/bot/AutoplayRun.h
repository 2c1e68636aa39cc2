#pragma once
// `vossa-house --autoplay`: the bot plays the launched game's career. Headless
// it runs as fast as it goes, prints a line a level and the total, and returns
// 0 only when the career was won. In the window it plays for a person to watch
// until any key or click of theirs hands the game back to them.
#include <optional>
#include <ostream>
#include <string>

namespace vh::app {
class GameSession;
}

namespace vh::app::bot {

struct AutoplayOptions {
    bool window = false;
    bool fullscreen = false;
    std::optional<long> frames;     // in the window: quit after this many frames
    std::string screenshot;         // in the window: the last frame as a PNG
    std::ostream* trace = nullptr;  // the bot's decisions (VH_BOT_TRACE)
    int firstLevel = 1;
};

// Exit statuses.
constexpr int kCareerWon = 0;
constexpr int kCareerLost = 1;

int runAutoplay(GameSession& session, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err);

}  // namespace vh::app::bot
