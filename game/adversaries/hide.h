#pragma once
// The player's side of the contest with the house guardian, on the player body:
// hiding places and the Hide / Come-out buttons, the camera that glides into the
// hiding place, the visibility and noise flags the guardian reads every frame,
// the noise of bumping into furniture, and the death sequence when the guardian
// reaches a player who is not hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LevelDirector;
class enemymanager;

class hide : public vh::Component {
    VH_COMPONENT(hide)

public:
    vh::Ref<vh::GameObject> hide_btn;            // shown only while standing in a hiding volume
    vh::Ref<vh::GameObject> show_btn;            // the Come-out button, shown while hidden
    vh::Ref<vh::GameObject> maincam;             // the main camera
    vh::Ref<vh::GameObject> secondcam;           // the death camera, with a physics body
    vh::Ref<vh::GameObject> modal_body;          // the visible body model
    vh::Ref<vh::GameObject> cameraController;    // the follow rig that drives the main camera
    vh::Ref<vh::GameObject> second_maincam_pos;  // viewpoint inside the last hiding place
    vh::Ref<vh::GameObject> campos;              // kill viewpoint of the guardian that caught us
    vh::Ref<LevelDirector> lm;
    vh::Ref<enemymanager> em;
    bool B_hide = false;               // hidden
    bool b_visible = false;            // the guardian can see the player
    bool b_noise_visible = false;      // the player has made noise
    bool b_chhangepos = false;         // the main camera glides into the hiding place
    bool b_chhangeto_backpos = false;  // the death camera glides to the kill viewpoint
    bool sound = false;                // a vase sound played less than 2 s ago

    void describe(vh::Fields& f) override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(vh::Collider& other) override;
    void OnTriggerExit(vh::Collider& other) override;
    void OnControllerColliderHit(const vh::ControllerColliderHit& hit) override;

    void hideunder();  // the Hide and the Come-out button
    void hidebtn();
    void finaleffect();
    void playdangersound();
    void m_b_visible_false();

private:
    void goIntoHiding();
    void comeOut();
    void caughtBy(vh::GameObject& guardian);
    vh::Routine soundbool();

    int hidingVolumes_ = 0;  // hiding volumes the body overlaps now
    vh::Routine finaleff();
};
