/*
 * Turns an object's movement and animation into the FigureMotion its figure is posed from. Each
 * LateUpdate measures the ground covered since the last one, eases the speed towards it and
 * advances the walk phase through strideLength. The action comes from look.pose when that is set,
 * and otherwise from the names of playing clips or the current animator state, matched against one
 * word table. The position and motion kept between updates make speed and phase continuous.
 */
#include "engine/render/CharacterLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/ColorField.h"

namespace vh {

VH_REGISTER_COMPONENT(CharacterLook) {}

// The name lists stand in the order of their enums in CharacterLook.h; keep the two in step.
void CharacterLook::describe(Fields& f) {
    f.field("figure", look.figure, {"Child", "Adult", "Vossa", "Dog", "Spider", "Demon"});
    f.field("height", look.height);
    f.field("build", look.build);
    colorField(f, "skin", look.skin);
    colorField(f, "hair", look.hair);
    colorField(f, "top", look.top);
    colorField(f, "bottom", look.bottom);
    colorField(f, "shoes", look.shoes);
    colorField(f, "accent", look.accent);
    f.field("hairStyle", look.hairStyle,
            {"Short", "Ponytail", "Curly", "Cap", "Bun", "Hood", "Bald"});
    f.field("outfit", look.outfit,
            {"Hoodie", "Dungarees", "Striped", "Raincoat", "Suit", "Uniform", "Dress", "Plain"});
    f.field("glasses", look.glasses);
    f.field("lantern", look.lantern);
    f.field("glowingEyes", look.glowingEyes);
    f.field("hunch", look.hunch);
    f.field("pose", look.pose);
}

// Blends from a walking to a running stride between 2.2 and 3.5 m/s: a 1.4 m figure at 2.85 m/s
// gets 1.5 m. The height floor keeps the result above zero, since LateUpdate divides by it.
float strideLength(float speed, float height) {
    const float walk = 1.2f, run = 1.8f;
    const float t = std::clamp((speed - 2.2f) / 1.3f, 0.0f, 1.0f);
    return (walk + (run - walk) * t) * std::max(height, 0.3f) / 1.4f;
}

namespace {

bool contains(std::string_view haystack, std::string_view needle) {
    auto lower = [](char c) {
        // tolower is undefined for negative values, which a plain char can hold.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    if (needle.size() > haystack.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < needle.size() && same; ++j)
            same = lower(haystack[i + j]) == lower(needle[j]);
        if (same) return true;
    }
    return false;
}

// The states and clips of the game's controllers, by what the body does in them.
std::optional<FigureAction> actionNamed(std::string_view name) {
    struct Entry {
        std::string_view word;
        FigureAction action;
    };
    static constexpr Entry table[] = {
        {"attack", FigureAction::Swing},  {"swing", FigureAction::Swing},
        {"behind", FigureAction::Swing},  {"hurt", FigureAction::Hit},
        {"hit", FigureAction::Hit},       {"knock", FigureAction::Push},
        {"push", FigureAction::Push},     {"pick", FigureAction::Pick},
        {"eat", FigureAction::Carry},     {"point", FigureAction::Point},
        {"make", FigureAction::Work},     {"craft", FigureAction::Work},
        {"writ", FigureAction::Work},     {"angry", FigureAction::Angry},
        {"crouch", FigureAction::Crouch}, {"hide", FigureAction::Crouch},
        {"death", FigureAction::Fall},    {"die", FigureAction::Fall},
        {"fall", FigureAction::Fall},     {"carry", FigureAction::Carry},
        {"no", FigureAction::Angry},
    };
    // The first matching row wins, so "HitFall" gives Hit. Words of two letters must be the whole
    // name, or "no" would turn "Normal" into Angry.
    for (const Entry& e : table)
        if (e.word.size() <= 2 ? name.size() == e.word.size() && contains(name, e.word)
                               : contains(name, e.word))
            return e.action;
    return std::nullopt;
}

bool hasBool(const AnimatorController& c, std::string_view name) {
    return std::any_of(c.parameters.begin(), c.parameters.end(), [&](const AnimatorParameter& p) {
        return p.name == name && p.type == AnimatorParameterType::Bool;
    });
}

}  // namespace

// Tries playing clips, then the animator's state name, then its "carry" flag, and falls back to
// Idle. A playing clip whose name matches no word is passed over. Progress stays 0 unless a clip
// or state name matched.
FigureAction CharacterLook::actionFromAnimators(float& progress) {
    progress = 0;
    // A clip player (attacks, the enemies' hurt) speaks over the state machine.
    if (auto* clips = gameObject().GetComponentInParent<Animation>()) {
        for (const std::string& name : clips->clips) {
            if (!clips->IsPlaying(name)) continue;
            if (auto a = actionNamed(name)) {
                if (AnimationState* s = clips->state(name); s && s->length > 0)
                    progress = std::fmod(std::max(s->time, 0.0f) / s->length, 1.0f);
                return *a;
            }
        }
    }
    auto* animator = gameObject().GetComponentInParent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return FigureAction::Idle;
    const AnimatorController* controller = animator->runtimeController();
    if (!controller) return FigureAction::Idle;
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (auto a = actionNamed(info.name)) {
        // A looping state keeps only its fraction (2.3 becomes 0.3); a one-shot stops at 1, so a
        // fallen figure stays down.
        progress = info.loop ? std::fmod(info.normalizedTime, 1.0f)
                             : std::clamp(info.normalizedTime, 0.0f, 1.0f);
        return *a;
    }
    if (hasBool(*controller, "carry") && animator->GetBool("carry")) return FigureAction::Carry;
    return FigureAction::Idle;
}

void CharacterLook::LateUpdate() {
    const float dt = Time::deltaTime();
    const Vec3 here = transform().position();
    float distance = 0;
    // The first update has no earlier position to measure from. Height is left out, so rising or
    // dropping does not move the legs.
    if (moved_) distance = glm::length(Vec2(here.x - lastPosition_.x, here.z - lastPosition_.z));
    // A teleport (a level start, a respawn) is not a stride.
    if (distance > 2) distance = 0;
    lastPosition_ = here;
    moved_ = true;
    if (dt > 0) {
        const float measured = distance / dt;
        // Closes a share of the gap each frame, 0.2 of it at 20 ms; the cap stops overshoot on
        // frames longer than 0.1 s.
        motion_.speed += (measured - motion_.speed) * std::min(1.0f, dt * 10);
    }
    motion_.phase =
        std::fmod(motion_.phase + 6.2831853f * distance / strideLength(motion_.speed, look.height),
                  6.2831853f);
    motion_.time += dt;
    if (look.pose.empty()) {
        motion_.action = actionFromAnimators(motion_.progress);
    } else {
        // "Fallen" matches "fall"; an unknown pose stands idle. Progress climbs by 2 a second and
        // holds at 1.
        motion_.action = actionNamed(look.pose).value_or(FigureAction::Idle);
        motion_.progress = std::min(1.0f, motion_.progress + dt * 2);
    }
}

}  // namespace vh
