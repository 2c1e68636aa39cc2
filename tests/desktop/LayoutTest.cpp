#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/BannerStrip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace vh {
namespace {

// A screen state a player meets, reached by a short script from a fresh store.
struct LayoutState {
    const char* name;
    const char* script;
    const char* drawnLabel = nullptr;  // a label the state must have drawn (its point)
};

const char* kMenu = "pref PrivacyPolicy = 1\nframes 1\nrun 7.2\nrun 1\n";
const char* kMenuSeen =
    "pref PrivacyPolicy = 1\npref OnBoardMM = 1\npref OnBoardCr = 1\nframes 1\nrun 7.2\nrun 1\n";
const char* kLevel =
    "pref PrivacyPolicy = 1\npref Level = 1\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
    "MainScene\nrun 1\n";

std::vector<LayoutState> states() {
    static const std::string menu = kMenu, seen = kMenuSeen, level = kLevel;
    static const std::string modes = seen + "press Canvas/ModesButton\nrun 1\n";
    static const std::string select =
        seen + "press Canvas/ModesButton\npress Canvas/ModeScreen/CareerButton\nframes 2\nrun 1\n";
    static const std::string play = level + "press Windows/StartPanel/OK\nrun 2\n";
    static const std::string modesFirst = menu + "press Canvas/ModesButton\nrun 1\n";
    static const std::string levelsFirst = menu + "load CrazyLevelScene\nframes 2\n";
    static const std::string levels = levelsFirst + "press Canvas/OnBoard/GotIt\nframes 2\n";
    static const std::string daily = seen + "press Canvas/DailyRewardButton\nrun 1\n";
    static const std::string exitPanel = seen + "press Canvas/Exit\nrun 1\n";
    static const std::string rate = seen + "press Canvas/RateUsButton\nrun 1\n";
    static const std::string onboard = menu + "activate Canvas/OnBoard\nframes 1\n";
    static const std::string won =
        play + "activate Windows/PlayerSuccess\nactivate Windows/Success\nframes 1\n";
    // A first visit to level 1: the tutorial's first page over the level.
    static const std::string tutorial =
        "pref PrivacyPolicy = 1\npref Level = 0\nframes 1\nrun 7.2\nload MainScene\nrun 1\n";
    // Level 10 a moment after the player's first swing lands: the struck enemy's bar
    // and the status bars drawn over the HUD, the instructions still open.
    static const std::string fight =
        "pref PrivacyPolicy = 1\npref Level = 9\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
        "MainScene\nrun 1\npress Windows/StartPanel/OK\nwalk path House/Doors/LivingRoomDoor "
        "LevelManager/Level10/Enemies/Thug1 within 1.2 timeout 40\nwalk to "
        "LevelManager/Level10/Enemies/Thug1 within 0.95 timeout 8\npress "
        "Uicanvas/PlayerHud/Fight0\nrun 1.5\n";
    static std::vector<std::string> windows;
    std::vector<LayoutState> out = {
        {"menu, first visit", menu.c_str()},
        {"menu", seen.c_str()},
        {"modes", modes.c_str()},
        {"showroom", select.c_str()},
        {"level start panel", level.c_str()},
        {"level HUD in play", play.c_str()},
        {"modes, first visit", modesFirst.c_str()},
        {"level select, first visit", levelsFirst.c_str()},
        {"level select", levels.c_str()},
        {"daily reward", daily.c_str()},
        {"exit panel", exitPanel.c_str()},
        {"rate us panel", rate.c_str()},
        {"level won", won.c_str()},
        {"menu hint", onboard.c_str()},
        {"tutorial page", tutorial.c_str()},
        {"fight level, an enemy struck", fight.c_str(), "Thug1"},
    };
    if (windows.empty())
        for (const char* w : {"Success", "Failed", "FailSkip", "Pause", "RateUs", "RateUsCanvas"})
            windows.push_back(play + "activate Windows/" + w + "\nframes 1\n");
    static const char* names[] = {"window Success", "window Failed", "window FailSkip",
                                  "window Pause",   "window RateUs", "window RateUsCanvas"};
    for (std::size_t i = 0; i < windows.size(); ++i) out.push_back({names[i], windows[i].c_str()});
    return out;
}

struct Aspect {
    const char* name;
    Vec2 screen;
};
const Aspect kAspects[] = {{"16:9", {1280, 720}}, {"4:3", {960, 720}}, {"21:9", {1680, 720}}};

struct Item {
    std::string path;
    ScreenRect box;
    const GameObject* object;
    bool button;
    bool drawn = false;  // by a drawer's immediate pass, over every canvas
};

std::string pathOf(const GameObject& g) {
    std::string p = g.name;
    for (Transform* t = g.transform().parent(); t; t = t->parent())
        p = t->gameObject().name + "/" + p;
    return p;
}

bool within(const GameObject& child, const GameObject& parent) {
    for (const Transform* t = &child.transform(); t; t = t->parent())
        if (&t->gameObject() == &parent) return true;
    return false;
}

bool overlap(const ScreenRect& a, const ScreenRect& b, float slack = 1) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width &&
           a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}

bool covers(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.x <= inner.x + 1 && outer.y <= inner.y + 1 &&
           outer.x + outer.width >= inner.x + inner.width - 1 &&
           outer.y + outer.height >= inner.y + inner.height - 1;
}

// Where a text's letters go in its box: the client's font is about 0.56 em a letter,
// wraps at the box's width and sits by its alignment.
ScreenRect inkOf(const std::string& text, int fontSize, TextAnchor alignment, const ScreenRect& box,
                 float scale) {
    const float size = static_cast<float>(fontSize) * scale;
    float widest = 0;
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const float w = static_cast<float>(line.size()) * size * 0.56f;
        const int wrapped =
            box.width > 0 ? std::max(1, static_cast<int>(std::ceil(w / box.width))) : 1;
        lines += wrapped;
        widest = std::max(widest, std::min(w, box.width));
    }
    const float h = static_cast<float>(std::max(lines, 1)) * size * 1.2f;
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // TextAnchor: UpperLeft .. LowerRight
    const float x = column == 0   ? box.x
                    : column == 1 ? box.x + (box.width - widest) / 2
                                  : box.x + box.width - widest;
    const float y = row == 0   ? box.y
                    : row == 1 ? box.y + (box.height - h) / 2
                               : box.y + box.height - h;
    return {x, y, widest, h};
}

// A picture that fills its rectangle (a plain colour, a panel); an icon's
// picture is mostly see-through around its shape.
bool solidPicture(const std::string& sprite) {
    return sprite.empty() || sprite == "panel" || sprite == "button" || sprite == "splash" ||
           sprite == "loading_background";
}

// The texts and buttons a player sees: not hidden under a later, mostly opaque
// panel that covers them (an open window over the HUD).
std::vector<Item> visibleItems(Engine& engine) {
    const std::vector<UiWidget> widgets = engine.system<UiSystem>().widgets();
    const Vec2 screen = engine.system<UiSystem>().screenSize();
    std::vector<Item> out;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const UiWidget& w = widgets[i];
        const bool button = w.button && w.button->isActiveAndEnabled();
        const bool text = w.text && !w.text->text.empty() && w.text->color.a > 0.05f;
        // An icon (a padlock, a coin): a picture smaller than a panel.
        const bool icon = w.image && !w.image->sprite.empty() && w.image->color.a > 0.3f &&
                          w.rect.width * w.rect.height < screen.x * screen.y / 40;
        if (!button && !text && !icon) continue;
        const Canvas* canvas = w.object->GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->scaleFactor(screen) : 1.0f;
        const ScreenRect box = text && !button ? inkOf(w.text->text, w.text->fontSize,
                                                       w.text->alignment, w.rect, scale)
                                               : w.rect;
        bool hidden = false;
        for (std::size_t j = i + 1; j < widgets.size() && !hidden; ++j) {
            const UiWidget& over = widgets[j];
            hidden = over.image && over.image->color.a >= 0.9f &&
                     solidPicture(over.image->sprite) && !within(*w.object, *over.object) &&
                     !within(*over.object, *w.object) && covers(over.rect, box);
        }
        if (!hidden) out.push_back({pathOf(*w.object), box, w.object, button});
    }
    // The immediate pass paints last, in pixels: its bars and labels are never hidden.
    for (const GuiCommand& c : engine.system<UiSystem>().guiDrawList().commands()) {
        const bool label = c.kind == GuiCommand::Kind::Label && !c.text.empty();
        if (!label && (c.kind != GuiCommand::Kind::Texture || c.tint.a < 0.05f)) continue;
        const ScreenRect box =
            label ? inkOf(c.text, c.style.fontSize, c.style.alignment, c.rect, 1) : c.rect;
        if (box.width <= 0 || box.height <= 0) continue;
        const std::string what = label ? "label \"" + c.text + "\"" : "picture " + c.texture;
        out.push_back({(c.source ? pathOf(*c.source) : std::string("?")) + " " + what, box,
                       c.source, false, true});
    }
    return out;
}

// A text inside a button is the button's label, and a lock laid over a button inside it
// is the button's locked face; a button inside a text's box is its own affair.
bool related(const Item& a, const Item& b) {
    // One drawer's frame and what it writes on it are one piece.
    if (a.drawn || b.drawn) return a.drawn && b.drawn && a.object == b.object;
    if (within(*a.object, *b.object) || within(*b.object, *a.object)) return true;
    for (const Transform* t = a.object->transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Button>() && within(*b.object, t->gameObject()))
            return true;
    const Button* ab = a.object->GetComponentInParent<Button>();
    const Button* bb = b.object->GetComponentInParent<Button>();
    return ab && ab == bb;
}

std::vector<std::string> problems(Engine& engine, const Aspect& aspect) {
    std::vector<std::string> out;
    const std::vector<Item> items = visibleItems(engine);
    if (std::getenv("VH_LAYOUT_DUMP"))
        for (const Item& i : items)
            std::printf("%s %.0f,%.0f %.0fx%.0f\n", i.path.c_str(), i.box.x, i.box.y, i.box.width,
                        i.box.height);
    const ScreenRect strip = BannerStrip::rect(aspect.screen);
    auto where = [](const ScreenRect& r) {
        std::ostringstream s;
        s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width)
          << "x" << std::lround(r.height) << "]";
        return s.str();
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (a.box.x < -1 || a.box.y < -1 || a.box.x + a.box.width > aspect.screen.x + 1 ||
            a.box.y + a.box.height > aspect.screen.y + 1)
            out.push_back(a.path + " " + where(a.box) + " leaves the screen");
        if (overlap(a.box, strip))
            out.push_back(a.path + " " + where(a.box) + " is in the advert banner's strip");
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& b = items[j];
            if (!related(a, b) && overlap(a.box, b.box))
                out.push_back(a.path + " " + where(a.box) + " overlaps " + b.path + " " +
                              where(b.box));
        }
    }
    return out;
}

// Every canvas of every scene, in the states a player meets, at three shapes of
// screen: no text or button over another, none off the screen, none in the
// strip kept for the advert banner. One case a state, so they run side by side.
class Layout : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Layout, NoTextOrButtonOverlapsAnotherOrLeavesTheScreenAtThreeAspects) {
    const char* source = std::getenv("VH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    Log::setEcho(false);
    const LayoutState state = states().at(GetParam());
    std::vector<std::string> all;
    for (const Aspect& aspect : kAspects) {
        app::GameSession session({std::filesystem::path(source) / "content", {}, 7});
        std::string error;
        ASSERT_TRUE(session.start(error)) << error;
        session.engine().system<UiSystem>().setScreenSize(aspect.screen);
        app::Scenario scenario;
        std::vector<std::string> errors;
        ASSERT_TRUE(app::Scenario::parse(state.script, scenario, errors)) << state.name;
        app::ScenarioRunner runner(session);
        std::ostringstream out, err;
        ASSERT_EQ(runner.run(scenario, out, err), 0) << state.name << ": " << err.str();
        if (std::getenv("VH_LAYOUT_DUMP")) std::printf("== %s at %s\n", state.name, aspect.name);
        if (state.drawnLabel) {
            EXPECT_NE(session.engine().system<UiSystem>().guiDrawList().findLabel(state.drawnLabel),
                      nullptr)
                << state.name << " at " << aspect.name << ": nothing drew \"" << state.drawnLabel
                << "\"";
        }
        for (const std::string& p : problems(session.engine(), aspect))
            all.push_back(std::string(state.name) + " at " + aspect.name + ": " + p);
    }
    std::string report;
    for (const std::string& p : all) report += "  " + p + "\n";
    EXPECT_TRUE(all.empty()) << all.size() << " layout faults:\n" << report;
}

std::string stateName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name;
    for (const char c : std::string(states().at(info.param).name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(States, Layout, ::testing::Range<std::size_t>(0, states().size()),
                         stateName);

}  // namespace
}  // namespace vh
