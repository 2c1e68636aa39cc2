/*
 * Creates the objects, UI components and animator controllers a mainmenu component works on,
 * assigns them to its fields and keeps references for tests to inspect. A scene builder calls
 * build on each load, which makes new objects and re-aims every reference, so plain pointers kept
 * from an earlier load must not be used. Several starting states differ on purpose from what the
 * menu sets on arrival, so that tests can see the change.
 */
#pragma once
// The main menu built in code with every reference its menu needs, for tests.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/mainmenu.h"

namespace menus::testing {

struct MainMenuScene {
    vh::Ref<mainmenu> menu;
    vh::Ref<vh::GameObject> exitscreen, play, reset, exit, look1, look2, light, hint;
    vh::Ref<vh::Text> score;

    // Controllers with the toggle's bool parameters ("t1", "t2").
    static void addLookControllers(vh::Engine& engine) {
        // Each name serves twice: "t1" gives the controller "Look_t1" and its bool parameter "t1".
        // The animators in build look controllers up by the first, and tests read the second
        // through GetBool.
        for (const char* name : {"t1", "t2"}) {
            vh::AnimatorController c;
            c.name = std::string("Look_") + name;
            c.parameters.push_back({name, vh::AnimatorParameterType::Bool});
            vh::AnimatorLayer layer;
            layer.states.push_back({"Idle", 1, true});
            c.layers.push_back(layer);
            engine.system<vh::AnimatorControllerLibrary>().add(c);
        }
    }

    void build(vh::Engine& engine) {
        // Registered first so that the controllers exist before any animator names them.
        addLookControllers(engine);
        vh::GameObject& root = engine.createObject("MainMenuCanvas");
        root.AddComponent<vh::Canvas>();
        auto child = [&](const char* name) -> vh::GameObject& {
            return engine.createObject(name, &root.transform());
        };
        exitscreen = &child("ExitPanel");
        // Play, Reset and Exit are not switched off here, unlike the hint, so tests can see the
        // menu hide them on arrival.
        play = &child("Play");
        reset = &child("Reset");
        exit = &child("Exit");
        hint = &child("OnBoard");
        // Starts hidden, so a visible hint is the menu's own doing.
        hint->SetActive(false);
        look1 = &child("Mode");
        look2 = &child("Mode2");
        // The first half of the toggle gets the "t1" controller and the second "t2"; swapping them
        // would leave each animator without the parameter set on it.
        for (auto [object, controller] :
             {std::pair{look1, "Look_t1"}, std::pair{look2, "Look_t2"}}) {
            object->AddComponent<vh::Image>();
            object->AddComponent<vh::Animator>().controller = controller;
        }
        light = &engine.createObject("Directional Light");
        light->AddComponent<vh::Light>();
        // Off to match the standard look; switching to the alternate look turns it on.
        light->SetActive(false);
        score = &child("Coins").AddComponent<vh::Text>();

        // Any value other than 1 would do: the menu is expected to raise the volume to 1 on
        // arrival.
        root.AddComponent<vh::AudioSource>().volume = 0.3f;
        // Added after the audio source on the same object, so the source is there whenever the
        // menu looks for it.
        mainmenu& m = root.AddComponent<mainmenu>();
        m.exitscreen = exitscreen;
        m.sound_touch = "click";
        m.sound_coins = "coins";
        m.Playbutton = play;
        m.Resetbutton = reset;
        m.Exitbutton = exit;
        m.Mode = look1;
        m.Mode2 = look2;
        m.DLight = light;
        m.score = score;
        m.onBoard = hint;
        menu = &m;
    }
};

}  // namespace menus::testing
