/*
 * Start either goes straight to the menu or raises the loading cover and sets isStartLoading,
 * which lets Update work. Update then moves the slider on certain frames and swaps the two
 * canvases once it is full. The bar counts frames and follows no loading work, so its length in
 * seconds depends on the frame rate.
 */
#include "game/shell/loadinBarMainMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

VH_REGISTER_COMPONENT(loadinBarMainMenu) {}

namespace {
constexpr int kMinDelay = 1;
constexpr int kMaxDelay = 100;
}  // namespace

void loadinBarMainMenu::describe(vh::Fields& f) {
    f.field("mainmenuCanvas", mainmenuCanvas);
    f.field("loadingCanvas", loadingCanvas);
    f.field("loadingSlider", loadingSlider);
    f.field("loading_delay", loading_delay);
    f.field("isStartLoading", isStartLoading);
    f.shown("isShow", isShow);  // shared: once per run
}

void loadinBarMainMenu::Start() {
    if (isShow) {
        mainmenuCanvas->setEnabled(true);
        loadingCanvas->setEnabled(false);
        return;
    }
    if (stepInterval() != loading_delay)
        vh::Log::write("loadinBarMainMenu: loading_delay " + std::to_string(loading_delay) +
                       " is outside 1-100; the bar steps every " + std::to_string(stepInterval()) +
                       " frames");
    loadingCanvas->setEnabled(true);
    mainmenuCanvas->setEnabled(false);
    isStartLoading = true;
    // Set as the bar starts, not when it ends, so a menu left halfway through does not show it
    // again.
    isShow = true;
}

void loadinBarMainMenu::Update() {
    if (!isStartLoading) return;
    if (vh::Time::frameCount() % static_cast<std::uint64_t>(stepInterval()) != 0) return;
    // The test comes before the step, so the full bar stays up for one interval: with a delay of
    // 10 and the slider at 0, frame 20 sets it to 1 and frame 30 opens the menu.
    if (loadingSlider->value() >= 1) {
        isStartLoading = false;
        loadingCanvas->setEnabled(false);
        mainmenuCanvas->setEnabled(true);
    } else {
        loadingSlider->setValue(loadingSlider->value() + 1);
    }
}

// A delay of 0 would divide by zero; out-of-range settings are held to the range.
int loadinBarMainMenu::stepInterval() const {
    return std::clamp(loading_delay, kMinDelay, kMaxDelay);
}
