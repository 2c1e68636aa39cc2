#pragma once
// The tutorial pages before the first career level. Each press of a page's OK
// button shows the next page; the press after the last page stores the tutorial
// as done and hands over to the director. "Tutorial" reads 0 until then, so a
// tutorial left halfway runs again from the start.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelManager;

class Tutorials : public vh::Component {
    VH_COMPONENT(Tutorials)

public:
    vh::Ref<vh::GameObject> tutorialPanel;  // its children are the pages, in order
    vh::Ref<LevelManager> levelManager;
    int progress = 0;  // the next page to show

    void describe(vh::Fields& f) override;
    void Start() override;

    void tutorialOk();  // bound to the pages' OK button
};
