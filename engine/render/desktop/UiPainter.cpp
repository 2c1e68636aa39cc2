/*
 * Turns the UI state of one frame into ImGui primitives. paint first finds what lies under the
 * pointer, then walks the widgets, works out a scale and a button state for each and hands its
 * parts to the draw helpers, and last adds the immediate-mode commands on top. The helpers take
 * shapes and tints from WidgetLook, fonts from UiFonts and textures from the texture cache.
 * hovered_ is the one value paint leaves for a helper, so buttonState is meaningful only after
 * paint has set it.
 */
#include "engine/render/desktop/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/render/desktop/NamedColors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace vh::desktop {
namespace {

// Clamps before rounding, so a tint above 1 saturates instead of spilling into the next packed
// channel; 0.5 becomes 128.
ImU32 toImColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// The UI library carries a GL texture name as a pointer.
ImTextureID textureId(std::uint32_t gl) {
    return reinterpret_cast<ImTextureID>(
        static_cast<std::uintptr_t>(gl));  // NOLINT(performance-no-int-to-ptr)
}

// A widget under no Canvas is scaled as if it had one with a 1280 by 720 reference and 0.5 as the
// last argument.
float canvasScale(const GameObject& object, Vec2 screen) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor(screen) : Canvas::scaleFactor(screen, {1280, 720}, 0.5f);
}

}  // namespace

// Chooses between three looks in a fixed order: an empty sprite is a plain tinted box, a name that
// namedColor knows is a box of that colour times the tint, and whatever remains is looked up as a
// texture. A known colour name therefore hides a texture of the same name.
void UiPainter::texturedRect(ImDrawList& list, const ScreenRect& r, const std::string& sprite,
                             const Color& tint, float u0, float v0, float u1, float v1) const {
    if (r.width <= 0 || r.height <= 0) return;
    const ImVec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
    if (sprite.empty()) {
        list.AddRectFilled(a, b, toImColor(tint));
        return;
    }
    if (auto named = namedColor(sprite)) {
        list.AddRectFilled(a, b, toImColor(multiply(*named, tint)));
        return;
    }
    list.AddImage(textureId(textures_.get(sprite)), a, b, {u0, v0}, {u1, v1}, toImColor(tint));
}

// Simple pictures fill the rect, straight fills draw a cut rect with matching texture coordinates,
// and Radial360 is written by hand as a triangle fan, since the list has no primitive for a
// textured fan.
void UiPainter::drawImage(ImDrawList& list, const UiWidget& w, const Color& tint) const {
    const Image& image = *w.image;
    if (image.type == Image::Type::Simple || image.fillMethod != Image::FillMethod::Radial360) {
        if (image.type == Image::Type::Simple) {
            texturedRect(list, w.rect, image.sprite, tint);
            return;
        }
        const auto part =
            WidgetLook::linearFill(w.rect, image.fillMethod, image.fillOrigin, image.fillAmount());
        texturedRect(list, part.rect, image.sprite, tint, part.u0, part.v0, part.u1, part.v1);
        return;
    }
    const std::vector<Vec2> fan =
        WidgetLook::radialFill(w.rect, image.fillOrigin, image.fillAmount());
    // An amount of 0 yields the centre alone, which makes no triangle, and an empty rect would
    // divide by zero in the texture coordinates below.
    if (fan.size() < 3 || w.rect.width <= 0 || w.rect.height <= 0) return;
    Color color = tint;
    // The white texture lets the vertex colour through unchanged, so plain colours and pictures
    // share the same triangle code.
    std::uint32_t texture = textures_.white();
    if (!image.sprite.empty()) {
        if (auto named = namedColor(image.sprite))
            color = multiply(*named, tint);
        else
            texture = textures_.get(image.sprite);
    }
    const ImU32 col = toImColor(color);
    // The texture must be in place before space is reserved, because the reserved indices are
    // counted on the draw command current at that moment.
    list.PushTextureID(textureId(texture));
    const int triangles = static_cast<int>(fan.size()) - 2;
    // The reservation must equal exactly what is written below. A full turn has 66 points, the
    // centre and 65 on the border, hence 64 triangles and 192 indices.
    list.PrimReserve(triangles * 3, static_cast<int>(fan.size()));
    // Read after PrimReserve, which may start a new vertex offset and set the index count back to
    // 0.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (const Vec2& p : fan) {
        // Coordinates follow the point's place in the rect, so the picture stays still and is
        // uncovered as the fill grows rather than being stretched.
        const ImVec2 uv{(p.x - w.rect.x) / w.rect.width, (p.y - w.rect.y) / w.rect.height};
        list.PrimWriteVtx(im(p), uv, col);
    }
    for (int i = 0; i < triangles; ++i) {
        // Triangle i joins the centre with border points i + 1 and i + 2, so neighbouring
        // triangles share an edge.
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
    }
    list.PopTextureID();
}

// Works in two passes: the text is cut into lines, then the block is placed by its total height
// and each line is aligned by its own width.
void UiPainter::drawText(ImDrawList& list, const ScreenRect& rect, const std::string& text,
                         float pixelSize, const Color& color, TextAnchor anchor, bool wrap) const {
    if (text.empty() || pixelSize <= 0 || color.a <= 0) return;
    ImFont* font = fonts_.fontFor(pixelSize);
    // CalcWordWrapPositionA takes a scale relative to the font's loaded size, whereas the drawing
    // calls below take the pixel size itself.
    const float scale = pixelSize / font->FontSize;
    const float wrapWidth = wrap && rect.width > 0 ? rect.width : 0;
    // Break into lines first so that each line can be aligned on its own.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* s = text.c_str();
    const char* end = s + text.size();
    while (s < end) {
        const char* newline = std::find(s, end, '\n');
        const char* lineEnd = newline;
        if (wrapWidth > 0) {
            const char* cut = font->CalcWordWrapPositionA(scale, s, newline, wrapWidth);
            // A cut at s would make no progress, so the rest of the line is then kept whole even
            // if it is wider than the rect.
            if (cut > s && cut < newline) lineEnd = cut;
        }
        lines.emplace_back(s, lineEnd);
        s = lineEnd;
        // A real line break consumes just the newline, which keeps the indentation of the next
        // line. After a wrap the spaces at the cut are dropped, so they don't push the new line to
        // the right. "a\n\nb" gives three lines, and a final newline adds none.
        if (s < end && *s == '\n')
            ++s;
        else
            while (s < end && *s == ' ') ++s;
        if (lineEnd == newline && newline == end) break;
    }
    const float lineHeight = pixelSize * 1.15f;
    const Vec2 block{rect.width, lineHeight * static_cast<float>(lines.size())};
    // Only y is taken from the origin; x is found per line below, as the lines differ in width.
    const Vec2 origin = WidgetLook::anchorPosition(rect, block, anchor);
    const float column = WidgetLook::anchorColumn(anchor);
    const ImU32 col = toImColor(color);
    float y = origin.y;
    for (auto [a, b] : lines) {
        const ImVec2 size = font->CalcTextSizeA(pixelSize, FLT_MAX, 0, a, b);
        const float x = rect.x + (rect.width - size.x) * column;
        // Whole pixels keep the glyphs from blurring. At size 20 a line is 23 high, and the spare
        // 3 is split above and below the text.
        list.AddText(font, pixelSize, {std::floor(x), std::floor(y + (lineHeight - pixelSize) / 2)},
                     col, a, b);
        y += lineHeight;
    }
}

// The sizes follow the rect's height: at 40 the bar is 14 thick and the knob's radius 20. The
// minimum of 4 keeps a very low slider visible, and a slider that is not interactable is drawn at
// half opacity.
void UiPainter::drawSlider(ImDrawList& list, const UiWidget& w) const {
    const Slider& s = *w.slider;
    const ScreenRect& r = w.rect;
    const float h = std::max(4.0f, r.height * 0.35f);
    const float cy = r.y + r.height / 2;
    const float t = s.normalizedValue();
    const float alpha = s.interactable ? 1.0f : 0.5f;
    list.AddRectFilled({r.x, cy - h / 2}, {r.x + r.width, cy + h / 2},
                       toImColor({0.15f, 0.15f, 0.18f, 0.85f * alpha}), h / 2);
    list.AddRectFilled({r.x, cy - h / 2}, {r.x + r.width * t, cy + h / 2},
                       toImColor({0.30f, 0.65f, 0.95f, alpha}), h / 2);
    const float knob = std::max(h, r.height * 0.5f);
    list.AddCircleFilled({r.x + r.width * t, cy}, knob, toImColor({0.95f, 0.95f, 0.95f, alpha}),
                         24);
}

// The widget's object must have a Joystick, as the pointer is used unchecked; paint tests for it
// first. The scaled radius is held to at least 8 pixels.
void UiPainter::drawJoystick(ImDrawList& list, const UiWidget& w, float scale) const {
    const Joystick* stick = w.object->GetComponent<Joystick>();
    const float reach = std::max(stick->radius * scale, 8.0f);
    const Vec2 c = w.rect.center();
    // A widget with its own image has had that drawn by paint already, so the default disc would
    // cover it.
    if (!w.image) {
        list.AddCircleFilled(im(c), reach, toImColor({0.1f, 0.1f, 0.1f, 0.35f}), 48);
        list.AddCircle(im(c), reach, toImColor({1, 1, 1, 0.6f}), 48, 3);
    }
    const Vec2 v = stick->rawValue();
    // The stick's y grows upwards and the screen's downwards, hence the minus: a value of (0, 1)
    // puts the knob one reach above the centre.
    const Vec2 knob = c + Vec2(v.x, -v.y) * reach;
    list.AddCircleFilled(im(knob), reach * 0.45f,
                         toImColor({1, 1, 1, stick->touched() ? 0.9f : 0.65f}), 32);
}

ButtonState UiPainter::buttonState(const Engine&, const Button& b,
                                   const PointerState& pointer) const {
    if (!b.interactable) return ButtonState::Disabled;
    // The picked object may be a child such as a label, so the button is looked for among its
    // parents too.
    const bool over = hovered_ && hovered_->GetComponentInParent<Button>() == &b;
    // The button a press began on stays highlighted when the pointer slides off it, and looks
    // pressed again on return. Other buttons stay Normal while the pointer is down, even beneath
    // it.
    if (pointer.down && pointer.pressed.get() == &b)
        return over ? ButtonState::Pressed : ButtonState::Hovered;
    return over && !pointer.down ? ButtonState::Hovered : ButtonState::Normal;
}

void UiPainter::drawGuiCommand(ImDrawList& list, const GuiCommand& c) const {
    if (c.kind == GuiCommand::Kind::Texture) {
        texturedRect(list, c.rect, c.texture, c.tint);
        return;
    }
    // The font size is taken as pixels here, without the canvas scale that widget text gets.
    drawText(list, c.rect, c.text, static_cast<float>(c.style.fontSize),
             multiply(c.style.textColor, c.tint), c.style.alignment);
}

void UiPainter::paint(Engine& engine, ImDrawList& list, const PointerState& pointer) {
    UiSystem& ui = engine.system<UiSystem>();
    const Vec2 screen = ui.screenSize();
    // Picked afresh on each paint, so the pointer refers to an object of the current frame. A
    // negative x means no known position, and then nothing is hovered.
    hovered_ = pointer.position.x >= 0 ? ui.pick(pointer.position) : nullptr;
    for (const UiWidget& w : ui.widgets()) {
        const float scale = canvasScale(*w.object, screen);
        const ButtonState state =
            w.button ? buttonState(engine, *w.button, pointer) : ButtonState::Normal;
        // The order within a widget is the stacking order: picture, slider, joystick, then text,
        // so that a label lies over its own background.
        if (w.image) drawImage(list, w, WidgetLook::buttonTint(w.image->color, state));
        if (w.slider) drawSlider(list, w);
        if (Joystick* j = w.object->GetComponent<Joystick>(); j && j->enabled())
            drawJoystick(list, w, scale);
        if (w.text) {
            // A button without a picture of its own shows its state on its label.
            const Color c = w.image ? w.text->color : WidgetLook::buttonTint(w.text->color, state);
            drawText(list, w.rect, w.text->text, static_cast<float>(w.text->fontSize) * scale, c,
                     w.text->alignment);
        }
    }
    for (const GuiCommand& c : ui.guiDrawList().commands()) drawGuiCommand(list, c);
}

int UiPainter::commandCount(const ImDrawList& list) {
    int n = 0;
    for (const ImDrawCmd& c : list.CmdBuffer) n += c.ElemCount > 0 ? 1 : 0;
    return n;
}

}  // namespace vh::desktop
