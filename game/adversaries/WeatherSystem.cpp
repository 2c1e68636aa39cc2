/*
 * Snow runs in a cycle: startCounter hides the effect and starts snowfall, which waits, shows the
 * snow, waits again and calls startCounter. With the default delay that is 20 s off and 25 s on.
 */
#include "game/adversaries/WeatherSystem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "game/adversaries/dogsactive.h"

VH_REGISTER_COMPONENT(WeatherSystem) { c.method("startCounter", &WeatherSystem::startCounter); }

void WeatherSystem::describe(vh::Fields& f) {
    f.field("snow", snow);
    f.field("delay", delay);
    f.field("player", player);
}

void WeatherSystem::Start() {
    dogsactive* selector = GetComponent<dogsactive>();
    if (!selector) throw vh::MissingReference("dogsactive beside WeatherSystem");
    // Taken once, so a later change of active animal is not followed here.
    player = selector->getActivePlayer();
    startCounter();
}

void WeatherSystem::startCounter() {
    snow.require("snow").SetActive(false);
    StartCoroutine(snowfall(), "snowfall");
}

vh::Routine WeatherSystem::snowfall() {
    co_await vh::seconds(delay);
    vh::GameObject* animal = player.get();
    // Leaving here also ends the cycle, until startCounter is called again.
    if (!animal) co_return;  // no animal in play: the snow stays off
    vh::GameObject& effect = snow.require("snow");
    // Placed before it is switched on, and not moved again while it falls.
    effect.transform().setPosition(animal->transform().position());
    effect.SetActive(true);
    co_await vh::seconds(delay + kExtraSnowTime);
    startCounter();
}
