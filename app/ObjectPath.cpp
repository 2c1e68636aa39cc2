/*
 * Names an object in two steps: parse splits and checks the text without a scene, and resolve
 * later walks the live scene. Class and field names are checked in parse, so a misspelt one is
 * found before anything runs, while a missing object shows only in resolve. An empty className is
 * what tells resolve that the path goes by object name.
 */
#include "app/ObjectPath.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/FieldAccess.h"

namespace vh::app {

namespace {

// Reads one to nine digits from pos and leaves pos just after them. Nine digits give at most
// 999999999, which fits an int; a tenth digit is refused.
bool readIndex(const std::string& s, std::size_t& pos, int& out) {
    std::size_t start = pos;
    long v = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < 9)
        v = v * 10 + (s[pos++] - '0');
    if (pos == start || (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))))
        return false;
    out = static_cast<int>(v);
    return true;
}

bool identifier(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

bool ObjectPath::parse(const std::string& text, ObjectPath& out, std::string& reason) {
    out = {};
    out.text = text;
    // The #N suffixes come last; a name never holds '#' followed by digits only.
    std::string head = text;
    std::vector<int> children;
    while (true) {
        // Suffixes are peeled off from the right and each is put in front of the others, which
        // keeps the written order: "Door#2#0" gives 0, then 2, and ends as {2, 0} with "Door"
        // left. A '#' followed by anything but digits ends the loop and stays in the name.
        auto hash = head.rfind('#');
        if (hash == std::string::npos) break;
        std::size_t pos = hash + 1;
        int n = 0;
        if (!readIndex(head, pos, n) || pos != head.size()) break;
        children.insert(children.begin(), n);
        head.resize(hash);
    }
    out.children = children;
    if (head.empty()) {
        reason = "an empty PATH";
        return false;
    }
    if (head[0] != '@') {
        if (head.front() == '/' || head.back() == '/' || head.find("//") != std::string::npos) {
            reason = "\"" + text + "\" is not a PATH (empty name in a slash path)";
            return false;
        }
        out.name = head;
        return true;
    }
    std::size_t pos = 1;
    while (pos < head.size() && identifier(head[pos])) ++pos;
    out.className = head.substr(1, pos - 1);
    if (out.className.empty()) {
        reason = "\"" + text + "\": expected a class name after '@'";
        return false;
    }
    if (!ComponentRegistry::instance().find(out.className)) {
        reason = "unknown component class \"" + out.className + "\"";
        return false;
    }
    if (pos < head.size() && head[pos] == '.') {
        std::size_t start = ++pos;
        while (pos < head.size() && identifier(head[pos])) ++pos;
        out.field = head.substr(start, pos - start);
        if (out.field.empty()) {
            reason = "\"" + text + "\": expected a field name after '.'";
            return false;
        }
        auto names = FieldAccess::fieldNames(out.className);
        if (std::find(names.begin(), names.end(), out.field) == names.end()) {
            reason = out.className + " has no field \"" + out.field + "\"";
            return false;
        }
        // Without a bracket, element keeps its -1, which stands for the field as a whole.
        if (pos < head.size() && head[pos] == '[') {
            ++pos;
            if (!readIndex(head, pos, out.element) || pos >= head.size() || head[pos] != ']') {
                reason = "\"" + text + "\": expected [N] after the field";
                return false;
            }
            ++pos;
        }
    }
    // Catches whatever the steps above did not consume, such as the "[0]" in "@Door[0]", where an
    // index follows a class with no field.
    if (pos != head.size()) {
        reason = "\"" + text + "\" is not a PATH (unexpected \"" + head.substr(pos) + "\")";
        return false;
    }
    return true;
}

GameObject* ObjectPath::resolve(Engine& engine, std::string& reason) const {
    GameObject* found = nullptr;
    if (!className.empty()) {
        Component* c = engine.findComponentByClass(className, true);
        if (!c) {
            reason = "no " + className + " in the scene";
            return nullptr;
        }
        found = &c->gameObject();
        if (!field.empty()) {
            Object* target = nullptr;
            // refTarget gives its own reason when it fails. A field that can be read but points at
            // nothing comes back as null and gets the message below.
            if (!FieldAccess::refTarget(*c, field, element, target, reason)) return nullptr;
            found = pickObject(target);
            if (!found) {
                reason = className + "." + field +
                         (element >= 0 ? "[" + std::to_string(element) + "]" : "") + " is not set";
                return nullptr;
            }
        }
    } else if (auto slash = name.find('/'); slash == std::string::npos) {
        found = engine.find(name, true);
        if (!found) {
            reason = "no object named \"" + name + "\"";
            return nullptr;
        }
    } else {
        const std::string root = name.substr(0, slash), rest = name.substr(slash + 1);
        // Several roots may share a name, so a root without the wanted child does not end the
        // search; the next one of that name is tried.
        for (GameObject* r : engine.roots()) {
            if (r->name != root) continue;
            if (Transform* t = r->transform().Find(rest)) {
                found = &t->gameObject();
                break;
            }
        }
        if (!found) {
            reason = "no object at \"" + name + "\"";
            return nullptr;
        }
    }
    // Each index goes one level down from the object found so far, so {2, 0} is the first child of
    // the third child.
    for (int index : children) {
        Transform* child = found->transform().GetChild(index);
        if (!child) {
            reason = found->name + " has no child #" + std::to_string(index) + " (it has " +
                     std::to_string(found->transform().childCount()) + ")";
            return nullptr;
        }
        found = &child->gameObject();
    }
    return found;
}

}  // namespace vh::app
