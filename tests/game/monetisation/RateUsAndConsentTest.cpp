/*
 * Exercises two panels that end in an action outside the game: the star rating, which leads to a
 * store page or a mail, and the privacy consent, which leads to the loading canvas or to quitting.
 * Both fixtures build their panel inactive, assign its references and then activate it, and the
 * panel settles its first state during that activation, so no frame is run. The tests then call
 * the button handlers directly and read the result from the active flags, the star colours, the
 * opened addresses and the stored consent. A stored consent has to be written before its panel is
 * created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/LinkSettings.h"
#include "game/monetisation/PrivacyPolicy.h"
#include "game/monetisation/RateUsStarManager.h"

namespace {

using vh::Prefs;

// A star panel of ten half-stars, built inactive so its settings are in place
// when it is created (as a scene file would set them).
class RateUsStarManagerTest : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    RateUsStarManager* panel = nullptr;
    std::vector<vh::Image*> stars;
    vh::GameObject* rateButton = nullptr;
    vh::GameObject* writeButton = nullptr;

    RateUsStarManagerTest() { vh::Log::setEcho(false); }

    // The threshold is in whole stars while the panel holds ten half-stars, so index i stands for
    // (i + 1) / 2 stars.
    void createPanel(float threshold = 3) {
        vh::GameObject& root = engine.createObject("RateUsPanel");
        root.SetActive(false);
        panel = &root.AddComponent<RateUsStarManager>();
        panel->numberOfStarsToAcceptReview = threshold;
        for (int i = 0; i < 10; ++i) {
            vh::GameObject& star =
                engine.createObject("Star" + std::to_string(i), &root.transform());
            vh::Image& image = star.AddComponent<vh::Image>();
            // An alpha of 0.5 is neither lit (1) nor dim (0), so a star that the panel never
            // touched shows up in the tests.
            image.color = vh::Color{1, 0.8f, 0.1f, 0.5f};
            stars.push_back(&image);
            panel->stars.push_back(&star);
        }
        rateButton = &engine.createObject("RateButton", &root.transform());
        writeButton = &engine.createObject("WriteButton", &root.transform());
        panel->buttonRateUs = rateButton;
        panel->buttonWriteUs = writeButton;
        root.SetActive(true);
    }
    // Counts stars with an alpha of exactly 1; a half-transparent star is not lit.
    int litStars() const {
        int lit = 0;
        for (const vh::Image* s : stars) lit += s->color.a == 1 ? 1 : 0;
        return lit;
    }
};

TEST_F(RateUsStarManagerTest, OpensAtTwoAndAHalfStarsOfferingTheMail) {
    createPanel();
    // Five lit halves are 2.5 stars, below the default threshold of 3, so the panel opens with the
    // mail button.
    EXPECT_EQ(litStars(), 5);
    for (std::size_t i = 5; i < stars.size(); ++i) EXPECT_EQ(stars[i]->color.a, 0) << "star " << i;
    EXPECT_FLOAT_EQ(stars[0]->color.g, 0.8f);  // only the alpha changes
    EXPECT_TRUE(writeButton->activeSelf());
    EXPECT_FALSE(rateButton->activeSelf());
}

// A threshold in stars, the clicked half-star's index and whether the store button must replace
// the mail button.
struct StarCase {
    float threshold;
    int index;
    bool offersStore;
};

class StarThresholds : public RateUsStarManagerTest,
                       public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarThresholds, OfferTheStoreExactlyFromTheThreshold) {
    const StarCase& c = GetParam();
    createPanel(c.threshold);
    panel->OnClicked(c.index);
    EXPECT_EQ(rateButton->activeSelf(), c.offersStore);
    EXPECT_EQ(writeButton->activeSelf(), !c.offersStore);
    // Clicking index i lights the stars 0 to i, hence i + 1 of them.
    EXPECT_EQ(litStars(), c.index + 1);
}

// The rows sit on both sides of the limit. For threshold 3, index 4 is 2.5 stars and offers the
// mail, while index 5 is exactly 3 and offers the store. For threshold 5, index 8 is 4.5 stars and
// just falls short. Threshold 0 offers the store from the first half-star.
INSTANTIATE_TEST_SUITE_P(Table, StarThresholds,
                         ::testing::Values(StarCase{3, 4, false}, StarCase{3, 5, true},
                                           StarCase{3, 9, true}, StarCase{0, 0, true},
                                           StarCase{0, 9, true}, StarCase{5, 8, false},
                                           StarCase{5, 9, true}),
                         [](const auto& info) {
                             // The threshold is cut to an integer because test names may hold just
                             // letters, digits and underscores.
                             return "Threshold" +
                                    std::to_string(static_cast<int>(info.param.threshold)) +
                                    "Index" + std::to_string(info.param.index);
                         });

TEST_F(RateUsStarManagerTest, ALowerChoiceDimsTheStarsAboveIt) {
    createPanel();
    panel->OnClicked(9);
    ASSERT_EQ(litStars(), 10);
    // Going from ten lit halves to two means the click also has to clear the stars above it. One
    // star is below the threshold, so the mail button comes back.
    panel->OnClicked(1);
    EXPECT_EQ(litStars(), 2);
    EXPECT_EQ(stars[2]->color.a, 0);
    EXPECT_TRUE(writeButton->activeSelf());
}

TEST_F(RateUsStarManagerTest, AStarOutsideThePanelIsRefusedWithALogLine) {
    createPanel();
    // Valid indices are 0 to 9, so these two lie just outside either end. Both must leave the
    // opening five lit halves as they were.
    panel->OnClicked(10);
    panel->OnClicked(-1);
    EXPECT_EQ(litStars(), 5);
    EXPECT_TRUE(log.contains(
        "RateUsStarManager: star 10 is not one of the 10 stars; the rating is unchanged"));
}

TEST_F(RateUsStarManagerTest, MailLinkJoinsTheThreeSettingsAsTheyAre) {
    createPanel();
    // Assigned after the panel has started, so the link shows that SendEmail reads the fields when
    // it is called.
    panel->mailto = "help@example.org";
    panel->subject = "Vossa & me";
    panel->body = "Hi there";
    panel->SendEmail();
    ASSERT_EQ(engine.app().openedURLs().size(), 1u);
    EXPECT_EQ(engine.app().openedURLs()[0],
              "mailto:help@example.org?subject=Vossa & me&body=Hi there");
}

TEST_F(RateUsStarManagerTest, SettingsComeFromTheLinkAndAdvertisingFiles) {
    createPanel();
    // Nothing was assigned in createPanel, so these values come from the panel filling its own
    // fields from the standard settings.
    EXPECT_EQ(panel->mailto, LinkSettings::standard().feedbackAddress);
    EXPECT_EQ(panel->subject, LinkSettings::standard().feedbackSubject);
    EXPECT_EQ(panel->body, LinkSettings::standard().feedbackBody);
    panel->Rateus();
    ASSERT_EQ(engine.app().openedURLs().size(), 1u);
    EXPECT_EQ(engine.app().openedURLs()[0],
              "market://details?id=" + vh::AdSettings::standard().applicationId);
    // With an empty identifier the comparison above would still pass, so this makes sure that the
    // link names an application.
    EXPECT_FALSE(vh::AdSettings::standard().applicationId.empty());
}

class PrivacyPolicyTest : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::GameObject* loading = nullptr;
    vh::GameObject* consent = nullptr;

    // Set the consent key before calling this, because activating the panel reads it. The loading
    // canvas starts inactive, so finding it active later means that the panel opened it.
    void createPanel() {
        loading = &engine.createObject("LoadingCanvas");
        loading->SetActive(false);
        consent = &engine.createObject("PrivacyPanel");
        consent->SetActive(false);
        consent->AddComponent<PrivacyPolicy>().LoadingCanvas = loading;
        consent->SetActive(true);
    }
};

TEST_F(PrivacyPolicyTest, AcceptedConsentSkipsThePanelAtOnce) {
    Prefs::SetInt(keys::PrivacyPolicy, 1);
    createPanel();
    EXPECT_FALSE(consent->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
}

class ConsentValues : public PrivacyPolicyTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConsentValues, AnyOtherValueLeavesThePanelUp) {
    // A parameter of -1 stands for no stored key at all, as on a first launch.
    if (GetParam() >= 0) Prefs::SetInt(keys::PrivacyPolicy, GetParam());
    createPanel();
    EXPECT_TRUE(consent->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
}

// The value 2 shows that the panel compares with exactly 1 and does not accept just any nonzero
// number.
INSTANTIATE_TEST_SUITE_P(Table, ConsentValues, ::testing::Values(-1, 0, 2));

TEST_F(PrivacyPolicyTest, AcceptStoresTheAnswerAndOpensTheLoadingCanvas) {
    createPanel();
    // The handler stores 1, closes the panel and opens the canvas within the call. That stored 1
    // is what makes the next start skip the panel.
    consent->GetComponent<PrivacyPolicy>()->AcceptPolicy();
    EXPECT_EQ(Prefs::GetInt(keys::PrivacyPolicy), 1);
    EXPECT_FALSE(consent->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
}

TEST_F(PrivacyPolicyTest, DeclineQuits) {
    createPanel();
    consent->GetComponent<PrivacyPolicy>()->Exit();
    EXPECT_TRUE(engine.app().quitRequested());
    // Declining stores nothing, so the key stays absent and the next start asks again.
    EXPECT_FALSE(Prefs::HasKey(keys::PrivacyPolicy));
}

}  // namespace
