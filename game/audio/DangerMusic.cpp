/*
 * Runs a small state machine that drives a three-layer mixer. Each frame Update takes a state from
 * decide, lets setState log a change and play the stinger, then picks a target level per layer and
 * moves levels_ towards it. A layer's volume is its level times musicVolume. Ended is final, and
 * lost_ tells a loss from a win for both the stinger and the fade.
 */
#include "game/audio/DangerMusic.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/adversaries/Guardian.h"

VH_REGISTER_COMPONENT(DangerMusic) {}

void DangerMusic::describe(vh::Fields& f) {
    f.field("guardian", guardian);
    f.field("player", player);
    f.field("calm", calm);
    f.field("tension", tension);
    f.field("chase", chase);
    f.field("lossSigns", lossSigns);
    f.field("winSigns", winSigns);
    f.field("tensionRange", tensionRange);
    f.field("fullTensionRange", fullTensionRange);
    f.field("fadeSeconds", fadeSeconds);
    f.field("musicVolume", musicVolume);
    f.field("caughtStinger", caughtStinger);
}

const char* DangerMusic::stateName(State s) {
    switch (s) {
        case State::Calm:
            return "calm";
        case State::Tension:
            return "tension";
        case State::Chase:
            return "chase";
        case State::Ended:
            return "ended";
    }
    return "calm";
}

void DangerMusic::Start() {
    // Silent layers are started too, so a later crossfade only has to change volumes. Calm alone
    // is heard at first, as levels_ begins at 1, 0, 0.
    vh::Ref<vh::AudioSource>* layers[] = {&calm, &tension, &chase};
    for (int i = 0; i < 3; ++i) {
        vh::AudioSource& a = layers[i]->require("music layer");
        a.loop = true;
        a.volume = musicVolume * levels_[i];
        if (!a.isPlaying()) a.Play();
    }
}

DangerMusic::State DangerMusic::decide() {
    if (state_ == State::Ended) return State::Ended;
    // Losses are looked at before wins, so if signs of both show in one frame the level counts as
    // lost.
    if (anyShown(lossSigns)) {
        lost_ = true;
        return State::Ended;
    }
    if (anyShown(winSigns)) return State::Ended;
    Guardian* g = guardian.get();
    // Besides choosing calm, this check is what lets the Tension case in Update use guardian and
    // player without testing them again.
    if (!g || !g->gameObject().activeInHierarchy() || !player) return State::Calm;
    if (g->pursuing()) return State::Chase;
    const float d =
        glm::length(g->gameObject().transform().position() - player->transform().position());
    return d < tensionRange ? State::Tension : State::Calm;
}

bool DangerMusic::anyShown(const std::vector<vh::Ref<vh::GameObject>>& signs) {
    for (const auto& s : signs)
        if (s && s->activeInHierarchy()) return true;
    return false;
}

void DangerMusic::setState(State s) {
    if (s == state_) return;
    const bool caught = s == State::Ended && lost_;
    vh::Log::write(std::string("Music: ") + stateName(state_) + " -> " + stateName(s) +
                   (caught ? " (caught)" : ""));
    // The state is stored before the stinger plays, so the early return above keeps later frames
    // from playing it again.
    state_ = s;
    if (caught && !caughtStinger.empty())
        vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
            .require("AudioSource")
            .PlayOneShot(caughtStinger);
}

void DangerMusic::Update() {
    setState(decide());
    float target[3] = {0, 0, 0};
    float fade = std::max(fadeSeconds, 0.05f);
    switch (state_) {
        case State::Calm:
            target[0] = 1;
            break;
        case State::Tension: {
            const float d = glm::length(guardian->gameObject().transform().position() -
                                        player->transform().position());
            // With the default ranges of 14 and 5 the span is 9: at distance 9.5, w is 0.5,
            // tension gets 0.7 and calm 0.3. The floor of 0.01 prevents a division by zero when
            // both ranges are equal.
            const float span = std::max(tensionRange - fullTensionRange, 0.01f);
            const float w = vh::vmath::clamp01((tensionRange - d) / span);
            target[1] = 0.4f + 0.6f * w;
            target[0] = 1 - target[1];
            break;
        }
        case State::Chase:
            target[2] = 1;
            target[1] = 0.35f;
            fade *= 0.4f;  // the chase hits at once
            break;
        case State::Ended:
            // The targets stay zero in this state, so all layers fall silent; a win keeps the
            // ordinary fadeSeconds.
            if (lost_) fade = 0.25f;  // cut under the stinger
            break;
    }
    const float step = vh::Time::unscaledDeltaTime() / fade;
    vh::Ref<vh::AudioSource>* layers[] = {&calm, &tension, &chase};
    for (int i = 0; i < 3; ++i) {
        levels_[i] = vh::vmath::moveTowards(levels_[i], target[i], step);
        layers[i]->require("music layer").volume = musicVolume * levels_[i];
    }
}
