/*
 * Turns physics steps spent inside the trigger into progress on a bar. Enter and stay events both
 * reach physicsStepInside, which passes a tagged collider to advanceCatch and lets other colliders
 * shorten the wait. The wait paces the increments, while catchfactor and catching carry progress
 * from step to step.
 */
#include "game/adversaries/CatchRadius.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/common/EnterIntoTrigger.h"

VH_REGISTER_COMPONENT(CatchRadius) {}

void CatchRadius::describe(vh::Fields& f) {
    f.field("radiusFill", radiusFill);
    f.field("CatchBar", CatchBar);
    f.field("MaxWait", MaxWait);
    f.field("Tag", Tag);
    f.field("catchfactor", catchfactor);
    f.field("catching", catching);
    f.field("wait", wait);
    f.field("Trigger", Trigger);  // run-time: the director, found when it first runs
}

void CatchRadius::Start() {
    // The director is the scene's one implementation of the entry points.
    Trigger = gameObject().engine().findObjectOfType<EnterIntoTrigger>();
    if (!(MaxWait > 0))
        vh::Log::write("CatchRadius on " + gameObject().name +
                       ": MaxWait must be above 0, or the catch bar never fills");
}

void CatchRadius::physicsStepInside(vh::Collider& other) {
    const float step = vh::Time::fixedDeltaTime();
    if (other.CompareTag(Tag)) {
        advanceCatch(step);
        return;
    }
    // Anything else inside hurries an ongoing catch along.
    if (wait > 0 && catching) wait -= step;
}

void CatchRadius::advanceCatch(float step) {
    if (wait <= 0) {
        wait = MaxWait;
        CatchBar->SetActive(true);
        radiusFill->setFillAmount(0);
        return;
    }
    // The countdown stops at 1, not 0, and each increment restarts it: undisturbed, a MaxWait of 5
    // gives about 4 s between increments.
    if (wait > 1) {
        wait -= step;
        return;
    }
    if (catchfactor == 0 && !catching) {
        catchfactor = step;
        catching = true;
        wait = MaxWait;
        CatchBar->SetActive(true);
        radiusFill->setFillAmount(radiusFill->fillAmount() + catchfactor);
    } else if (catchfactor >= 0 && catchfactor < 1 && catching) {
        // With a 0.02 s step the increments run 0.02, 0.04, 0.06 and so on; nine add up to 0.9, so
        // the tenth fills the bar.
        catchfactor += step;
        wait = MaxWait;
        radiusFill->setFillAmount(radiusFill->fillAmount() + catchfactor);
    }
    if (radiusFill->fillAmount() >= 1 && catching) {
        // With catching cleared and catchfactor still above 0, neither branch above runs again, so
        // the loss is reported once.
        catching = false;
        Trigger->TriggerFail();
    }
}
