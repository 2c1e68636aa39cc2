#pragma once
// The star rating panel: a rating in half-star steps; a high enough one offers
// the store page, a lower one a pre-filled feedback mail. Nothing is stored:
// the panel opens at 2.5 stars every time it is created.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RateUsStarManager : public vh::Component {
    VH_COMPONENT(RateUsStarManager)

public:
    static constexpr int kOpeningStar = 4;  // five half-stars lit: 2.5

    float numberOfStarsToAcceptReview = 3;       // lowest rating (0-5) that offers the store
    std::vector<vh::Ref<vh::GameObject>> stars;  // half-star images; entry i is (i + 1) x 0.5
    vh::Ref<vh::GameObject> buttonRateUs;        // opens the store page
    vh::Ref<vh::GameObject> buttonWriteUs;       // opens the feedback mail
    std::string mailto;                          // feedback address
    std::string subject;                         // mail subject
    std::string body;                            // mail body

    RateUsStarManager();

    void describe(vh::Fields& f) override;
    void Awake() override;

    void OnClicked(int num);
    void SendEmail();
    void Rateus();

    std::string mailLink() const;
    static std::string storeLink();

private:
    void setStarAlpha(std::size_t index, float alpha);
};
