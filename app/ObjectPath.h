#pragma once
// The PATH of a scenario line, naming one object:
//   Name                   the first object of that name, active or not
//   Root/Child/Grandchild  a slash path from a root object
//   @Class                 the object of the first component of that class
//   @Class.field[N]        the object a reference field (or its element N) names
//   ...#N                  the child at index N (repeatable)
// Objects that survive scene loads count too.
#include <string>
#include <vector>

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace vh::app {

struct ObjectPath {
    std::string text;           // as written
    std::string name;           // Name or Root/Child (when not a class form)
    std::string className;      // @Class
    std::string field;          // @Class.field
    int element = -1;           // [N]
    std::vector<int> children;  // #N...

    // False with `reason` when the text is not a PATH (or names an unknown class/field).
    static bool parse(const std::string& text, ObjectPath& out, std::string& reason);
    // The object, or null with `reason` saying which part found nothing.
    GameObject* resolve(Engine& engine, std::string& reason) const;
};

}  // namespace vh::app
