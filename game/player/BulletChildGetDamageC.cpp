#include "game/player/BulletChildGetDamageC.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/player/BulletStatusC.h"

VH_REGISTER_COMPONENT(BulletChildGetDamageC) {}

void BulletChildGetDamageC::describe(vh::Fields& f) { f.field("master", master); }

void BulletChildGetDamageC::Start() {
    vh::Ref<BulletStatusC> parent = master->GetComponent<BulletStatusC>();
    const BulletStatusC& from = parent.require("BulletStatusC on master");
    vh::Ref<BulletStatusC> own = GetComponent<BulletStatusC>();
    BulletStatusC& to = own.require("BulletStatusC (the part's own)");
    to.totalDamage = from.totalDamage;
    to.shooterTag = from.shooterTag;
    // The part hits on its parent's behalf: the struck enemy's health shows to the same shooter.
    to.shooter = from.shooter;
}
