#pragma once
// Turns a reference value of a file into what it names. The scene builder
// answers with the objects it made (or, while checking a file, with stand-in
// components, so types can be checked before anything exists).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vh {

class Component;
class GameObject;
class Object;

struct RefTarget {
    GameObject* object = nullptr;        // null while a file is only being checked
    std::vector<Component*> components;  // the components of the named object
    std::string componentClass;          // set when the value names one component class
    Object* direct = nullptr;            // a live target outside the copied tree
    std::string shownPath;               // as written, for messages
};

class RefResolver {
public:
    virtual ~RefResolver() = default;
    // False with `reason` when the value names nothing usable. Not called for null.
    virtual bool resolve(const nlohmann::json& value, RefTarget& target, std::string& reason) = 0;
};

// For values with no file around them (the scenario runner's `set`).
class NoReferences : public RefResolver {
public:
    bool resolve(const nlohmann::json&, RefTarget&, std::string& reason) override {
        reason = "references cannot be set here";
        return false;
    }
};

}  // namespace vh
