#pragma once
// The build order of scenes and the loading of one of them. A load replaces the
// objects of the current scene at the end of the frame; objects marked to survive
// scene loads stay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ScenePlanReaders.h"

namespace vh {

class Engine;

// A scene read and checked, ready to be put into the engine.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    virtual void instantiate(Engine& engine) = 0;
    // What the systems read from the plan of what instantiate() will make, when
    // there is one.
    virtual const ScenePlanNotes* planNotes() const { return nullptr; }
};

// Where scenes come from: scene files, or code in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Null with `error` set when the scene cannot be built; nothing is created then.
    virtual std::unique_ptr<PreparedScene> prepare(const std::string& name, std::string& error) = 0;
};

// Scenes built by functions, for tests and tools.
class FunctionSceneSource : public SceneSource {
public:
    using Builder = std::function<void(Engine&)>;
    void add(const std::string& name, Builder builder);
    std::unique_ptr<PreparedScene> prepare(const std::string& name, std::string& error) override;

private:
    std::vector<std::pair<std::string, Builder>> builders_;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }  // holds at 0.9 until activation is allowed
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    std::string scene;
    std::unique_ptr<PreparedScene> prepared;
};

class SceneManager {
public:
    static constexpr float kLoadStep = 0.3f;  // progress per frame while preparing

    void setBuildOrder(std::vector<std::string> names) { buildOrder_ = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int buildIndexOf(const std::string& name) const;  // -1 when not in the build order
    void setSource(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }

    // The load happens at the end of this frame. False (with a log line) when the
    // scene is not in the build order.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Prepares over a few frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const { return buildIndexOf(active_); }
    bool loadPending() const { return !pending_.empty(); }

    // Engine end of frame: advances async loads and performs the pending load.
    void endOfFrame(Engine& engine);
    // Loads at once (start-up and tools). False when the scene could not be prepared:
    // the first form logs why, the second hands the reason to the caller.
    bool loadNow(Engine& engine, const std::string& name);
    bool loadNow(Engine& engine, const std::string& name, std::string& error);

private:
    bool activate(Engine& engine, const std::string& name, std::unique_ptr<PreparedScene> prepared);

    std::vector<std::string> buildOrder_;
    std::shared_ptr<SceneSource> source_;
    std::string active_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace vh
