/*
 * Gives access by name to variables that live elsewhere. Each add overload stores a pair of
 * closures over a reference to the variable, one reading it into a StaticValue and one writing it
 * from a StaticValue, and get and set look the pair up. No value is kept here, so get reads what
 * the variable holds at that moment, and a registered variable must outlive its use through the
 * registry.
 */
#include "engine/core/StaticState.h"

namespace vh {

StaticState& StaticState::instance() {
    static StaticState s;
    return s;
}

void StaticState::add(std::string name, int& v) {
    // Adding a name again replaces the earlier entry.
    entries_[std::move(name)] = {[&v] { return StaticValue(v); },
                                 [&v](const StaticValue& x) {
                                     // The comma expression assigns first and then returns true; a
                                     // type that no branch accepts returns false and leaves the
                                     // variable as it was.
                                     if (auto* i = std::get_if<int>(&x)) return v = *i, true;
                                     // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes
                                     // -2.
                                     if (auto* f = std::get_if<float>(&x))
                                         return v = static_cast<int>(*f), true;
                                     if (auto* b = std::get_if<bool>(&x))
                                         return v = *b ? 1 : 0, true;
                                     return false;
                                 }};
}

void StaticState::add(std::string name, float& v) {
    entries_[std::move(name)] = {[&v] { return StaticValue(v); },
                                 [&v](const StaticValue& x) {
                                     if (auto* f = std::get_if<float>(&x)) return v = *f, true;
                                     // Large integers are rounded to the nearest float: 16777217
                                     // is stored as 16777216. A bool is refused here, though the
                                     // int overload takes one.
                                     if (auto* i = std::get_if<int>(&x))
                                         return v = static_cast<float>(*i), true;
                                     return false;
                                 }};
}

void StaticState::add(std::string name, bool& v) {
    entries_[std::move(name)] = {[&v] { return StaticValue(v); },
                                 [&v](const StaticValue& x) {
                                     if (auto* b = std::get_if<bool>(&x)) return v = *b, true;
                                     // Any nonzero integer counts as true, -3 included; a float is
                                     // refused.
                                     if (auto* i = std::get_if<int>(&x)) return v = *i != 0, true;
                                     return false;
                                 }};
}

void StaticState::add(std::string name, std::string& v) {
    entries_[std::move(name)] = {[&v] { return StaticValue(v); },
                                 [&v](const StaticValue& x) {
                                     if (auto* s = std::get_if<std::string>(&x))
                                         return v = *s, true;
                                     return false;
                                 }};
}

std::optional<StaticValue> StaticState::get(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.get();
}

bool StaticState::set(std::string_view name, const StaticValue& value) {
    auto it = entries_.find(name);
    // False means either an unknown name or a value of a type the variable does not accept.
    return it != entries_.end() && it->second.set(value);
}

std::vector<std::string> StaticState::names() const {
    std::vector<std::string> out;
    for (auto& [n, e] : entries_) out.push_back(n);
    return out;
}

}  // namespace vh
