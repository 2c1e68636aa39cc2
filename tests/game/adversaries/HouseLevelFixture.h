#pragma once
// A level scene (the director's test scene) with the house guardian's side added:
// the player body with its movement capsule, hiding sound and cameras, a hiding
// volume with its viewpoint, a noisy vase, the guardian with her kill viewpoint and
// one patrol route per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_data/FieldAccess.h"
#include "game/adversaries/chasing.h"
#include "game/adversaries/enemymanager.h"
#include "game/adversaries/hide.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace adversaries_testing {

using levels_testing::LevelScene;

class HouseLevel : public LevelScene {
protected:
    hide* hiding_ = nullptr;
    enemymanager* setUp = nullptr;
    vh::GameObject *mainCamera = nullptr, *deathCamera = nullptr, *body = nullptr,
                   *cameraRig = nullptr, *bag = nullptr;
    vh::GameObject *hidingPlace = nullptr, *hidingView = nullptr, *vase = nullptr;
    vh::GameObject* killView = nullptr;
    vh::Component* chaser = nullptr;  // chasing
    vh::Animator* guardianAnimator = nullptr;
    std::vector<vh::GameObject*> routes;
    std::vector<vh::GameObject*> vossaMarkers;

    static constexpr float kStep = 0.05f;  // long enough for two physics steps

    HouseLevel() {
        hiding_ = hiding;
        setUp = guardianSetUp;
        player->AddComponent<vh::CharacterController>();
        player->AddComponent<vh::AudioSource>().clip = "hide_loop";
        buildCameras();
        buildHouse();
        buildGuardian();
    }

    void buildCameras() {
        // The scene starts with the buttons and the overlay hidden.
        hideButton->SetActive(false);
        lm->blood->gameObject().SetActive(false);
        showButton->SetActive(false);
        mainCamera = &make("MainCamera");
        mainCamera->transform().setPosition(vh::Vec3(0, 3, -4));
        cameraRig = &make("CameraRig");
        deathCamera = &make("DeathCamera", nullptr, false);
        deathCamera->AddComponent<vh::Rigidbody>().useGravity = false;
        body = &make("Body", player);
        bag = &make("Bag", player);
        hiding_->show_btn = showButton;
        hiding_->maincam = mainCamera;
        hiding_->secondcam = deathCamera;
        hiding_->modal_body = body;
        hiding_->cameraController = cameraRig;
        setUp->player_bag = bag;
    }

    void buildHouse() {
        hidingPlace = &make("UnderBed");
        hidingPlace->tag = "undercollider";
        hidingPlace->transform().setPosition(vh::Vec3(40, 0, 0));
        auto& box = hidingPlace->AddComponent<vh::BoxCollider>();
        box.isTrigger = true;
        box.size = vh::Vec3(2);
        hidingView = &make("View", hidingPlace);
        hidingView->transform().setPosition(vh::Vec3(40, 0.4f, 1));
        hidingView->transform().setRotation(vh::vmath::euler(0, 90, 0));

        vase = &make("Corridor_Vase");
        vase->tag = "soundcollider";
        vase->transform().setPosition(vh::Vec3(60, 0, 0));
        vase->AddComponent<vh::BoxCollider>();
        vase->AddComponent<vh::Rigidbody>().useGravity = false;
    }

    void buildGuardian() {
        guardian->transform().setPosition(vh::Vec3(-40, 0, 0));
        auto& box = guardian->AddComponent<vh::BoxCollider>();
        box.isTrigger = true;
        box.size = vh::Vec3(1.5f);
        guardian->GetComponent<vh::NavMeshAgent>()->setEnabled(false);
        vh::GameObject& model = make("Model", guardian);
        guardianAnimator = &model.AddComponent<vh::Animator>();
        auto controller = std::make_shared<vh::AnimatorController>();
        controller->name = "GuardianTest";
        controller->parameters.push_back(
            {"attack", vh::AnimatorParameterType::Trigger, 0, 0, false});
        controller->parameters.push_back({"walk", vh::AnimatorParameterType::Bool, 0, 0, false});
        controller->layers.push_back({});
        controller->layers[0].states.push_back({});
        controller->layers[0].states[0].name = "Idle";
        guardianAnimator->setController(controller);
        killView = &make("KillView", &model);
        killView->transform().setPosition(vh::Vec3(-40, 1.6f, 1.2f));
        killView->transform().setRotation(vh::vmath::euler(20, 180, 0));
        chaser = guardian->componentByClass("chasing");
        dynamic_cast<chasing&>(*chaser).mainmodal = &model;
        for (int i = 0; i < 10; ++i) {
            routes.push_back(&make("Route" + std::to_string(i + 1), nullptr, false));
            setUp->level_waypoints.emplace_back(routes.back());
        }
        for (int i = 0; i < 2; ++i) {
            vossaMarkers.push_back(&make("VossaStart" + std::to_string(i)));
            vossaMarkers.back()->transform().setPosition(vh::Vec3(float(10 + i), 0, 25));
            setUp->vossa_positions.emplace_back(vossaMarkers.back());
        }
    }

    // Starts level index `index` (2-10 confirm their start panel) with the player standing.
    void play(int index) {
        if (index == 0) {
            vh::Prefs::SetInt("Tutorial", 1);
            startLevel(0);
            gm->startok();
        } else {
            startAndConfirm(index);
        }
        movement->setEnabled(false);  // no floor here: the player stands where the test puts him
        player->transform().setPosition(vh::Vec3(0, 0, 0));
        frame();
    }

    void step() { seconds(kStep); }
    void standAt(const vh::Vec3& p) {
        player->transform().setPosition(p);
        step();
    }
    void enterHidingPlace() { standAt(hidingPlace->transform().position()); }
    void leaveHidingPlace() { standAt(vh::Vec3(0, 0, 0)); }
    // The guardian walks onto the player; returns the game time of the contact.
    float guardianReachesPlayer() {
        guardian->transform().setPosition(player->transform().position());
        for (int i = 0; i < 10; ++i) {
            engine.frame(1 / 60.f);
            if (blood().gameObject().activeSelf() || hiding_->B_hide) break;
        }
        return vh::Time::time();
    }
    vh::Image& blood() { return *lm->blood; }

    // The guardian's attack has been fired on her model's animator.
    bool attackFired() const { return guardianAnimator->isTriggerSet("attack"); }
    // The route the chaser was given.
    vh::Object* chaserRoute() const {
        vh::Object* target = nullptr;
        std::string reason;
        if (!vh::FieldAccess::refTarget(*chaser, "waypoint", -1, target, reason)) return nullptr;
        return target;
    }

    // A bump of the movement capsule into `prop`, as the physics reports it.
    void bump(vh::GameObject& prop) {
        vh::ControllerColliderHit hit;
        hit.controller = player->GetComponent<vh::CharacterController>();
        hit.collider = prop.GetComponent<vh::Collider>();
        hit.gameObject = &prop;
        hiding_->OnControllerColliderHit(hit);
    }
};

}  // namespace adversaries_testing
