// A game that does nothing but save: each frame it raises "Counter" and
// rewrites "Payload" (whose length and letters follow the counter, so a torn or
// mixed file cannot pass), and prints each counter once it is on disk.
//
//   prefs_writer DIR            save frame after frame until killed
//   prefs_writer --check DIR N  reload DIR as the game would: exit 0 when it
//                               loads cleanly, holds a counter of at least N with
//                               its own payload, and leaves no temporary file
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

std::string payloadOf(int n) {
    const std::size_t length = 1 + (static_cast<std::size_t>(n) * 7919) % 20000;
    return std::string(length, static_cast<char>('a' + n % 26)) + "#" + std::to_string(n);
}

int save(const std::filesystem::path& dir) {
    vh::Engine engine;
    auto& prefs = engine.system<vh::Preferences>();
    prefs.open(dir);
    if (!prefs.savesToDisk()) return 3;
    // Goes on from what the last run saved: progress only ever grows.
    for (int n = prefs.getInt("Counter") + 1;; ++n) {
        prefs.setInt("Counter", n);
        prefs.setString("Payload", payloadOf(n));
        engine.frame(1 / 60.f);
        if (prefs.dirty()) return 4;
        char line[32];
        const int len = std::snprintf(line, sizeof line, "%d\n", n);
        if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(len)) != len) return 5;
    }
}

int check(const std::filesystem::path& dir, int atLeast) {
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    auto& prefs = engine.system<vh::Preferences>();
    prefs.open(dir);
    int rc = 0;
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        rc = 1;
    };
    for (const std::string& line : log.lines()) fail("log: " + line);
    const int counter = prefs.getInt("Counter");
    if (counter < atLeast)
        fail("went backwards: counter " + std::to_string(counter) + ", at least " +
             std::to_string(atLeast) + " was saved");
    if (counter > 0 && prefs.getString("Payload") != payloadOf(counter))
        fail("the payload is not the one of counter " + std::to_string(counter));
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename() != "prefs.json")
            fail("left in the folder: " + entry.path().string());
    std::printf("%d\n", counter);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    vh::Log::setEcho(false);
    if (argc == 2) return save(argv[1]);
    if (argc == 4 && std::string(argv[1]) == "--check") return check(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: prefs_writer DIR | prefs_writer --check DIR MIN_COUNTER\n");
    return 2;
}
