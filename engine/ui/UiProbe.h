#pragma once
// Reads and presses widgets by object name or path ("Canvas/Panel/Play"), for
// tests and the scenario runner. Inactive objects are found too, so a press
// can say why it did nothing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace vh {

class UiProbe {
public:
    explicit UiProbe(Engine& engine) : engine_(engine) {}

    // A path's first name is looked up anywhere (roots first), the rest below it.
    GameObject* find(std::string_view nameOrPath) const;

    struct PressResult {
        bool pressed = false;
        std::string reason;  // why not, when not pressed
    };
    PressResult press(std::string_view nameOrPath) const;

    std::optional<std::string> text(std::string_view nameOrPath) const;
    std::optional<float> fillAmount(std::string_view nameOrPath) const;
    std::optional<std::string> sprite(std::string_view nameOrPath) const;
    std::optional<bool> interactable(std::string_view nameOrPath) const;  // Button, else Slider
    std::optional<float> sliderValue(std::string_view nameOrPath) const;

private:
    Engine& engine_;
};

}  // namespace vh
