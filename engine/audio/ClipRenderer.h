#pragma once
// Renders a library's clips on a worker thread as soon as their recipes are read,
// so that the first play of a clip does not stall its frame on the synthesis.
// A clip asked for before the worker got to it is left to the caller, which
// renders it itself; the worker then skips it. One the worker is rendering at
// that moment is waited for.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vh {

class ClipRenderer {
public:
    using Recipes = std::vector<std::pair<std::string, nlohmann::json>>;
    explicit ClipRenderer(Recipes recipes);
    ~ClipRenderer();
    ClipRenderer(const ClipRenderer&) = delete;
    ClipRenderer& operator=(const ClipRenderer&) = delete;

    // The clip when the worker has rendered it (handed over once; waited for while
    // it is under way); otherwise null, and the worker leaves that clip alone.
    std::shared_ptr<const AudioClip> take(const std::string& name);
    // Waits until the worker has been through every recipe.
    void finish();

private:
    void run();

    Recipes recipes_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const AudioClip>> done_;
    std::set<std::string> claimed_;  // rendered, being rendered, or left to the caller
    std::string rendering_;          // the one under way on the worker, if any
    std::condition_variable rendered_;
    bool finished_ = false;  // the worker has been through every recipe
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace vh
