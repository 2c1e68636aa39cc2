#pragma once
// Writes a component's serialized fields as JSON, in the form JsonFieldReader
// reads back. References are written by a namer (a path in a file, or an index
// into the tree being copied).
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace vh {

class Component;

class JsonFieldWriter : public Fields {
public:
    using Namer = std::function<nlohmann::json(Object*)>;  // never called with null
    explicit JsonFieldWriter(Namer namer) : namer_(std::move(namer)) {}

    // {"type": ..., "enabled": ..., fields...}
    static nlohmann::json write(Component& component, const Namer& namer);
    // Only the fields ({name: value}).
    static nlohmann::json fields(Component& component, const Namer& namer);
    // The fields and the run-time state shown beside them: what a reader sees.
    static nlohmann::json readable(Component& component, const Namer& namer);

    const nlohmann::json& result() const { return out_; }

    void field(std::string_view name, int& v) override { put(name, v); }
    void field(std::string_view name, float& v) override { put(name, v); }
    void field(std::string_view name, bool& v) override { put(name, v); }
    void field(std::string_view name, std::string& v) override { put(name, v); }
    void field(std::string_view name, Vec2& v) override;
    void field(std::string_view name, Vec3& v) override;
    void field(std::string_view name, Quat& v) override;
    void field(std::string_view name, std::vector<int>& v) override { put(name, v); }
    void field(std::string_view name, std::vector<float>& v) override { put(name, v); }
    void field(std::string_view name, std::vector<bool>& v) override;
    void field(std::string_view name, std::vector<std::string>& v) override { put(name, v); }
    void field(std::string_view name, std::vector<Vec3>& v) override;
    void field(std::string_view name, std::vector<Binding>& v) override;
    void enumField(std::string_view name, int& v,
                   const std::vector<std::string_view>& names) override;
    void refField(std::string_view name, RefSlot slot) override;
    void refArray(std::string_view name, std::function<std::size_t()> size,
                  std::function<void(std::size_t)> resize,
                  std::function<RefSlot(std::size_t)> at) override;
    void shown(std::string_view name, const ShownValue& value) override;
    void shownRef(std::string_view name, Object* target) override;

private:
    template <class T>
    void put(std::string_view name, const T& v) {
        out_[std::string(name)] = v;
    }
    nlohmann::json ref(Object* target) const {
        return target ? namer_(target) : nlohmann::json(nullptr);
    }

    Namer namer_;
    bool withShown_ = false;  // copies and scene files carry settings only
    nlohmann::json out_ = nlohmann::json::object();
};

}  // namespace vh
