/*
 * Plays the part of an ad network offline, with time moved on by advance. Loads wait in pending_
 * until their delay has run down, then end through finishLoad; a shown full-screen advert becomes
 * the single overlay_, whose countdown decides when it may be closed and when a reward is due.
 * Outcomes go through the base class's queue, so nothing here calls the game directly.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace vh {

LocalAdNetwork::LocalAdNetwork(AdSettings settings) : settings_(std::move(settings)) {}

void LocalAdNetwork::loadStarted(AdRecord& ad) {
    // A banner loaded again while still waiting starts its delay over, instead of having two
    // entries.
    std::erase_if(pending_, [&](const PendingLoad& p) { return p.ad == ad.id; });
    pending_.push_back(PendingLoad{ad.id, settings_.loadDelaySeconds, true});
}

void LocalAdNetwork::advance(double dt) {
    // Zero, negative and NaN steps all count as no time.
    if (!(dt > 0)) dt = 0;
    std::vector<PendingLoad> due;
    std::erase_if(pending_, [&](PendingLoad& p) {
        // The step of the advance right after the load began is not counted. With a delay of 1 s
        // and steps of 0.25 s the load ends at the fifth advance; a delay of 0 ends at the first.
        if (!p.fresh) p.remaining -= dt;
        p.fresh = false;
        if (p.remaining > 1e-9) return false;
        due.push_back(p);
        return true;
    });
    for (const PendingLoad& p : due) {
        const AdRecord* r = find(p.ad);
        if (!r) continue;
        if (r->adUnit.empty())
            finishLoad(p.ad, LoadOutcome::Error, "Invalid ad unit.");
        else if (Random::value() < settings_.fillRate)
            finishLoad(p.ad, LoadOutcome::Ready);
        else
            finishLoad(p.ad, LoadOutcome::NoFill);
    }

    if (!overlay_) return;
    if (overlayFresh_) {
        overlayFresh_ = false;
    } else {
        overlay_->remainingSeconds = std::max(0.0, overlay_->remainingSeconds - dt);
    }
    if (overlay_->remainingSeconds > 1e-9 || overlay_->closable) return;
    overlay_->closable = true;
    if (overlay_->kind == AdKind::Rewarded && !overlay_->rewardGranted) {
        overlay_->rewardGranted = true;
        postReward(overlay_->ad, AdReward{"coins", 1});
    }
}

void LocalAdNetwork::showStarted(AdRecord& ad) {
    if (overlay_) {
        postFailedToShow(ad.id, "Another advert is on screen.");
        return;
    }
    AdOverlay o;
    o.ad = ad.id;
    o.kind = ad.kind;
    const auto& titles = settings_.houseAdverts;
    o.title =
        titles.empty() ? std::string() : titles[Random::range(0, static_cast<int>(titles.size()))];
    switch (ad.kind) {
        case AdKind::Rewarded:
            o.remainingSeconds = settings_.rewardedCountdownSeconds;
            break;
        case AdKind::Interstitial:
            o.remainingSeconds = settings_.interstitialCountdownSeconds;
            break;
        default:
            o.remainingSeconds = 0;
            break;  // app-open: closable at once
    }
    // A rewarded advert with no countdown still waits for the next advance, which posts the reward
    // before the overlay can be closed.
    o.closable = o.remainingSeconds <= 0 && ad.kind != AdKind::Rewarded;
    overlay_ = std::move(o);
    overlayFresh_ = true;
    postOpened(ad.id);
    postEarnings(ad.id);
}

void LocalAdNetwork::bannerAppeared(AdRecord& ad) { postEarnings(ad.id); }

void LocalAdNetwork::postEarnings(AdId ad) {
    postImpression(ad);
    postPaid(ad, AdValue{settings_.currencyCode, settings_.impressionValueMicros});
}

bool LocalAdNetwork::closeOverlay() {
    if (!overlay_ || !overlay_->closable) return false;
    AdId ad = overlay_->ad;
    overlay_.reset();
    postClosed(ad);
    return true;
}

void LocalAdNetwork::adDestroyed(const AdRecord& ad) {
    std::erase_if(pending_, [&](const PendingLoad& p) { return p.ad == ad.id; });
    // The overlay goes without onClosed, as its record is about to be erased.
    if (overlay_ && overlay_->ad == ad.id) overlay_.reset();
}

}  // namespace vh
