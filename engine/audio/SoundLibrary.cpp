/*
 * Serves clips by name from two sources: clips added in code, which are looked up first, and
 * recipes read from sounds.json. Loading keeps the checked recipes with their lengths and gives a
 * copy to a background renderer; find() then moves a name from the recipes to the rendered clips
 * when it is first asked for. Lookups that need the file load it on demand through loaded_, so
 * changing the folder only has to clear that flag.
 */
#include "engine/audio/SoundLibrary.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace vh {

SoundLibrary::SoundLibrary() : contentDir_(ContentDir::get()) {}

void SoundLibrary::setContentDir(std::filesystem::path dir) {
    contentDir_ = std::move(dir);
    loaded_ = false;
}

bool SoundLibrary::load() {
    // Set before the file is opened, so a failed load also counts as done and lookups do not retry
    // the disk each time.
    loaded_ = true;
    // The old renderer goes first: a load that fails further down then leaves no clips of the
    // previous file to take.
    ahead_.reset();
    fileClips_.clear();
    recipes_.clear();
    recipeLengths_.clear();
    const std::filesystem::path file = contentDir_ / "sounds.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::write("Sounds: cannot read " + file.string() + "; every clip plays as silence");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadFromText(text.str(), file.string());
}

bool SoundLibrary::loadFromText(std::string_view json, std::string_view file) {
    // Set here as well, because text may be loaded directly; otherwise the first lookup would read
    // sounds.json over it.
    loaded_ = true;
    ahead_.reset();
    fileClips_.clear();
    recipes_.clear();
    recipeLengths_.clear();
    const std::string where(file);
    // With exceptions turned off, bad text comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        Log::write("Sounds: " + where + ": not valid JSON; every clip plays as silence");
        return false;
    }
    auto clips = doc.is_object() ? doc.find("clips") : doc.end();
    if (!doc.is_object() || clips == doc.end() || !clips->is_object()) {
        Log::write("Sounds: " + where + ": clips: missing or not an object");
        return false;
    }
    for (auto& [name, recipe] : clips->items()) {
        std::string error;
        if (!ClipSynthesizer::check(recipe, error)) {
            Log::write("Sounds: " + where + ": clips." + name + "." + error + "; clip left out");
            continue;
        }
        recipes_[name] = recipe;
        // Kept apart from the recipe so that info() can answer without rendering anything.
        recipeLengths_[name] = ClipSynthesizer::length(recipe);
    }
    ahead_ =
        std::make_unique<ClipRenderer>(ClipRenderer::Recipes(recipes_.begin(), recipes_.end()));
    return true;
}

void SoundLibrary::add(AudioClip clip) {
    // Copied before the clip is moved away. An earlier code clip of this name is replaced, while
    // pointers already handed out keep the old one.
    std::string name = clip.name;
    codeClips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

void SoundLibrary::ensureLoaded() {
    if (!loaded_) load();
}

void SoundLibrary::finishRendering() {
    ensureLoaded();
    if (ahead_) ahead_->finish();
}

std::shared_ptr<const AudioClip> SoundLibrary::find(std::string_view name) {
    if (auto it = codeClips_.find(name); it != codeClips_.end()) return it->second;
    ensureLoaded();
    if (auto it = fileClips_.find(name); it != fileClips_.end()) return it->second;
    if (auto it = recipes_.find(name); it != recipes_.end()) {
        // Null from take() means the worker has nothing to give for this name, and the clip is
        // rendered below on the calling thread.
        if (std::shared_ptr<const AudioClip> ready = ahead_ ? ahead_->take(it->first) : nullptr) {
            fileClips_[it->first] = ready;
            recipes_.erase(it);
            return ready;
        }
        AudioClip clip;
        clip.name = it->first;
        std::string error;
        const bool ok = ClipSynthesizer::synthesize(it->second, clip, error);  // checked at load
        std::shared_ptr<const AudioClip> made =
            ok ? std::make_shared<const AudioClip>(std::move(clip)) : nullptr;
        // On failure both the length and the recipe go, so find() and info() agree that the name
        // is unknown and rendering is not tried again.
        if (made)
            fileClips_[it->first] = made;
        else
            recipeLengths_.erase(it->first);
        // Erased last, because it->first above refers to the key inside this entry.
        recipes_.erase(it);
        if (made) return made;
    }
    reportMissing(name);
    return nullptr;
}

SoundLibrary::Info SoundLibrary::info(std::string_view name) {
    if (auto it = codeClips_.find(name); it != codeClips_.end())
        return {true, it->second->length()};
    ensureLoaded();
    if (auto it = fileClips_.find(name); it != fileClips_.end())
        return {true, it->second->length()};
    if (auto it = recipeLengths_.find(name); it != recipeLengths_.end()) return {true, it->second};
    reportMissing(name);
    return {};
}

void SoundLibrary::reportMissing(std::string_view name) {
    // emplace() reports true only for a name not yet in the set. Loading does not clear the set,
    // so a name stays quiet after a reload too.
    if (reported_.emplace(name).second)
        Log::write("Sounds: no clip named \"" + std::string(name) + "\"; it plays as silence");
}

bool SoundLibrary::has(std::string_view name) {
    ensureLoaded();
    return codeClips_.count(name) || fileClips_.count(name) || recipes_.count(name);
}

std::vector<std::string> SoundLibrary::names() {
    ensureLoaded();
    // The set sorts the names and merges duplicates: a "click" both added in code and present in
    // the file is listed once.
    std::set<std::string> all;
    for (auto& [n, c] : fileClips_) all.insert(n);
    for (auto& [n, r] : recipes_) all.insert(n);
    for (auto& [n, c] : codeClips_) all.insert(n);
    return {all.begin(), all.end()};
}

}  // namespace vh
