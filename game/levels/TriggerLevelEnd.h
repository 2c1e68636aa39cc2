#pragma once
// A level-end volume: when the right object enters it, it wins the level, moves
// the level script on through the director's Triggered(), or loses the level.
// It sits under the director's scene object and keeps firing on every entry.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnterIntoTrigger;

class TriggerLevelEnd : public vh::Component {
    VH_COMPONENT(TriggerLevelEnd)

public:
    enum class DetectionBase { TAG = 0, LAYER = 1 };
    enum class CallType { LEVEL_SUCCESS = 0, LEVEL_MANAGER = 1, LEVEL_FAIL = 2 };

    vh::Ref<vh::GameObject> m_groundPlayer;  // its animator is set to idle on success
    int LAYER = 8;                           // layer an entering object needs with LAYER detection
    std::string m_Tag = "Player";            // tag an entering object needs with TAG detection
    DetectionBase detectionBase = DetectionBase::TAG;
    CallType callType = CallType::LEVEL_SUCCESS;
    vh::Ref<vh::GameObject> particles;  // effect switched off when the volume fires (optional)

    void describe(vh::Fields& f) override;
    void Awake() override;
    void OnTriggerEnter(vh::Collider& other) override;

private:
    bool recognises(const vh::GameObject& object) const;
    void particlesOff();
    void winLevel(vh::GameObject& entrant);

    vh::Ref<EnterIntoTrigger> enteredIntoTrigger;  // the director above the volume
};
