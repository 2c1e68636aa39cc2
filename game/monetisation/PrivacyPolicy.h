#pragma once
// The privacy consent panel in front of the loading canvas: until the player
// accepts, the game goes no further; once accepted ("PrivacyPolicy" = 1) it is
// never shown again, until a reset empties the store.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PrivacyPolicy : public vh::Component {
    VH_COMPONENT(PrivacyPolicy)

public:
    vh::Ref<vh::GameObject> LoadingCanvas;  // behind the panel, inactive until consent

    void describe(vh::Fields& f) override;
    void Awake() override;

    void AcceptPolicy();
    void Exit();

private:
    void passToLoading();
};
