/*
 * Shares the rendering between a worker and the callers of take(): whichever first puts a name
 * into claimed_ under mutex_ owns that clip, and the worker's results wait in done_ until
 * collected.
 */
#include "engine/audio/ClipRenderer.h"

#include "engine/audio/ClipSynthesizer.h"

namespace vh {

ClipRenderer::ClipRenderer(Recipes recipes)
    : recipes_(std::move(recipes)), worker_([this] { run(); }) {}

ClipRenderer::~ClipRenderer() {
    // The flag is read between recipes, so join() may still wait for the clip under way.
    stop_ = true;
    worker_.join();
}

std::shared_ptr<const AudioClip> ClipRenderer::take(const std::string& name) {
    std::unique_lock lock(mutex_);
    // Waiting comes before the lookup because run() stores the clip and clears rendering_ under
    // one lock, so a clip just finished is found in done_.
    rendered_.wait(lock, [&] { return rendering_ != name; });
    if (auto it = done_.find(name); it != done_.end()) {
        std::shared_ptr<const AudioClip> clip = std::move(it->second);
        done_.erase(it);
        return clip;
    }
    claimed_.insert(name);
    return nullptr;
}

void ClipRenderer::finish() {
    std::unique_lock lock(mutex_);
    rendered_.wait(lock, [&] { return finished_; });
}

void ClipRenderer::run() {
    for (const auto& [name, recipe] : recipes_) {
        if (stop_) break;
        {
            std::lock_guard lock(mutex_);
            if (!claimed_.insert(name).second) continue;
            rendering_ = name;
        }
        AudioClip clip;
        clip.name = name;
        std::string error;  // recipes were checked when read
        const bool ok = ClipSynthesizer::synthesize(recipe, clip, error);
        {
            std::lock_guard lock(mutex_);
            if (ok) done_[name] = std::make_shared<const AudioClip>(std::move(clip));
            rendering_.clear();
        }
        rendered_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    rendered_.notify_all();
}

}  // namespace vh
