#pragma once
// A short loading bar that covers the main menu on its first visit of each run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/RunState.h"

namespace vh {
class Canvas;
class Slider;
}  // namespace vh

class loadinBarMainMenu : public vh::Component {
    VH_COMPONENT(loadinBarMainMenu)

public:
    // The bar has been shown in this run; shared by every instance, never reset.
    static inline bool& isShow = runState.isShow;
    vh::Ref<vh::Canvas> mainmenuCanvas;  // the main menu
    vh::Ref<vh::Canvas> loadingCanvas;   // the loading cover
    vh::Ref<vh::Slider> loadingSlider;   // the bar
    int loading_delay = 10;  // the bar steps on frames whose number is a multiple of this (1-100)
    bool isStartLoading = false;  // the bar is running

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    int stepInterval() const;
};
