#pragma once
// A door of the house built in code: the door object with its animator (the
// game's "Door" controller) and solid box, a volume parent with the two faces
// (the inside face first, as the inner doors expect), and a walker with a movement
// capsule that steps into and out of the volumes. The outside face is a box
// trigger; the inside face a sphere, so that its first box collider upwards is
// the door's solid one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"

namespace story_testing {

struct DoorScene : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject* door = nullptr;
    vh::Animator* animator = nullptr;
    vh::BoxCollider* solid = nullptr;
    vh::GameObject* volumes = nullptr;
    vh::GameObject* inside = nullptr;
    vh::GameObject* outside = nullptr;
    vh::BoxCollider* outsideBox = nullptr;

    static constexpr float kInsideZ = 2;    // room side
    static constexpr float kOutsideZ = -2;  // corridor side
    static constexpr float kAwayX = 12;

    DoorScene() { vh::Log::setEcho(false); }
    ~DoorScene() override {
        if (::testing::Test::HasFailure())
            for (const std::string& l : log.lines()) std::printf("  log: %s\n", l.c_str());
    }

    vh::GameObject& make(const std::string& name, vh::GameObject* parent = nullptr,
                         bool active = true) {
        vh::GameObject& g = engine.createObject(name, parent ? &parent->transform() : nullptr);
        g.SetActive(active);
        return g;
    }

    // The door at the origin; its volumes under a parent of the given name.
    void buildDoor(const std::string& parentName = "Volumes") {
        door = &make("Door");
        animator = &door->AddComponent<vh::Animator>();
        animator->controller = "Door";
        solid = &door->AddComponent<vh::BoxCollider>();
        solid->size = vh::Vec3(2, 3, 0.2f);
        volumes = &make(parentName, door);
        inside = &make("Inside", volumes);
        inside->transform().setPosition(vh::Vec3(0, 0, kInsideZ));
        auto& sphere = inside->AddComponent<vh::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 1;
        outside = &make("Outside", volumes);
        outside->transform().setPosition(vh::Vec3(0, 0, kOutsideZ));
        outsideBox = &outside->AddComponent<vh::BoxCollider>();
        outsideBox->isTrigger = true;
        outsideBox->size = vh::Vec3(2, 3, 2);
    }

    vh::GameObject& walker(const std::string& tag, const std::string& name = "Walker") {
        vh::GameObject& w = make(name);
        w.tag = tag;
        w.transform().setPosition(vh::Vec3(kAwayX, 0, 0));
        w.AddComponent<vh::CharacterController>();
        return w;
    }

    void stepTo(vh::GameObject& w, vh::Vec3 p) {
        w.transform().setPosition(p);
        seconds(0.05);
    }
    void stepInside(vh::GameObject& w) { stepTo(w, vh::Vec3(0, 0, kInsideZ)); }
    void stepOutside(vh::GameObject& w) { stepTo(w, vh::Vec3(0, 0, kOutsideZ)); }
    void stepAway(vh::GameObject& w) { stepTo(w, vh::Vec3(kAwayX, 0, 0)); }

    void frame() { engine.frame(1 / 60.f); }
    void seconds(double s) { engine.runSeconds(s); }

    bool logged(const std::string& line) const { return log.contains(line); }
};

}  // namespace story_testing
