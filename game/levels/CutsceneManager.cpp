/*
 * Flies the object it sits on towards an actor. StartCutscene picks the entry and places the
 * camera, a coroutine times the flight through the started flag, and Update moves the camera only
 * while that flag is set.
 */
#include "game/levels/CutsceneManager.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/levels/EntryFields.h"

VH_REGISTER_COMPONENT(CutsceneManager) {
    c.method("StartCutscene", &CutsceneManager::StartCutscene);
}

namespace {
constexpr float kEndEarly = 0.5f;  // s the flight stops before the given time
constexpr double kHoldTime = 1;    // s the camera holds before switching off
}  // namespace

void CutsceneManager::describe(vh::Fields& f) {
    f.field("speed", speed);
    EntryFields<Scenes> entries(scene);
    entries.refs(f, "scene.actor", &Scenes::actor);
    entries.refs(f, "scene.initialPoint", &Scenes::initialPoint);
    // Run-time: the flight and the entry in use.
    f.field("started", started);
    f.field("questNo", questNo);
}

CutsceneManager::Scenes& CutsceneManager::entryAt(int index) {
    if (index < 0 || index >= static_cast<int>(scene.size()))
        throw vh::MissingReference("scene[" + std::to_string(index) + "]");
    return scene[static_cast<std::size_t>(index)];
}

void CutsceneManager::StartCutscene(int quest, float time) {
    // The object switches itself off after each flight, so a new one has to switch it on again
    // first.
    gameObject().SetActive(true);
    questNo = quest;
    transform().setPosition(entryAt(quest).initialPoint->transform().position());
    StartCoroutine(startScene(time), "startScene");
}

vh::Routine CutsceneManager::startScene(float time) {
    started = true;
    // With time 4 the flight lasts 3.5 s, the camera then holds its last pose for 1 s, and the
    // object goes off 4.5 s after the start.
    co_await vh::seconds(time - kEndEarly);
    started = false;
    co_await vh::seconds(kHoldTime);
    gameObject().SetActive(false);
}

void CutsceneManager::Update() {
    if (!started) return;
    // Turning before moving makes the step follow this frame's direction to the actor, so the path
    // bends after an actor who walks.
    transform().LookAt(entryAt(questNo).actor->transform().position());
    transform().setPosition(transform().position() +
                            transform().forward() * (speed * vh::Time::deltaTime()));
}
