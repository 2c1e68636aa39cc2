/*
 * Runs the advertising service once a frame. endOfFrame advances its clock, delivers its events
 * and then passes on the foreground notices gathered since the last boundary. delivering_ marks
 * that stretch: nested calls return, and setService keeps the old service alive.
 */
#include "engine/ads/AdSystem.h"

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/core/Guard.h"

namespace vh {

AdSystem::AdSystem(Engine& engine)
    : engine_(engine), service_(std::make_unique<ScriptedAdNetwork>()) {}

AdSystem::~AdSystem() = default;

void AdSystem::setService(std::unique_ptr<AdService> service) {
    if (!service) return;
    if (delivering_) retired_.push_back(std::move(service_));
    service_ = std::move(service);
}

void AdSystem::applicationForeground(bool foreground) { appStates_.push_back(foreground); }

int AdSystem::addAppStateListener(AppStateListener listener) {
    int token = nextToken_++;
    appListeners_.emplace_back(token, std::move(listener));
    return token;
}

void AdSystem::removeAppStateListener(int token) {
    std::erase_if(appListeners_, [token](const auto& e) { return e.first == token; });
}

void AdSystem::endOfFrame() {
    if (delivering_) return;
    retired_.clear();
    delivering_ = true;
    // Stays valid even if a handler calls setService, which parks the old service in retired_; the
    // new one is first advanced at the next boundary.
    AdService* service = service_.get();
    service->advance(engine_.time().unscaledDeltaTime);
    service->deliverEvents();

    // Taken out first, so a notice reported by a listener waits for the next frame.
    std::vector<bool> states = std::move(appStates_);
    appStates_.clear();
    for (bool foreground : states) {
        auto listeners = appListeners_;  // a listener may remove itself
        for (auto& entry : listeners) {
            auto& listener = entry.second;
            if (listener) guarded(nullptr, "app state event", [&] { listener(foreground); });
        }
    }
    delivering_ = false;
}

}  // namespace vh
