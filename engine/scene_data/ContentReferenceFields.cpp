/*
 * Holds one constant table that maps a component type and field key to the kind of content the
 * field names. kindOf() searches it for a single field, all() hands out the rows for callers that
 * walk them, and describe() turns a kind into words for messages. No state changes at run time, so
 * the calls need no order.
 */
#include "engine/scene_data/ContentReferenceFields.h"

#include <iterator>

namespace vh {
namespace {

using K = ContentKind;

// Fields holding a name (or a list of names); an empty name means none.
constexpr ContentReferenceField kRows[] = {
    // Copied templates.
    {"AttackTriggerC", "attackTemplate", K::Template},
    {"AttackTriggerC", "attackPointTemplate", K::Template},
    {"AttackTriggerC", "skillTemplates", K::Template},
    {"BulletShotC", "hitEffect", K::Template},
    {"BulletStatusC", "Popup", K::Template},
    {"BulletStatusC", "hitEffect", K::Template},
    {"CatchFireC", "fire", K::Template},
    {"FootprintSystem", "footprint", K::Template},
    {"RespawnMonsterC", "enemy", K::Template},
    {"SpawnPetC", "petTemplate", K::Template},
    {"SpawnPlayerC", "player", K::Template},
    {"SpecialAttackC", "attackTemplates", K::Template},
    {"StatusC", "deathBody", K::Template},
    // Sound clips of sounds.json.
    {"AudioSource", "clip", K::Sound},
    {"AttackTriggerC", "sound.attackComboVoice", K::Sound},
    {"AttackTriggerC", "sound.magicCastVoice", K::Sound},
    {"AttackTriggerC", "sound.hurtVoice", K::Sound},
    {"CLManager", "sound_touch", K::Sound},
    {"DangerMusic", "caughtStinger", K::Sound},
    {"DoorCreak", "clip", K::Sound},
    {"GameManagerMaster", "Click", K::Sound},
    {"GameManagerMaster", "FailAudio", K::Sound},
    {"GameManagerMaster", "ohno", K::Sound},
    {"GuardianVoice", "stepClip", K::Sound},
    {"GuardianVoice", "murmurClips", K::Sound},
    {"GuardianVoice", "spotClip", K::Sound},
    {"LevelManager", "SuccessAudio", K::Sound},
    {"LevelManager", "finaldestsound", K::Sound},
    {"LevelManager", "collisionsound", K::Sound},
    {"LevelManager", "bottlesound", K::Sound},
    {"LevelManager", "woodsound", K::Sound},
    {"LevelManager", "hidesound", K::Sound},
    {"LevelManager", "m_PickUpAudio", K::Sound},
    {"LevelManager", "m_PushAudio", K::Sound},
    {"LevelManager", "m_DoorOpen", K::Sound},
    {"MovementSound", "footSound", K::Sound},
    {"RandomSounds", "clips", K::Sound},
    {"TimeReward", "sound_coins", K::Sound},
    {"WeakAI", "hurtVoice", K::Sound},
    {"gameplay", "sound_touch", K::Sound},
    {"mainmenu", "sound_touch", K::Sound},
    {"mainmenu", "sound_coins", K::Sound},
    // Materials of materials.json.
    {"MeshRenderer", "material", K::Material},
    {"texturechange", "material", K::Material},
    // Animator controllers of animators/.
    {"Animator", "controller", K::Animator},
    // Pictures the renderer makes from their names.
    {"Image", "sprite", K::Picture},
    {"MeshRenderer", "texture", K::Picture},
    {"CLManager", "levelIcons", K::Picture},
    {"CLManager", "lockImage", K::Picture},
    {"DailyRewardManage", "claimedimg", K::Picture},
    {"texturechange", "texture", K::Picture},
    {"texturechange", "maintexture1", K::Picture},
};

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it. Rows come in table order, grouped by kind.
std::span<const ContentReferenceField> ContentReferenceFields::all() { return kRows; }

// Both strings must match exactly, case included, and a dotted key is compared as one whole
// string. For example, ("WeakAI", "hurtVoice") gives Sound, but ("AttackTriggerC", "hurtVoice")
// gives nullopt, because that component's row is keyed "sound.hurtVoice".
std::optional<ContentKind> ContentReferenceFields::kindOf(std::string_view type,
                                                          std::string_view key) {
    // The type has to be part of the test since a key alone does not identify a row: "clip" stands
    // under both AudioSource and DoorCreak.
    for (const ContentReferenceField& r : kRows)
        if (r.type == type && r.key == key) return r.kind;
    return std::nullopt;
}

// Returns string literals, so the pointer stays valid and the caller must not free it.
const char* ContentReferenceFields::describe(ContentKind kind) {
    // There is no default case, which lets a compiler that warns about unhandled enumerators point
    // here when a kind is added.
    switch (kind) {
        case K::Template:
            return "template";
        case K::Sound:
            return "sound clip";
        case K::Material:
            return "material";
        case K::Animator:
            return "animator controller";
        case K::Picture:
            return "picture";
    }
    // Reached only by a value outside the five enumerators; it keeps the result non-null even
    // then.
    return "content";
}

}  // namespace vh
