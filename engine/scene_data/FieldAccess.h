#pragma once
// One serialized field of a live component, by name: its value in file form,
// setting it from a file-form value, and the target of a reference field. The
// scenario runner's set / expect field and its @Class.field paths use these.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class Component;
class Object;

struct FieldAccess {
    // The serialized field names of a registered class; empty for an unknown class.
    static std::vector<std::string> fieldNames(std::string_view className);
    static std::optional<nlohmann::json> get(Component& component, std::string_view name);
    // References cannot be set this way. False with `reason`.
    static bool set(Component& component, std::string_view name, const nlohmann::json& value,
                    std::string& reason);
    // The target of a reference field, or of element `index` (>= 0) of a reference
    // array; null when it is empty. False with `reason` when there is no such reference.
    static bool refTarget(Component& component, std::string_view name, int index, Object*& target,
                          std::string& reason);
};

}  // namespace vh
