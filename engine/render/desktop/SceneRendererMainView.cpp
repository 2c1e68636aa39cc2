// The main view of SceneRenderer, and the picture it keeps while what it shows stands
// still (a window over stopped time): copying the picture costs a small part of drawing
// the view, and since it is drawn from the same key it is the same picture.
#include <string>

#include "engine/render/desktop/Gl.h"
#include "engine/render/desktop/SceneRenderer.h"
#include "engine/render/desktop/ViewKey.h"

namespace vh::desktop {
namespace {

// Frames in a row a view must show the same before its picture is drawn: a figure
// pausing for a frame is not worth a second drawing of the view.
constexpr int kSameFramesToKeep = 2;

}  // namespace

// The main view culled, lit and keyed before the frame before is shown: none of it is
// GL, so it runs while the rasteriser's threads finish that frame.
bool SceneRenderer::prepareMainView(const Camera& camera, int w, int h) {
    MainView& m = main_;
    m.cv = CameraView{};  // its programs' uniforms are set afresh
    if (!prepare(camera, w, h, light_, true, m.cv)) return false;
    cullInstances(m.cv.batches, m.cv.cull);
    // Each lamp costs every vertex: the main view leaves out those that light nothing in it.
    setLamps(light_, m.cv.view.eye, true);
    m.lines = LineBuilder::build(batcher_.lines(), m.cv.view.eye, camera.cullingMask);
    m.key = shownKey(m.cv, camera.backgroundColor, m.lines, w, h);
    // Kept apart from what the passes drawn before it cull.
    std::swap(m.visible, visible_);
    std::swap(m.draws, draws_);
    m.lampPositions = lampPositions_;
    m.lampColors = lampColors_;
    m.lampCount = lampCount_;
    return true;
}

void SceneRenderer::drawMainView(const Camera& camera, int w, int h, FrameStats& stats) {
    MainView& m = main_;
    if (!m.ready) return;
    m.ready = false;
    std::swap(m.visible, visible_);
    std::swap(m.draws, draws_);
    lampPositions_ = m.lampPositions;
    lampColors_ = m.lampColors;
    lampCount_ = m.lampCount;
    const CameraView& cv = m.cv;
    mainSameFrames_ = m.key == mainKey_ ? mainSameFrames_ + 1 : 0;
    mainKey_ = m.key;
    beginView(cv.area);
    if (colorCopyShader_.valid() && mainPicture_.stillKey == m.key) {
        copyPicture(mainPicture_, cv.area, false);
        stats.mainViewKept = true;
        endView();
        return;
    }
    mainPicture_.pending = colorCopyShader_.valid() && mainSameFrames_ >= kSameFramesToKeep &&
                           mainPicture_.resize(cv.area[2], cv.area[3]);
    clearView(camera.backgroundColor);
    drawShown(cv, {0, 0}, w, h, stats, true);
    drawLines(m.lines, cv.view, stats);
    endView();
}

void SceneRenderer::drawShown(const CameraView& cv, const std::array<int, 2>& origin, int w, int h,
                              FrameStats& stats, bool inTwo, bool upsideDown) {
    // A rectangle of the screen in the framebuffer drawn into.
    auto scissor = [&](const std::array<int, 4>& r) {
        const int y = r[1] - origin[1];
        glScissor(r[0] - origin[0], upsideDown ? cv.area[3] - y - r[3] : y, r[2], r[3]);
    };
    // Where the small views go on top, the main view's depth is the nearest: nothing
    // there is shaded only to be drawn over.
    glClearDepth(0.0);
    for (const Camera* c : smallViews_) {
        std::array<int, 4> over{};
        if (!areaOf(*c, w, h, over)) continue;
        scissor(over);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepth(1.0);
    scissor(cv.area);
    drawVisible(cv.view, stats, inTwo);
}

// The main view drawn again into its picture, after the frame's views: the next frame
// copies it if the view still shows the same.
void SceneRenderer::drawMainPicture(const Camera& camera, int w, int h, FrameStats& stats) {
    mainPicture_.pending = false;
    CameraView cv;
    if (!prepare(camera, w, h, light_, true, cv)) return;
    cullInstances(cv.batches, cv.cull);
    setLamps(light_, cv.view.eye, true);
    // Upside down, as the window's own buffer is laid out: the rasteriser then settles
    // the pixels on triangles' edges as it does drawing the view live.
    cv.view.viewProjection = glm::scale(glm::mat4(1), glm::vec3(1, -1, 1)) * cv.view.viewProjection;
    cv.view.mirrored = !cv.view.mirrored;
    mainPicture_.stillKey = mainKey_;
    mainPicture_.begin();
    glScissor(0, 0, cv.area[2], cv.area[3]);
    glEnable(GL_SCISSOR_TEST);
    clearView(camera.backgroundColor);
    drawShown(cv, {cv.area[0], cv.area[1]}, w, h, stats, false, true);
    drawLines(LineBuilder::build(batcher_.lines(), cv.view.eye, camera.cullingMask), cv.view,
              stats);
    endView();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::uint64_t SceneRenderer::shownKey(const CameraView& cv, const Color& background,
                                      const std::vector<LineVertex>& lines, int w, int h) const {
    const View& v = cv.view;
    const Lighting& l = *v.light;
    ViewKey key;
    key.add(&v.viewProjection, sizeof(v.viewProjection))
        .add(&v.eye, sizeof(v.eye))
        .add(cv.area.data(), sizeof(int) * cv.area.size())
        .add(&background, sizeof(background))
        .add(&v.fogColor, sizeof(v.fogColor))
        .add(&v.fogDensity, sizeof(v.fogDensity));
    const std::array<float, 13> lightParts = l.keyParts();
    const float shadowed = v.shadowed ? 1.0f : 0.0f;
    key.add(lightParts.data(), sizeof(lightParts)).add(&shadowed, sizeof(shadowed));
    key.add(&lampCount_, sizeof(lampCount_))
        .add(lampPositions_.data(), sizeof(lampPositions_))
        .add(lampColors_.data(), sizeof(lampColors_));
    // The map the view reads: what was drawn into it and where it lies.
    if (v.shadowed)
        key.add(&shadowVersion_, sizeof(shadowVersion_)).add(&shadowMatrix_, sizeof(shadowMatrix_));
    for (const Camera* c : smallViews_) {
        std::array<int, 4> over{};
        if (areaOf(*c, w, h, over)) key.add(over.data(), sizeof(int) * over.size());
    }
    for (const Draw& d : draws_) {
        const MeshBatch& b = *d.batch;
        const int kind[] = {static_cast<int>(b.mesh),
                            b.grid.x,
                            b.grid.y,
                            b.grid.z,
                            b.face ? 1 : 0,
                            b.transparent ? 1 : 0,
                            static_cast<int>(d.detail),
                            d.moonless ? 1 : 0};
        key.add(kind, sizeof(kind)).add(b.texture.data(), b.texture.size());
        key.addWords(visible_.data() + d.offset, d.count * sizeof(MeshInstance));
    }
    key.addWords(lines.data(), lines.size() * sizeof(LineVertex));
    return key.value();
}

}  // namespace vh::desktop
