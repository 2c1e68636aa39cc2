#pragma once
// Reads a component's serialized fields from a JSON object ({"delay": 2, ...}).
// Only the keys present are written; the others keep their constructor defaults.
// A key no field answers to, a value of the wrong type or range, or a reference
// that names nothing is an error with its JSON path.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/scene_data/LoadError.h"
#include "engine/scene_data/RefResolver.h"

namespace vh {

class Component;

class JsonFieldReader : public Fields {
public:
    JsonFieldReader(const nlohmann::json& fields, std::string path, RefResolver& refs)
        : fields_(fields), path_(std::move(path)), refs_(refs) {}

    // Runs describe() over the component; false with `error` (path and reason).
    static bool read(Component& component, const nlohmann::json& fields, const std::string& path,
                     RefResolver& refs, LoadError& error);

    bool ok() const { return error_.empty(); }
    const LoadError& error() const { return error_; }

    void field(std::string_view name, int& v) override;
    void field(std::string_view name, float& v) override;
    void field(std::string_view name, bool& v) override;
    void field(std::string_view name, std::string& v) override;
    void field(std::string_view name, Vec2& v) override;
    void field(std::string_view name, Vec3& v) override;
    void field(std::string_view name, Quat& v) override;
    void field(std::string_view name, std::vector<int>& v) override;
    void field(std::string_view name, std::vector<float>& v) override;
    void field(std::string_view name, std::vector<bool>& v) override;
    void field(std::string_view name, std::vector<std::string>& v) override;
    void field(std::string_view name, std::vector<Vec3>& v) override;
    void field(std::string_view name, std::vector<Binding>& v) override;
    void enumField(std::string_view name, int& v,
                   const std::vector<std::string_view>& names) override;
    void refField(std::string_view name, RefSlot slot) override;
    void refArray(std::string_view name, std::function<std::size_t()> size,
                  std::function<void(std::size_t)> resize,
                  std::function<RefSlot(std::size_t)> at) override;
    void shown(std::string_view name, const ShownValue&) override { refuseRunTimeState(name); }
    void shownRef(std::string_view name, Object*) override { refuseRunTimeState(name); }

private:
    void refuseRunTimeState(std::string_view name);
    // The value of `name` when present and no error happened yet.
    const nlohmann::json* take(std::string_view name);
    void fail(const std::string& path, std::string reason);
    template <class T, class ReadOne>
    void readArray(std::string_view name, std::vector<T>& v, ReadOne readOne);
    // `path` names the value in a message; it is made only when one is needed.
    bool readRef(const nlohmann::json& value, const RefSlot& slot,
                 const std::function<std::string()>& path);
    bool readBinding(const nlohmann::json& value, Binding& out, const std::string& path);
    void finish();

    const nlohmann::json& fields_;
    std::string path_;
    RefResolver& refs_;
    std::vector<const nlohmann::json*> taken_;  // the values some field has read
    LoadError error_;
};

}  // namespace vh
