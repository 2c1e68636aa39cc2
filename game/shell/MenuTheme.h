#pragma once
// The menus' music, carried from the main menu through the showroom and the level
// select (its object carries DontDestroyOnloadC) so it plays on without starting
// over; it stops when a scene outside the menus opens. Coming back to the main menu
// while it still plays, the menu's own copy gives way to it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuTheme : public vh::Component {
    VH_COMPONENT(MenuTheme)

public:
    std::vector<std::string> playsIn;  // the scenes it plays on in

    void describe(vh::Fields& f) override;
    void Awake() override;
    void Update() override;

private:
    static inline vh::Ref<MenuTheme> playing_;  // the copy that plays
};
