#pragma once
// The engine's advertising system: holds the running AdService and, at the end of
// every frame, moves its clock on (unscaled time) and delivers its queued events,
// so advert events reach the game on the main thread at a frame boundary.
//
//   engine.system<AdSystem>().setService(std::make_unique<LocalAdNetwork>());
//
// Until a service is set it runs a ScriptedAdNetwork whose loads never end (the
// desktop client installs the LocalAdNetwork). It also carries the platform's
// "app came back to the foreground" notice to its listeners.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"

namespace vh {

class AdSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Ads;
    explicit AdSystem(Engine& engine);
    ~AdSystem() override;

    AdService& service() { return *service_; }
    // The service as a concrete network, or null when it is another one.
    template <class S>
    S* serviceAs() {
        return dynamic_cast<S*>(service_.get());
    }
    // Adverts of the old service are gone with it; a null service is ignored.
    void setService(std::unique_ptr<AdService> service);

    // The platform reports leaving (false) or entering (true) the foreground; the
    // listeners hear it at the frame boundary.
    void applicationForeground(bool foreground);
    using AppStateListener = std::function<void(bool foreground)>;
    int addAppStateListener(AppStateListener listener);
    void removeAppStateListener(int token);

    void endOfFrame() override;

private:
    Engine& engine_;
    std::unique_ptr<AdService> service_;
    // A service replaced while it was delivering lives until the next boundary.
    std::vector<std::unique_ptr<AdService>> retired_;
    std::vector<std::pair<int, AppStateListener>> appListeners_;
    std::vector<bool> appStates_;  // notices waiting for the boundary
    int nextToken_ = 1;
    bool delivering_ = false;
};

}  // namespace vh
