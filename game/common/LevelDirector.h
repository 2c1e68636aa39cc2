#pragma once
// What the guardian, the hiding player and the player's controllers may ask of
// the level director (LevelManager): its entry points, the HUD, its one-shot
// sounds and the few scene objects it holds for them. They find it by this type,
// so they depend on this header only and never on the director's own.
#include "engine/core/Ref.h"
#include "game/common/EnterIntoTrigger.h"

namespace vh {
class Image;
class Text;
}  // namespace vh

class LevelDirector : public EnterIntoTrigger {
public:
    virtual void hidePlayerUI() = 0;
    virtual void showPlayerUI() = 0;
    virtual void camonoff() = 0;
    virtual void play_final_destsound() = 0;
    virtual void play_collision_sound() = 0;
    virtual void play_bottle_sound() = 0;
    virtual void play_wood_sound() = 0;
    virtual void play_hide_sound() = 0;

    virtual const vh::Ref<vh::Image>& bloodOverlay() const = 0;  // the guardian's catch
    virtual const vh::Ref<vh::GameObject>& groundPlayer() const = 0;
    virtual const vh::Ref<vh::GameObject>& gameManagerObject() const = 0;
    virtual const vh::Ref<vh::Text>& instructionText() const = 0;
    virtual vh::GameObject* getLevelSpecifics() const = 0;  // the current level's group
};
