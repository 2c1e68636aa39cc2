/*
 * Keeps the player's hidden, visible and noisy state and plays out being caught. Trigger volumes
 * offer the Hide button, hideunder toggles between hiding and coming out, and bumps into props
 * raise the noise flag after a delay. Other code reads b_visible and b_noise_visible, so their
 * timing decides what a pursuer does. Contact with the guardian while not hidden starts a timed
 * sequence that ends in TriggerFail. LateUpdate moves both cameras according to flags set by these
 * steps.
 */
#include "game/adversaries/hide.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Math.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/adversaries/Guardian.h"
#include "game/adversaries/enemymanager.h"
#include "game/common/LevelDirector.h"

VH_REGISTER_COMPONENT(hide) {
    c.method("hideunder", &hide::hideunder);
    c.method("hidebtn", &hide::hidebtn);
    c.method("finaleffect", &hide::finaleffect);
    c.method("playdangersound", &hide::playdangersound);
    c.method("m_b_visible_false", &hide::m_b_visible_false);
}

namespace {

constexpr float kUnseenAfter = 5;      // s after a Hide press
constexpr float kNoiseDelay = 2;       // s from a bump to the danger sound
constexpr float kVaseQuietTime = 2;    // s between two bottle sounds
constexpr float kAttackDelay = 1.7f;   // s from the catch to the guardian's attack
constexpr float kFailDelay = 1;        // s from the catch to the lost level
constexpr float kDeathCameraRate = 3;  // the death camera's approach, per second
const vh::Vec3 kNudge{0, 0, 1};        // push on a noisy prop, per second of frame time

vh::GameObject& firstChild(const vh::GameObject& object) {
    vh::Transform* child = object.transform().GetChild(0);
    if (!child) throw vh::MissingReference("first child of " + object.name);
    return child->gameObject();
}

// Takes the name by copy so it can be lowercased in place: "BigVase_02" becomes "bigvase_02" and
// matches. The unsigned char parameter matters because tolower is undefined for negative char
// values.
bool nameHasVase(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return name.find("vase") != std::string::npos;
}

vh::AudioSource& emitterOf(const vh::Component& c) {
    return vh::Ref<vh::AudioSource>(c.GetComponent<vh::AudioSource>()).require("AudioSource");
}

}  // namespace

void hide::describe(vh::Fields& f) {
    f.field("hide_btn", hide_btn);
    f.field("show_btn", show_btn);
    f.field("maincam", maincam);
    f.field("secondcam", secondcam);
    f.field("modal_body", modal_body);
    f.field("cameraController", cameraController);
    f.field("second_maincam_pos", second_maincam_pos);
    f.field("campos", campos);
    f.field("B_hide", B_hide);
    f.field("b_visible", b_visible);
    f.field("b_noise_visible", b_noise_visible);
    f.field("b_chhangepos", b_chhangepos);
    f.field("b_chhangeto_backpos", b_chhangeto_backpos);
    // Run-time: found or set by the component itself.
    f.field("lm", lm);
    f.field("em", em);
    f.field("sound", sound);
}

void hide::Start() {
    sound = false;
    vh::Engine& engine = gameObject().engine();
    em = engine.findObjectOfType<enemymanager>();
    lm = engine.findObjectOfType<LevelDirector>();
}

// ---- Hiding places --------------------------------------------------------------------

void hide::OnTriggerEnter(vh::Collider& other) {
    vh::GameObject& object = other.gameObject();
    if (object.CompareTag("undercollider")) {
        ++hidingVolumes_;
        // The volume entered last supplies the viewpoint. Its first child must exist, or this
        // throws before the button appears.
        second_maincam_pos = &firstChild(object);
        hide_btn->SetActive(true);
    } else if (object.CompareTag("Enemy2")) {
        caughtBy(object);
    }
}

void hide::OnTriggerExit(vh::Collider& other) {
    if (!other.gameObject().CompareTag("undercollider")) return;
    // Out of one hiding place and still in another (they may touch): the button stays.
    if (hidingVolumes_ > 0) --hidingVolumes_;
    if (hidingVolumes_ == 0) hide_btn->SetActive(false);
}

void hide::hideunder() {
    if (!B_hide)
        goIntoHiding();
    else
        comeOut();
}

// b_visible is not touched at the press, so a pursuer can still see the player until the delayed
// call clears it. Hiding at 0 s and coming out at 3 s makes the player visible at 3 s and unseen
// again at 5 s.
void hide::goIntoHiding() {
    // The follow rig has to be off before LateUpdate begins the glide, or both would move the main
    // camera.
    cameraController->SetActive(false);
    b_chhangepos = true;
    em->player_bag->SetActive(false);
    modal_body->SetActive(false);
    B_hide = true;
    // Deliberately not withdrawn on coming out: the grace ends 5 s after every press.
    Invoke(
        kUnseenAfter, [this] { m_b_visible_false(); }, "m_b_visible_false");
    hide_btn->SetActive(false);
    show_btn->SetActive(true);
    lm->hidePlayerUI();
    vh::AudioSource& loop = emitterOf(*this);
    loop.loop = true;
    loop.Play();
}

void hide::comeOut() {
    // The bag goes through bagonoff instead of being switched on directly, so it comes back only
    // in levels where the player carries it.
    em->bagonoff();
    b_chhangepos = false;
    B_hide = false;
    cameraController->SetActive(true);
    lm->showPlayerUI();
    hide_btn->SetActive(true);
    show_btn->SetActive(false);
    emitterOf(*this).Stop();
    lm->camonoff();
    modal_body->SetActive(true);
    // This is the one place in these methods where b_visible becomes true.
    b_visible = true;
}

void hide::hidebtn() {
    hide_btn->SetActive(false);
    show_btn->SetActive(false);
}

// Clears noise together with sight, so a bump made before hiding is forgotten and the next one can
// play the danger sound again.
void hide::m_b_visible_false() {
    b_visible = false;
    b_noise_visible = false;
}

// ---- Cameras --------------------------------------------------------------------------

void hide::LateUpdate() {
    const float dt = vh::Time::deltaTime();
    if (b_chhangepos) {
        vh::Transform& camera = maincam->transform();
        const vh::Transform& view = second_maincam_pos->transform();
        // Each frame covers a share of the distance still left, so the glide slows as it nears the
        // view: a 0.02 s frame moves 2 percent. The rotation is taken over at once.
        camera.setPosition(
            vh::vmath::lerp(camera.position(), view.position(), vh::vmath::clamp01(dt)));
        camera.setRotation(view.rotation());
    }
    if (b_chhangeto_backpos) {
        vh::Transform& camera = secondcam->transform();
        const vh::Transform& view = campos->transform();
        // At 0.02 s per frame this is 6 percent of the remaining way. The clamp keeps a frame
        // longer than a third of a second from overshooting the view.
        const float t = vh::vmath::clamp01(kDeathCameraRate * dt);
        camera.setPosition(vh::vmath::lerp(camera.position(), view.position(), t));
        camera.setRotation(vh::vmath::slerp(camera.rotation(), view.rotation(), t));
    }
}

// ---- Noise ----------------------------------------------------------------------------

void hide::OnControllerColliderHit(const vh::ControllerColliderHit& hit) {
    vh::GameObject& prop = hit.gameObject.require("bumped object");
    if (!prop.CompareTag("soundcollider")) return;
    // A prop tagged soundcollider must have a Rigidbody; without one the handler stops before any
    // sound or noise is set off.
    vh::Ref<vh::Rigidbody>(hit.rigidbody())
        .require("Rigidbody of the noisy prop")
        .AddForce(kNudge * vh::Time::deltaTime());
    if (nameHasVase(prop.name) && !sound) {
        StartCoroutine(soundbool(), "soundbool");
        lm->play_bottle_sound();
    }
    // Each qualifying hit schedules its own call, so leaning on a prop can queue many.
    // playdangersound makes the later ones silent.
    Invoke(
        kNoiseDelay, [this] { playdangersound(); }, "playdangersound");
}

vh::Routine hide::soundbool() {
    sound = true;
    co_await vh::seconds(kVaseQuietTime);
    sound = false;
}

void hide::playdangersound() {
    // The sound marks the change from quiet to noisy, so it is skipped while the flag is already
    // up.
    if (!b_noise_visible) lm->play_collision_sound();
    b_noise_visible = true;
}

// ---- Caught ---------------------------------------------------------------------------

void hide::caughtBy(vh::GameObject& guardian) {
    // Touching a hidden player has no effect, even during the seconds in which b_visible is still
    // true.
    if (B_hide) return;
    // The guardian is held through a Ref and her component is looked up when the delay ends,
    // because 1.7 s pass before it is used. The level is failed at 1 s, so the attack falls 0.7 s
    // after that.
    vh::Ref<vh::GameObject> attacker(&guardian);
    Invoke(
        kAttackDelay,
        [attacker] {
            Guardian* chaser = attacker.require("guardian").GetComponent<Guardian>();
            if (!chaser) throw vh::MissingReference("chasing on the guardian");
            vh::guarded(chaser, "attack", [chaser] { chaser->attack(); });
        },
        "attack");
    // The kill viewpoint is the first child of the guardian's first child. It must be set before
    // finaleffect, because LateUpdate reads campos as soon as the death glide is switched on.
    campos = &firstChild(firstChild(guardian));
    finaleffect();
}

void hide::finaleffect() {
    lm->hidePlayerUI();
    StartCoroutine(finaleff(), "finaleff");
}

vh::Routine hide::finaleff() {
    hide_btn->SetActive(false);
    b_chhangeto_backpos = true;
    secondcam->SetActive(true);
    modal_body->SetActive(false);
    lm->play_final_destsound();
    lm->play_final_destsound();
    lm->bloodOverlay()->gameObject().SetActive(true);
    co_await vh::seconds(kFailDelay);
    // From here the death camera is subject to gravity. It needs a Rigidbody: without one the
    // routine stops before the overlay is cleared and TriggerFail is reached.
    vh::Ref<vh::Rigidbody>(secondcam->GetComponent<vh::Rigidbody>())
        .require("secondcam Rigidbody")
        .useGravity = true;
    lm->bloodOverlay()->gameObject().SetActive(false);
    lm->TriggerFail();
}
