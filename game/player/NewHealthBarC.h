#pragma once
// The player's health and stamina bars as canvas images, and the one way the
// player heals by eating or by walking into a potion (once: the potion is used
// up, and left alone at full health). A full health bar means
// 200 health and a full stamina bar 100 stamina, whatever the maxima are.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Image;
}

class NewHealthBarC : public vh::Component {
    VH_COMPONENT(NewHealthBarC)

public:
    vh::Ref<vh::Image> health;   // fill shows health / 200
    vh::Ref<vh::Image> stamina;  // fill shows stamina / 100
    // Carries the status and the player actions; empty: this object.
    vh::Ref<vh::GameObject> player;
    double healthChange = 0;  // the last health fill value

    void describe(vh::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(vh::Collider& other) override;
    void OnCollisionEnter(const vh::Collision& collision) override;

    // Health += amount, never past the maximum.
    void increaseHealth(int amount);

private:
    void touched(vh::GameObject& other);
};
