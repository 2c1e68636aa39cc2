#pragma once
// Which component fields name other content, and what kind: a template to copy,
// a sound clip, a material, an animator controller or a picture. Object
// references need no entry: the scene reader resolves those itself. A component
// that gains such a field gets a line in the table (ContentReferenceFields.cpp).
#include <optional>
#include <span>
#include <string_view>

namespace vh {

enum class ContentKind { Template, Sound, Material, Animator, Picture };

struct ContentReferenceField {
    std::string_view type;
    std::string_view key;
    ContentKind kind;
};

struct ContentReferenceFields {
    static std::span<const ContentReferenceField> all();
    // The kind named by field `key` of component `type`; nullopt for other fields.
    static std::optional<ContentKind> kindOf(std::string_view type, std::string_view key);
    static const char* describe(ContentKind kind);  // "template", "sound clip", ...
};

}  // namespace vh
