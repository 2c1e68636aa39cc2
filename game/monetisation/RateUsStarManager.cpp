/*
 * Turns the index of a clicked half-star into a rating, lights the stars up to it and offers one
 * of two buttons, whose handlers open a store or mail link. Awake blanks the panel and then takes
 * the same OnClicked path as a player's click. The rating itself is kept nowhere: it lives only in
 * the star alphas and in which button is active.
 */
#include "game/monetisation/RateUsStarManager.h"

#include "engine/ads/AdSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/monetisation/LinkSettings.h"

VH_REGISTER_COMPONENT(RateUsStarManager) {
    c.method("OnClicked", &RateUsStarManager::OnClicked);
    c.method("SendEmail", &RateUsStarManager::SendEmail);
    c.method("Rateus", &RateUsStarManager::Rateus);
}

// The mail settings come from the game's link settings unless the scene sets its own.
RateUsStarManager::RateUsStarManager()
    : mailto(LinkSettings::standard().feedbackAddress),
      subject(LinkSettings::standard().feedbackSubject),
      body(LinkSettings::standard().feedbackBody) {}

void RateUsStarManager::describe(vh::Fields& f) {
    f.field("numberOfStarsToAcceptReview", numberOfStarsToAcceptReview);
    f.field("stars", stars);
    f.field("buttonRateUs", buttonRateUs);
    f.field("buttonWriteUs", buttonWriteUs);
    f.field("mailto", mailto);
    f.field("subject", subject);
    f.field("body", body);
}

void RateUsStarManager::Awake() {
    for (std::size_t i = 0; i < stars.size(); ++i) setStarAlpha(i, 0);
    buttonRateUs->SetActive(false);
    buttonWriteUs->SetActive(false);
    // Star 4 gives (4 + 1) x 0.5 = 2.5, so at the default threshold of 3 the panel opens on the
    // mail button. With fewer than five stars the call is rejected and both buttons stay hidden.
    OnClicked(kOpeningStar);
}

void RateUsStarManager::OnClicked(int num) {
    if (num < 0 || num >= static_cast<int>(stars.size())) {
        vh::Log::write("RateUsStarManager: star " + std::to_string(num) + " is not one of the " +
                       std::to_string(stars.size()) + " stars; the rating is unchanged");
        return;
    }
    const auto chosen = static_cast<std::size_t>(num);
    for (std::size_t i = 0; i < stars.size(); ++i) setStarAlpha(i, i <= chosen ? 1.0f : 0.0f);
    const float rating = static_cast<float>(num + 1) * 0.5f;
    // The two tests are opposites, so one button shows at a time. At a threshold of 3, star 5
    // (3.0) already offers the store, as equality counts.
    buttonRateUs->SetActive(rating >= numberOfStarsToAcceptReview);
    buttonWriteUs->SetActive(rating < numberOfStarsToAcceptReview);
}

void RateUsStarManager::SendEmail() { vh::Application::OpenURL(mailLink()); }

void RateUsStarManager::Rateus() { vh::Application::OpenURL(storeLink()); }

std::string RateUsStarManager::mailLink() const {
    return "mailto:" + mailto + "?subject=" + subject + "&body=" + body;
}

std::string RateUsStarManager::storeLink() {
    return "market://details?id=" + vh::AdSettings::standard().applicationId;
}

// Hides a star by alpha alone, leaving its object active and its colour untouched.
void RateUsStarManager::setStarAlpha(std::size_t index, float alpha) {
    vh::GameObject& star = stars[index].require("stars");
    vh::Image* image = star.GetComponent<vh::Image>();
    if (!image) throw vh::MissingReference("stars[" + std::to_string(index) + "] Image");
    image->color.a = alpha;
}
