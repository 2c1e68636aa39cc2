#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/desktop/ProceduralTexture.h"
#include "engine/render/desktop/WidgetLook.h"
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
    // What the state is about: its texts, buttons and pictures are drawn in front, no
    // later panel over any part of them, dimming or hiding them.
    std::vector<std::string> front = {};
};

const char* kMenu = "pref PrivacyPolicy = 1\nframes 1\nrun 7.2\nrun 1\n";
const char* kMenuSeen =
    "pref PrivacyPolicy = 1\npref OnBoardMM = 1\npref OnBoardCr = 1\nframes 1\nrun 7.2\nrun 1\n";
const char* kLevel =
    "pref PrivacyPolicy = 1\npref Level = 1\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
    "MainScene\nrun 1\n";

std::vector<LayoutState> states() {
    static const std::string menu = kMenu, seen = kMenuSeen, level = kLevel;
    static const std::string menuUp = menu + "run 2\n";
    static const std::string modes = seen + "press Canvas/ModesButton\nrun 1\n";
    static const std::string lockedFree =
        modes + "press Canvas/ModeScreen/FreeModeButton/Lock\nframes 1\n";
    static const std::string select =
        seen + "press Canvas/ModesButton\npress Canvas/ModeScreen/CareerButton\nframes 2\nrun 1\n";
    static const std::string locked = select + "press MainCanvas/Next\nrun 1\n";
    static const std::string poor = locked + "press MainCanvas/Buy\nframes 1\n";
    static const std::string buying = "pref TotalScore = 1500\n" + poor;
    static const std::string play = level + "press Windows/StartPanel/OK\nrun 2\n";
    static const std::string modesFirst = menu + "press Canvas/ModesButton\nrun 1\n";
    static const std::string levelsFirst = menu + "load CrazyLevelScene\nframes 2\n";
    static const std::string levels = levelsFirst + "press Canvas/OnBoard/GotIt\nframes 2\n";
    static const std::string levelsPlayed =
        "pref PrivacyPolicy = 1\npref OnBoardCr = 1\npref SavedQuest = 9\npref Level = 9\nframes "
        "1\nrun 7.2\nload CrazyLevelScene\nframes 2\n";
    static const std::string daily = seen + "press Canvas/DailyRewardButton\nrun 1\n";
    static const std::string freeCoins = seen + "press Canvas/TimeRewardButton\nrun 1\n";
    static const std::string exitPanel = seen + "press Canvas/Exit\nrun 1\n";
    static const std::string rate = seen + "press Canvas/RateUsButton\nrun 1\n";
    static const std::string onboard = menu + "activate Canvas/OnBoard\nframes 1\n";
    // A win as the level plays it out: the banner, then the success window over it.
    static const std::string won =
        play + "call LevelManager LevelManager.TriggerSuccess\nrun 7.5\n";
    // Level 3's win brings the rate-us prompt while the banner is still up.
    static const std::string wonThree =
        "pref PrivacyPolicy = 1\npref Level = 2\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
        "MainScene\nrun 1\npress Windows/StartPanel/OK\nrun 1\ncall LevelManager "
        "LevelManager.TriggerSuccess\nrun 3\n";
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
    // Level 6's countdown, the push button still up by the car it was pressed at.
    static const std::string countdown =
        "pref PrivacyPolicy = 1\npref Level = 5\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
        "MainScene\nrun 1\npress Windows/StartPanel/OK\nmove Player 48.4 1.05 25\nrun 0.3\ncall "
        "LevelManager LevelManager.Triggered\nrun 1\n";
    // Level 8 out on the street on foot: the pick-up point's notice under the instructions.
    static const std::string pickUp =
        "pref PrivacyPolicy = 1\npref Level = 7\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
        "MainScene\nrun 1\npress Windows/StartPanel/OK\nmove Player to "
        "Outdoors/Street/PickUp/PickUpPoint\nrun 0.5\n";
    // Free mode after its start panel: its side note beside the bars and the instructions.
    static const std::string freeMode =
        "pref PrivacyPolicy = 1\npref FreeMode = 1\npref Tutorial = 1\nframes 1\nrun 7.2\nload "
        "MainScene\nrun 1\npress @GameManagerMaster.start#1\nrun 1\n";
    static const std::string home = freeMode + "walk to FreeMode/HomeSpot within 0.6\nrun 0.5\n";
    static std::vector<std::string> windows;
    static const std::string consent = "frames 2\n";
    static const std::string splash = "pref PrivacyPolicy = 1\nframes 1\nrun 2\n";
    std::vector<LayoutState> out = {
        {"consent", consent.c_str(), nullptr, {"PrivacyPanel"}},
        {"splash", splash.c_str()},
        {"menu, first visit", menu.c_str()},
        {"menu, first visit, its buttons up", menuUp.c_str(), nullptr, {"Canvas/OnBoard"}},
        {"menu", seen.c_str()},
        {"modes", modes.c_str(), nullptr, {"Canvas/ModeScreen"}},
        {"modes, free mode still locked",
         lockedFree.c_str(),
         nullptr,
         {"Canvas/ModeScreen/CnvFreeMode"}},
        {"showroom", select.c_str()},
        {"showroom, a locked character", locked.c_str(), nullptr, {"MainCanvas/UnlockPanel"}},
        {"showroom, not enough coins", poor.c_str(), nullptr, {"NotEnough"}},
        {"showroom, buying", buying.c_str(), nullptr, {"BuyCar"}},
        {"level start panel", level.c_str(), nullptr, {"Windows/StartPanel"}},
        {"level HUD in play", play.c_str(), nullptr, {"Uicanvas", "Controls"}},
        {"modes, first visit", modesFirst.c_str()},
        {"level select, first visit", levelsFirst.c_str(), nullptr, {"Canvas/OnBoard"}},
        {"level select", levels.c_str()},
        {"level select, nine levels played", levelsPlayed.c_str()},
        {"daily reward", daily.c_str(), nullptr, {"Canvas/DailyRewardPanel"}},
        {"free coins", freeCoins.c_str(), nullptr, {"TimeRewardCanvas/TimeRewardPanel"}},
        {"exit panel", exitPanel.c_str(), nullptr, {"Canvas/ExitPanel"}},
        {"rate us panel", rate.c_str(), nullptr, {"Canvas/RateUsPanel"}},
        {"level won", won.c_str(), nullptr, {"Windows/Success", "Windows/PlayerSuccess"}},
        {"level 3 won, the rate-us prompt",
         wonThree.c_str(),
         nullptr,
         {"Windows/RateUs", "Windows/PlayerSuccess"}},
        {"menu hint", onboard.c_str(), nullptr, {"Canvas/OnBoard"}},
        {"tutorial page", tutorial.c_str(), nullptr, {"Tutorial/TutorialPanel/Page1"}},
        {"fight level, an enemy struck", fight.c_str(), "Thug1"},
        {"level 6 countdown", countdown.c_str(), nullptr, {"SecondaryHud/TimerPanel", "Controls"}},
        {"street pick-up point on foot", pickUp.c_str(), nullptr, {"WorldHud/Message"}},
        {"free mode", freeMode.c_str(), nullptr, {"Uicanvas/PlayerHud", "Controls"}},
        {"free mode, the home pop-up", home.c_str(), nullptr, {"FreeModeHud/HomePopUp"}},
    };
    static const char* shown[] = {"Success", "Failed", "FailSkip",
                                  "Pause",   "RateUs", "RateUsCanvas"};
    if (windows.empty())
        for (const char* w : shown)
            windows.push_back(play + "activate Windows/" + w + "\nframes 1\n");
    static const char* names[] = {"window Success", "window Failed", "window FailSkip",
                                  "window Pause",   "window RateUs", "window RateUsCanvas"};
    for (std::size_t i = 0; i < windows.size(); ++i)
        out.push_back(
            {names[i], windows[i].c_str(), nullptr, {std::string("Windows/") + shown[i]}});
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

bool under(const std::string& path, const std::string& root) {
    return path == root || path.rfind(root + "/", 0) == 0;
}

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(0.0f, right - x), std::max(0.0f, bottom - y)};
}

// What a widget's picture paints over part of the screen, on average: its colour and
// how much of what lies below it still shows through.
struct Paint {
    Color color;
    float alpha = 0;
};

Paint paintOver(const UiWidget& w, const ScreenRect& part) {
    static std::map<std::string, desktop::TexturePixels> pictures;
    const Image& image = *w.image;
    const bool disabled = w.button && !w.button->interactable;
    const Color tint = desktop::WidgetLook::buttonTint(
        image.color, disabled ? desktop::ButtonState::Disabled : desktop::ButtonState::Normal);
    const ScreenRect r = intersection(w.rect, part);
    // A bar filled in part paints what its fill says, not its rectangle.
    if (r.width <= 0 || r.height <= 0 || w.rect.width <= 0 || w.rect.height <= 0 ||
        (image.type == Image::Type::Filled && image.fillAmount() < 0.99f))
        return {};
    if (image.sprite.empty()) return {tint, tint.a};
    auto found = pictures.find(image.sprite);
    if (found == pictures.end())
        found = pictures.emplace(image.sprite, desktop::ProceduralTexture::generate(image.sprite))
                    .first;
    const desktop::TexturePixels& px = found->second;
    const auto column = [&](float x) {
        return std::clamp(static_cast<int>((x - w.rect.x) / w.rect.width * px.width), 0,
                          px.width - 1);
    };
    const auto row = [&](float y) {
        return std::clamp(static_cast<int>((y - w.rect.y) / w.rect.height * px.height), 0,
                          px.height - 1);
    };
    double red = 0, green = 0, blue = 0, alpha = 0;
    int count = 0;
    for (int y = row(r.y); y <= row(r.y + r.height - 0.5f); ++y)
        for (int x = column(r.x); x <= column(r.x + r.width - 0.5f); ++x, ++count) {
            const std::uint32_t c = px.at(x, y);
            const double a = static_cast<double>((c >> 24) & 0xff) / 255;
            red += a * static_cast<double>(c & 0xff) / 255;
            green += a * static_cast<double>((c >> 8) & 0xff) / 255;
            blue += a * static_cast<double>((c >> 16) & 0xff) / 255;
            alpha += a;
        }
    if (count == 0 || alpha <= 0) return {};
    const auto mean = [&](double v) { return static_cast<float>(v / alpha); };
    return {{mean(red) * tint.r, mean(green) * tint.g, mean(blue) * tint.b, 1},
            static_cast<float>(alpha / count) * tint.a};
}

Color blend(const Color& below, const Color& over, float alpha) {
    return {below.r + (over.r - below.r) * alpha, below.g + (over.g - below.g) * alpha,
            below.b + (over.b - below.b) * alpha, 1};
}

float luminance(const Color& c) {
    const auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The box a widget's text or button takes on screen.
ScreenRect boxOf(const UiWidget& w, Vec2 screen) {
    if (!w.text || (w.button && w.button->isActiveAndEnabled())) return w.rect;
    const Canvas* canvas = w.object->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor(screen) : 1.0f;
    return inkOf(w.text->text, w.text->fontSize, w.text->alignment, w.rect, scale);
}

bool shownText(const UiWidget& w) {
    return w.text && !w.text->text.empty() && w.text->color.a > 0.05f;
}

// One piece of the same control: an ancestor, a descendant, or under the same button
// (a lock laid over a button is the button's locked face).
bool samePiece(const GameObject& a, const GameObject& b) {
    if (within(a, b) || within(b, a)) return true;
    const Button* control = a.GetComponentInParent<Button>();
    return control && within(b, control->gameObject());
}

// The first later picture that paints over part of widget i; `skip` says which
// painters do not count.
template <typename Skip>
const UiWidget* paintedOver(const std::vector<UiWidget>& widgets, std::size_t i,
                            const ScreenRect& box, float alpha, Skip skip) {
    for (std::size_t j = i + 1; j < widgets.size(); ++j) {
        const UiWidget& over = widgets[j];
        if (!over.image || samePiece(*widgets[i].object, *over.object) || skip(over)) continue;
        if (paintOver(over, box).alpha >= alpha) return &over;
    }
    return nullptr;
}

// What a state is about is drawn in front: nothing later paints over its texts,
// buttons and pictures, which a player would see dimmed or not at all.
std::vector<std::string> frontProblems(Engine& engine, const std::vector<std::string>& front) {
    std::vector<std::string> out;
    const std::vector<UiWidget> widgets = engine.system<UiSystem>().widgets();
    const Vec2 screen = engine.system<UiSystem>().screenSize();
    for (const std::string& root : front) {
        bool any = false;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const UiWidget& w = widgets[i];
            const bool button = w.button && w.button->isActiveAndEnabled();
            const bool picture = w.image && w.image->color.a > 0.05f;
            if ((!shownText(w) && !button && !picture) || !under(pathOf(*w.object), root)) continue;
            any = true;
            // A panel's own frame lies under its buttons; a text or button lies under nothing.
            const bool frame = picture && !button && !shownText(w);
            const auto inFront = [&](const UiWidget& over) {
                const std::string path = pathOf(*over.object);
                return frame && std::any_of(front.begin(), front.end(),
                                            [&](const std::string& r) { return under(path, r); });
            };
            if (const UiWidget* over = paintedOver(widgets, i, boxOf(w, screen), 0.3f, inFront))
                out.push_back(pathOf(*w.object) + " is drawn behind " + pathOf(*over->object));
        }
        if (!any) out.push_back("nothing of " + root + " is drawn");
    }
    return out;
}

// Text on a panel reads at a contrast of 4.5 : 1 or more against what lies below its
// letters. Text over the world, or dimmed on purpose under a later panel, is not judged.
std::vector<std::string> contrastProblems(Engine& engine) {
    std::vector<std::string> out;
    const std::vector<UiWidget> widgets = engine.system<UiSystem>().widgets();
    const Vec2 screen = engine.system<UiSystem>().screenSize();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const UiWidget& w = widgets[i];
        if (!shownText(w)) continue;
        const ScreenRect ink = boxOf(w, screen);
        const auto none = [](const UiWidget&) { return false; };
        if (ink.width <= 0 || ink.height <= 0 || paintedOver(widgets, i, ink, 0.05f, none))
            continue;
        std::vector<Paint> below;
        for (std::size_t j = 0; j <= i; ++j)
            if (widgets[j].image && covers(widgets[j].rect, ink))
                below.push_back(paintOver(widgets[j], ink));
        std::size_t base = below.size();
        for (std::size_t k = 0; k < below.size(); ++k)
            if (below[k].alpha >= 0.9f) base = k;
        if (base == below.size()) continue;
        Color back = below[base].color;
        for (std::size_t k = base + 1; k < below.size(); ++k)
            back = blend(back, below[k].color, below[k].alpha);
        const Color letters = blend(back, w.text->color, w.text->color.a);
        const float a = luminance(letters), b = luminance(back);
        const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
        if (ratio < 4.5f) {
            std::ostringstream s;
            s.precision(2);
            s << pathOf(*w.object) << " \"" << w.text->text << "\" reads at " << ratio
              << " : 1 on what lies below it";
            out.push_back(s.str());
        }
    }
    return out;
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
        // The reference layout's 24-unit margin, shrunk with the canvas that fits it.
        const Canvas* canvas = a.drawn ? nullptr : a.object->GetComponentInParent<Canvas>();
        const float margin = 24 * (canvas ? canvas->scaleFactor(aspect.screen) : 1.0f);
        if (!a.drawn && (a.box.x < margin - 1 || a.box.y < margin - 1 ||
                         a.box.x + a.box.width > aspect.screen.x - margin + 1 ||
                         a.box.y + a.box.height > aspect.screen.y - margin + 1))
            out.push_back(a.path + " " + where(a.box) + " is in the screen's safe margin");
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
// strip kept for the advert banner, what the state is about in front of the rest,
// and text on panels readable. One case a state, so they run side by side.
class Layout : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Layout, TextsAndButtonsSitClearInFrontAndReadableAtThreeAspects) {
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
        std::vector<std::string> found = problems(session.engine(), aspect);
        for (const std::string& p : frontProblems(session.engine(), state.front))
            found.push_back(p);
        for (const std::string& p : contrastProblems(session.engine())) found.push_back(p);
        for (const std::string& p : found)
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
