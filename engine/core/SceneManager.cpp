/*
 * Swaps one scene for another at the end of a frame. LoadScene only records a name; endOfFrame
 * later has the scene source prepare it and passes the result to activate, which clears the engine
 * and builds the new objects. Asynchronous loads take the same two steps, but wait some frames
 * between them and hold until activation is allowed. Preparing comes before clearing, so a scene
 * that cannot be prepared leaves the current one in place.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace vh {

namespace {
class FunctionScene : public PreparedScene {
public:
    explicit FunctionScene(FunctionSceneSource::Builder b) : builder_(std::move(b)) {}
    void instantiate(Engine& engine) override { builder_(engine); }

private:
    FunctionSceneSource::Builder builder_;
};
}  // namespace

void FunctionSceneSource::add(const std::string& name, Builder builder) {
    builders_.emplace_back(name, std::move(builder));
}

std::unique_ptr<PreparedScene> FunctionSceneSource::prepare(const std::string& name,
                                                            std::string& error) {
    // The first entry with the name wins, so adding a name twice does not replace the earlier
    // builder. The prepared scene holds its own copy of the builder.
    for (auto& [n, b] : builders_)
        if (n == name) return std::make_unique<FunctionScene>(b);
    error = "no scene named \"" + name + "\"";
    return nullptr;
}

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(buildOrder_.begin(), buildOrder_.end(), name);
    return it == buildOrder_.end() ? -1 : static_cast<int>(it - buildOrder_.begin());
}

bool SceneManager::LoadScene(const std::string& name) {
    if (buildIndexOf(name) < 0) {
        Log::write("Scene '" + name + "' is not in the build order and cannot be loaded");
        return false;
    }
    // A later request in the same frame overwrites this one; a refused request returns above and
    // leaves the earlier name waiting.
    pending_ = name;
    return true;
}

bool SceneManager::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(buildOrder_.size())) {
        Log::write("Scene index " + std::to_string(index) +
                   " is not in the build order and cannot be loaded");
        return false;
    }
    pending_ = buildOrder_[static_cast<std::size_t>(index)];
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    if (buildIndexOf(name) < 0) {
        Log::write("Scene '" + name + "' is not in the build order and cannot be loaded");
        // A refused operation is never queued: it comes back already done, with progress still 0.
        op->done_ = true;
        return op;
    }
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    // An index of 7 that is out of range is passed on as the name "#7", so the other overload logs
    // it and the caller still gets an operation, not null.
    if (index < 0 || index >= static_cast<int>(buildOrder_.size()))
        return LoadSceneAsync(std::string("#") + std::to_string(index));
    return LoadSceneAsync(buildOrder_[static_cast<std::size_t>(index)]);
}

void SceneManager::endOfFrame(Engine& engine) {
    // Async loads first: their preparation advances a step a frame, and the first
    // one that is ready and allowed replaces the scene.
    for (std::size_t i = 0; i < async_.size(); ++i) {
        // This copy keeps the operation alive through activate, which empties async_ while it
        // still reads op->scene by reference.
        auto op = async_[i];
        if (op->progress_ < 0.9f) {
            if (op->progress_ == 0 && !op->prepared) {
                std::string error;
                if (!source_ || !(op->prepared = source_->prepare(op->scene, error))) {
                    Log::write("Scene '" + op->scene +
                               "' could not be loaded: " + (source_ ? error : "no scene source"));
                    op->done_ = true;
                    // Stepping i back lets the loop's ++i land on the entry that moved into this
                    // place; at i = 0 the unsigned wrap is undone the same way.
                    async_.erase(async_.begin() + static_cast<long>(i--));
                    continue;
                }
            }
            // Progress goes 0.3, 0.6, 0.9 over three frames, so activation comes in the fourth at
            // the earliest.
            op->progress_ = std::min(0.9f, op->progress_ + kLoadStep);
            continue;
        }
        // A waiting LoadScene takes precedence over operations that are ready.
        if (!op->allowSceneActivation || !pending_.empty()) continue;
        async_.erase(async_.begin() + static_cast<long>(i));
        activate(engine, op->scene, std::move(op->prepared));
        op->progress_ = 1.0f;
        op->done_ = true;
        return;
    }
    if (pending_.empty()) return;
    // Emptied before loading, so a LoadScene called while the new scene is being built stays
    // pending until the next end of frame.
    std::string name = std::move(pending_);
    pending_.clear();
    loadNow(engine, name);
}

bool SceneManager::loadNow(Engine& engine, const std::string& name) {
    std::string error;
    if (loadNow(engine, name, error)) return true;
    Log::write("Scene '" + name + "' could not be loaded: " + error);
    return false;
}

bool SceneManager::loadNow(Engine& engine, const std::string& name, std::string& error) {
    if (!source_) {
        error = "no scene source";
        return false;
    }
    std::unique_ptr<PreparedScene> prepared = source_->prepare(name, error);
    if (!prepared) return false;
    return activate(engine, name, std::move(prepared));
}

bool SceneManager::activate(Engine& engine, const std::string& name,
                            std::unique_ptr<PreparedScene> prepared) {
    engine.clearScene();
    active_ = name;
    // Loads begun by the old scene die with it.
    async_.clear();
    if (const ScenePlanNotes* notes = prepared->planNotes()) {
        ScenePlanReaders::makeSystemsFor(engine, *notes);
        engine.notifySceneBuilding(name, *notes);
    }
    engine.beginBuild();
    prepared->instantiate(engine);
    prepared.reset();  // the file's data is freed while what the plan began (the bake) runs
    engine.endBuild();
    engine.notifySceneLoaded(name);
    return true;
}

}  // namespace vh
