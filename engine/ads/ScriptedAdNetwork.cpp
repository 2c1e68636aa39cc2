/*
 * Lets its owner decide how advert loads and shows end, and posts the results through the base
 * class. A load takes the outcome set for its kind or, with None, waits in pending_ until
 * completePendingLoads ends it. A show either uses up the failure set for it or becomes open_,
 * which the close, reward and fail calls then act on.
 */
#include "engine/ads/ScriptedAdNetwork.h"

#include <algorithm>

namespace vh {

ScriptedAdNetwork::ScriptedAdNetwork() { recordCalls_ = true; }

void ScriptedAdNetwork::setLoadOutcome(Outcome outcome) {
    for (Outcome& o : outcomes_) o = outcome;
}

void ScriptedAdNetwork::setLoadOutcome(AdKind kind, Outcome outcome) {
    outcomes_[static_cast<int>(kind)] = outcome;
}

ScriptedAdNetwork::Outcome ScriptedAdNetwork::outcomeFor(AdKind kind) const {
    return outcomes_[static_cast<int>(kind)];
}

void ScriptedAdNetwork::resolve(AdId ad, Outcome outcome) {
    switch (outcome) {
        case Outcome::None:
            return;
        case Outcome::Ready:
            finishLoad(ad, LoadOutcome::Ready);
            return;
        case Outcome::NoFill:
            finishLoad(ad, LoadOutcome::NoFill);
            return;
        case Outcome::Error:
            finishLoad(ad, LoadOutcome::Error, errorMessage_);
            return;
    }
}

void ScriptedAdNetwork::loadStarted(AdRecord& ad) {
    Outcome outcome = outcomeFor(ad.kind);
    if (outcome == Outcome::None) {
        // An id waits once however often its load starts, so one completion resolves it once.
        if (std::find(pending_.begin(), pending_.end(), ad.id) == pending_.end())
            pending_.push_back(ad.id);
        return;
    }
    resolve(ad.id, outcome);
}

bool ScriptedAdNetwork::completePendingLoads(Outcome outcome) {
    if (outcome == Outcome::None || pending_.empty()) return false;
    // The list is taken over before resolving, so a load that joins pending_ meanwhile waits for
    // the next call; clear() gives the moved-from vector a known state.
    std::vector<AdId> due = std::move(pending_);
    pending_.clear();
    for (AdId id : due) resolve(id, outcome);
    return true;
}

bool ScriptedAdNetwork::completePendingLoads(AdKind kind, Outcome outcome) {
    if (outcome == Outcome::None) return false;
    std::vector<AdId> due;
    std::erase_if(pending_, [&](AdId id) {
        const AdRecord* r = find(id);
        // An id whose record is not found stays in the list.
        if (!r || r->kind != kind) return false;
        due.push_back(id);
        return true;
    });
    for (AdId id : due) resolve(id, outcome);
    return !due.empty();
}

int ScriptedAdNetwork::pendingLoads(AdKind kind) const {
    return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [&](AdId id) {
        const AdRecord* r = find(id);
        return r && r->kind == kind;
    }));
}

void ScriptedAdNetwork::showStarted(AdRecord& ad) {
    if (failNextShow_) {
        // The message is used up here, so the following show opens normally.
        std::string message = std::move(*failNextShow_);
        failNextShow_.reset();
        postFailedToShow(ad.id, message);
        return;
    }
    open_ = ad.id;
    postOpened(ad.id);
    postImpression(ad.id);
}

std::optional<AdId> ScriptedAdNetwork::openAd() const {
    // fireClosed posts a close without clearing open_, so the advert's state has to agree as well.
    if (open_ && stateOf(*open_) == AdState::Showing) return open_;
    return std::nullopt;
}

bool ScriptedAdNetwork::closeOpenAd() {
    auto ad = openAd();
    if (!ad) return false;
    note("closeOpenAd #" + std::to_string(ad->value));
    // Cleared at once, so a second close before the posted event arrives returns false.
    open_.reset();
    postClosed(*ad);
    return true;
}

bool ScriptedAdNetwork::grantReward(AdReward reward) {
    auto ad = openAd();
    if (!ad || kindOf(*ad) != AdKind::Rewarded) return false;
    // open_ stays set, so the advert can still be closed, failed or rewarded again.
    postReward(*ad, std::move(reward));
    return true;
}

bool ScriptedAdNetwork::failOpenAd(const std::string& message) {
    auto ad = openAd();
    if (!ad) return false;
    open_.reset();
    postFailedToShow(*ad, message);
    return true;
}

void ScriptedAdNetwork::adDestroyed(const AdRecord& ad) {
    std::erase(pending_, ad.id);
    if (open_ == ad.id) open_.reset();
}

}  // namespace vh
