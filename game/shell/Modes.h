#pragma once
// The mode screen: career (character choice, then level select) or free mode
// (story, then play). Free mode is drawn locked until the story marker "Quest"
// passes 8; the lock only covers the choice, it does not block it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Canvas;
class Image;
}  // namespace vh

class Modes : public vh::Component {
    VH_COMPONENT(Modes)

public:
    static constexpr int kHighestLockedQuest = 8;  // free mode opens once "Quest" passes this

    vh::Ref<vh::Canvas> CnvFreeMode;  // the free-mode information panel
    vh::Ref<vh::Image> lockImage;     // drawn over the free-mode choice while locked

    void describe(vh::Fields& f) override;
    void Start() override;

    void playCareerMode();
    void playFreeMode();
    void showCnvFreeMode();
    void hideCnvFreeMode();
    void hideLocker();
    void watchVideo();
};
