#pragma once
// Lists an array of small records (a story shot, a flight entry) to Fields as one
// array per member, named "Array.member". Scene files then write
//   "SceneNum.Actors": ["Shot0", "Shot1"], "SceneNum.time": [4, 3.5]
// and the records are as long as the longest of those arrays; a shorter array
// leaves the remaining records' member at its default.
//
// The reference slots find their record by index at each use, so growing the array
// while a file is read never leaves a slot pointing into freed storage.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

template <class Entry>
class EntryFields {
public:
    explicit EntryFields(std::vector<Entry>& entries) : entries_(entries) {}

    void strings(vh::Fields& f, std::string_view name, std::string Entry::*member) {
        values<std::string>(f, name, member);
    }
    void floats(vh::Fields& f, std::string_view name, float Entry::*member) {
        values<float>(f, name, member);
    }
    void refs(vh::Fields& f, std::string_view name, vh::Ref<vh::GameObject> Entry::*member) {
        std::vector<Entry>* entries = &entries_;
        f.refArray(
            name, [entries] { return entries->size(); },
            [entries](std::size_t n) { grow(*entries, n); },
            [entries, member](std::size_t i) { return slot(*entries, i, member); });
    }

private:
    template <class T>
    void values(vh::Fields& f, std::string_view name, T Entry::*member) {
        std::vector<T> column;
        column.reserve(entries_.size());
        for (const Entry& e : entries_) column.push_back(e.*member);
        f.field(name, column);
        grow(entries_, column.size());
        for (std::size_t i = 0; i < column.size(); ++i) entries_[i].*member = column[i];
    }

    static void grow(std::vector<Entry>& entries, std::size_t n) {
        if (entries.size() < n) entries.resize(n);
    }

    static vh::RefSlot slot(std::vector<Entry>& entries, std::size_t i,
                            vh::Ref<vh::GameObject> Entry::*member) {
        vh::RefSlot s;
        s.typeName = "GameObject";
        s.toObject = true;
        s.pick = [](vh::GameObject& g) -> vh::Object* { return &g; };
        s.get = [&entries, i, member]() -> vh::Object* {
            return i < entries.size() ? (entries[i].*member).get() : nullptr;
        };
        s.set = [&entries, i, member](vh::Object* o) {
            if (i >= entries.size()) return false;
            if (!o) {
                (entries[i].*member).reset();
                return true;
            }
            auto* object = dynamic_cast<vh::GameObject*>(o);
            if (!object) return false;
            entries[i].*member = vh::Ref<vh::GameObject>(object);
            return true;
        };
        return s;
    }

    std::vector<Entry>& entries_;
};
