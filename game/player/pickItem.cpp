/*
 * Turns the player's entry into one offer, chosen by the volume's flags. The player's
 * PlayerMovementListener is told the details first and the button is shown last, so the offer is
 * in place by the time it can be pressed. A plain trigger skips both and calls the level director
 * found among its parents.
 */
#include "game/player/pickItem.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/common/EnterIntoTrigger.h"
#include "game/common/LevelDirector.h"
#include "game/player/PlayerMovementListener.h"

VH_REGISTER_COMPONENT(pickItem) {}

void pickItem::describe(vh::Fields& f) {
    f.field("item", item);
    f.field("pickup", pickup);
    f.field("push", push);
    f.field("m_Animation", m_Animation);
    f.field("placeItem", placeItem);
    f.field("pickupItem", pickupItem);
    f.field("throwParticles", throwParticles);
    f.field("requirePosition", requirePosition);
    f.field("PlayAnimation", PlayAnimation);
    f.field("Trigger", Trigger);
    // Run-time: the handler of the player that entered, the director above.
    f.field("listener", listener);
    f.field("trigger", trigger);
}

void pickItem::OnTriggerEnter(vh::Collider& other) {
    // Other objects may pass through without effect.
    if (!other.CompareTag("Player")) return;
    vh::GameObject& entering = other.gameObject();
    if (pickupItem) {
        // The entering object itself must carry the listener, since it is used straight away.
        listener = entering.GetComponent<PlayerMovementListener>();
        listener->ItemToPickUp(item.get(), m_Animation);
        // Without this flag a pick-up needs no stand marker; the place, throw and push branches
        // read it every time.
        if (requirePosition) {
            listener->PlayerPosition(standMarker().transform().position());
            listener->PlayerRotation(standMarker().transform().rotation());
        }
        show(pickup, "pickup");
    } else if (placeItem) {
        listener = entering.GetComponent<PlayerMovementListener>();
        listener->PlayerRotation(standMarker().transform().rotation());
        listener->PlaceItem(standMarker().transform().position(), m_Animation);
        show(pickup, "pickup");
    } else if (throwParticles) {
        listener = entering.GetComponent<PlayerMovementListener>();
        // The volume passes its own object along with the aim point, so the listener knows which
        // place is being sprayed.
        listener->ThrowParticles(gameObject(), standMarker().transform().position(), m_Animation);
        show(pickup, "pickup");
    } else if (PlayAnimation) {
        listener = entering.GetComponent<PlayerMovementListener>();
        listener->PlayerPosition(standMarker().transform().position());
        listener->PlayerRotation(standMarker().transform().rotation());
        show(push, "push");
    } else if (Trigger) {
        trigger = GetComponentInParent<LevelDirector>();
        trigger->TriggeredTwo();
    }
}

vh::GameObject& pickItem::standMarker() const {
    // The marker is found by position, not by name: putting another child first would move the
    // stand place.
    vh::Transform* marker = transform().GetChild(0);
    if (!marker) throw vh::MissingReference("the stand marker (first child)");
    return marker->gameObject();
}

void pickItem::show(const std::vector<vh::Ref<vh::Button>>& buttons, const char* what) {
    // Checked before indexing, because [0] on an empty vector is undefined; the error names the
    // list that needs filling. Entries after the first are not used.
    if (buttons.empty()) throw vh::MissingReference(std::string(what) + "[0]");
    buttons[0].require(what).gameObject().SetActive(true);
}
