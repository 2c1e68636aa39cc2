#pragma once
// The pointer arrow: once a second it turns towards the nearest object tagged
// "Enemy", and its arrow is hidden while there is none.
// Scenes name it "Pemrik.lookAt", apart from the props' facing helper `lookAt`.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Pemrik {

class lookAt : public vh::Component {
public:
    static constexpr std::string_view kClassName = "Pemrik.lookAt";
    std::string_view className() const override { return kClassName; }

    static constexpr float kSearchInterval = 1;  // s of game time between searches

    vh::Ref<vh::GameObject> arrow;  // the arrow model, shown or hidden
    float nextFire = 0;             // game time of the next search (s)

    void describe(vh::Fields& f) override;
    void Update() override;

    void FindEnemy();
    // The nearest active object carrying `tag`; the first found wins a tie.
    vh::GameObject* FindClosestByTag(const std::string& tag) const;
};

}  // namespace Pemrik
