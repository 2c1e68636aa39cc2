#pragma once
// The level's music: three looped layers crossfaded by how close Vossa is and
// whether she is after the player. Calm while she is far, the tension layer
// rising as she comes within `tensionRange`, the chase layer while she pursues,
// and calm again once she has lost the player and gone. When one of `lossSigns`
// shows (her catch's blood overlay, the failure windows) the music stops under
// the `caughtStinger`; when one of `winSigns` shows it fades under the
// director's success sound.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class AudioSource;
}
class Guardian;

class DangerMusic : public vh::Component {
    VH_COMPONENT(DangerMusic)

public:
    enum class State { Calm, Tension, Chase, Ended };

    vh::Ref<Guardian> guardian;  // Vossa's chaser
    vh::Ref<vh::GameObject> player;
    vh::Ref<vh::AudioSource> calm, tension, chase;   // looped layers, started together
    std::vector<vh::Ref<vh::GameObject>> lossSigns;  // any shown: the level is lost
    std::vector<vh::Ref<vh::GameObject>> winSigns;   // any shown: the level is won
    float tensionRange = 14;                         // she is near (units)
    float fullTensionRange = 5;                      // the tension layer at its loudest
    float fadeSeconds = 1.5f;                        // a layer's swing from silent to full
    float musicVolume = 0.7f;                        // a layer at full
    std::string caughtStinger;                       // played once on the emitter of this object

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    State state() const { return state_; }
    static const char* stateName(State s);
    // 0..1 of each layer (before musicVolume), as they are now.
    float calmLevel() const { return levels_[0]; }
    float tensionLevel() const { return levels_[1]; }
    float chaseLevel() const { return levels_[2]; }

private:
    State decide();
    void setState(State s);
    static bool anyShown(const std::vector<vh::Ref<vh::GameObject>>& signs);

    State state_ = State::Calm;
    float levels_[3] = {1, 0, 0};
    bool lost_ = false;
};
