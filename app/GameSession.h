#pragma once
// One run of the game: the engine with its content folder, preferences folder
// and random seed, launched at position 0 of the build order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace vh::app {

struct SessionSettings {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: the store stays in memory
    std::optional<std::uint64_t> seed;
};

class GameSession {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;  // headless runs are deterministic

    explicit GameSession(SessionSettings settings) : settings_(std::move(settings)) {}

    // Opens the content (the whole folder is checked: files and the names between them) and the
    // store. False with `error` naming the file, JSON path and reason.
    bool start(std::string& error);
    // Loads the scene at position 0 of the build order.
    bool launch(std::string& error);
    bool loadScene(const std::string& name, std::string& error);
    void frame() { engine_.frame(kFrameTime); }

    Engine& engine() { return engine_; }

private:
    SessionSettings settings_;
    Engine engine_;
};

}  // namespace vh::app
