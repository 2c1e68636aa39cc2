#include "game/levels/EnterLawn.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

VH_REGISTER_COMPONENT(EnterLawn) {}

namespace {
constexpr double kBlackWait = 1;  // s of game time before the fade
constexpr float kFadeTime = 2;    // s of real time
constexpr double kHideWait = 2;   // s of game time from the fade's start to hiding the screen
}  // namespace

void EnterLawn::describe(vh::Fields& f) {
    f.field("blackScreen", blackScreen);
    f.field("kitchen", kitchen);
    f.field("lawn", lawn);
}

void EnterLawn::Start() {
    if (vh::Image* screen = blackScreen.get()) shownAlpha = screen->color.a;
}

void EnterLawn::OnTriggerEnter(vh::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const bool toLawn = gameObject().name == "EnterLawn";
    if (!toLawn && gameObject().name != "EnterHouse") return;
    // A passage taken again starts from black, not from the faded-out screen.
    StopCoroutine("fadeOut");
    StopCoroutine("fadeAlpha");
    blackScreen->color.a = shownAlpha;
    blackScreen->gameObject().SetActive(true);
    kitchen->SetActive(!toLawn);
    lawn->SetActive(toLawn);
    vh::Transform* arrival = transform().GetChild(0);
    if (!arrival) throw vh::MissingReference("arrival mark (first child) of " + gameObject().name);
    other.gameObject().transform().setPosition(arrival->position());
    StartCoroutine(fadeOut(), "fadeOut");
}

vh::Routine EnterLawn::fadeOut() {
    co_await vh::seconds(kBlackWait);
    StartCoroutine(fadeAlpha(kFadeTime), "fadeAlpha");
    co_await vh::seconds(kHideWait);
    blackScreen->gameObject().SetActive(false);
}

// Runs beside fadeOut, on the real clock, so the fade also plays while the game
// is paused.
vh::Routine EnterLawn::fadeAlpha(float seconds) {
    const float from = blackScreen->color.a;
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await vh::next_frame();
        elapsed += vh::Time::unscaledDeltaTime();
        blackScreen->color.a = from * (1 - std::min(elapsed / seconds, 1.0f));
    }
}
