#pragma once
// The named clips of the game, synthesized from the recipes in
// <content>/sounds.json: the file is read and checked the first time a clip is
// asked for, and the clips are rendered ahead on a worker (ClipRenderer); one
// asked for before the worker got to it is rendered there and then. A backend
// that plays nothing (headless) asks only info(), and never waits for one. The file is
//   { "clips": { "click": <recipe>, "coins": <recipe>, ... } }
// with recipes as described in ClipSynthesizer.h. A bad recipe is logged (file,
// JSON path, reason) and left out; the other clips still load. A name with no
// clip logs once and plays as silence.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRenderer.h"

namespace vh {

class SoundLibrary {
public:
    // Content folder: $VH_SOURCE_DIR/content, or ./content without the variable.
    SoundLibrary();

    void setContentDir(std::filesystem::path dir);  // takes effect at the next load
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Reads <content>/sounds.json now, replacing the clips read before (clips
    // added in code stay). False when the file is missing or not valid JSON.
    bool load();
    // The same from text; `file` names it in log lines.
    bool loadFromText(std::string_view json, std::string_view file);
    void add(AudioClip clip);

    // The clip, or null (logged once per name) when there is none. Clips are
    // shared, so a voice keeps its samples across a reload.
    std::shared_ptr<const AudioClip> find(std::string_view name);
    // Whether there is a clip of that name and its length (s), without waiting for
    // its samples: what a backend that plays nothing needs. An unknown name logs
    // once, as find() does.
    struct Info {
        bool known = false;
        double length = 0;
    };
    Info info(std::string_view name);
    // Waits for the clips rendered ahead (as the splash and menus give them time).
    void finishRendering();
    bool has(std::string_view name);
    std::vector<std::string> names();

private:
    void ensureLoaded();
    void reportMissing(std::string_view name);
    std::filesystem::path contentDir_;
    using ClipMap = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
    ClipMap fileClips_;                                           // rendered so far
    std::map<std::string, nlohmann::json, std::less<>> recipes_;  // checked, not yet rendered
    std::map<std::string, double, std::less<>> recipeLengths_;    // of the clips they will give
    ClipMap codeClips_;
    std::set<std::string, std::less<>> reported_;
    std::unique_ptr<ClipRenderer> ahead_;  // rendering the recipes of the last load
    bool loaded_ = false;
};

}  // namespace vh
