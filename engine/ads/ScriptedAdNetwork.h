#pragma once
// An advertising network driven by the test or scenario that owns it: it decides
// how each load ends and fires each event of the advert on screen. Every call is
// recorded (calls()). Results still arrive at the frame boundary.
//
//   net.setLoadOutcome(ScriptedAdNetwork::Outcome::Ready);  // every load from now on
//   net.setLoadOutcome(AdKind::Rewarded, ScriptedAdNetwork::Outcome::NoFill);
//   net.closeOpenAd();  net.grantReward();  net.failOpenAd("no window");
#include <optional>
#include <vector>

#include "engine/ads/AdNetworkBase.h"

namespace vh {

class ScriptedAdNetwork : public AdNetworkBase {
public:
    // None leaves a load waiting until completePendingLoads decides it.
    enum class Outcome { None, Ready, NoFill, Error };

    ScriptedAdNetwork();

    void setLoadOutcome(Outcome outcome);               // every kind, from now on
    void setLoadOutcome(AdKind kind, Outcome outcome);  // one kind, from now on
    void setLoadErrorMessage(std::string message) { errorMessage_ = std::move(message); }
    // Ends the loads left waiting (of one kind, or all); false when none waited.
    bool completePendingLoads(Outcome outcome);
    bool completePendingLoads(AdKind kind, Outcome outcome);
    int pendingLoads(AdKind kind) const;

    // The next show fails with this message instead of opening.
    void failNextShow(std::string message) { failNextShow_ = std::move(message); }

    // The full-screen advert on screen (opened and not yet closed or failed).
    std::optional<AdId> openAd() const;
    bool closeOpenAd();
    bool grantReward(AdReward reward = {"coins", 1});
    bool failOpenAd(const std::string& message);
    // Any event of any advert, as the network would send it.
    void fireClicked(AdId ad) { postClicked(ad); }
    void fireImpression(AdId ad) { postImpression(ad); }
    void firePaid(AdId ad, AdValue value) { postPaid(ad, std::move(value)); }
    void fireClosed(AdId ad) { postClosed(ad); }
    void fireOpened(AdId ad) { postOpened(ad); }

    void advance(double /*unscaledSeconds*/) override {}

protected:
    void loadStarted(AdRecord& ad) override;
    void showStarted(AdRecord& ad) override;
    void adDestroyed(const AdRecord& ad) override;

private:
    Outcome outcomeFor(AdKind kind) const;
    void resolve(AdId ad, Outcome outcome);

    Outcome outcomes_[4] = {Outcome::None, Outcome::None, Outcome::None, Outcome::None};
    std::string errorMessage_ = "Scripted load error.";
    std::optional<std::string> failNextShow_;
    std::vector<AdId> pending_;
    std::optional<AdId> open_;
};

}  // namespace vh
