#pragma once
// Process-wide state that survives scene loads (level counters, selection
// indices), published by name so scenarios and tools can read and set it:
//
//   VH_STATIC_STATE(LevelState) {
//       s.add("LevelState.CurrentLevel", Utiltiy::LevelState::CurrentLevel);
//   }
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vh {

using StaticValue = std::variant<int, float, bool, std::string>;

class StaticState {
public:
    static StaticState& instance();

    void add(std::string name, int& v);
    void add(std::string name, float& v);
    void add(std::string name, bool& v);
    void add(std::string name, std::string& v);

    std::optional<StaticValue> get(std::string_view name) const;
    // False when the name is unknown or the value does not fit the member's type.
    bool set(std::string_view name, const StaticValue& value);
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::function<StaticValue()> get;
        std::function<bool(const StaticValue&)> set;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

struct StaticStateRegistration {
    explicit StaticStateRegistration(void (*publish)(StaticState&)) {
        publish(StaticState::instance());
    }
};

#define VH_STATIC_STATE(Id)                                                                      \
    static void vhPublishStatic_##Id(::vh::StaticState& s);                                      \
    static const ::vh::StaticStateRegistration vhStaticRegistration_##Id(&vhPublishStatic_##Id); \
    static void vhPublishStatic_##Id([[maybe_unused]] ::vh::StaticState& s)

}  // namespace vh
