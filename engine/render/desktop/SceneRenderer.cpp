#include "engine/render/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/desktop/CameraStack.h"
#include "engine/render/desktop/Gl.h"
#include "engine/render/desktop/LineBuilder.h"
#include "engine/render/desktop/PrimitiveMesh.h"
#include "engine/render/desktop/StageClock.h"
#include "engine/render/desktop/ViewKey.h"
#include "engine/ui/UIRect.h"

namespace vh::desktop {
namespace {

// Lit in linear light per vertex: colours are authored in sRGB, lamps fall off
// smoothly to their range and fog swallows what they do not reach; large boxes and
// planes come cut into cells of about a metre (PrimitiveMesh::gridFor), so a lamp's
// pool follows its falloff. A software rasteriser pays for every instruction of the
// fragment shader on every pixel, and runs both sides of a branch, so the fragment
// shader only colours: one texture lookup, fog and a filmic curve, and each kind of
// surface (plain colour, world-mapped texture, uv texture; lit or plain) is its own
// program. Textures on boxes, spheres and the like are projected from the world axes,
// so a long wall repeats its pattern instead of stretching it.
const char* kMeshVertex = R"(
#define MAX_LAMPS 8
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iExtra;
uniform mat4 uViewProjection;
uniform float uUvScale;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLampCount;
uniform vec4 uLampPosition[MAX_LAMPS];  // xyz, w = 1 / range squared
uniform vec3 uLampColor[MAX_LAMPS];
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform mat4 uShadowMatrix;  // world to the house's shadow map: x, y and depth in 0..1
// Everything but the texture is multiplied in per vertex (fog and lamps vary slowly
// across the metre cells), so the fragment shader reads, multiplies and adds.
out vec3 vLit;  // colour times light and exposure, times what the fog leaves of it
out float vAlpha;
out float vFog;  // how much of the fog's colour covers the point
out vec2 vUv;
#ifdef SHADOWS
out vec3 vMoon;    // the shadowed light's part, kept apart from vLit
out vec3 vShadow;  // where the point falls in the shadow map
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
#if defined(TEXTURE_WORLD)
    // Along the face's main axis: the house is made of boxes.
    vec3 w = abs(n);
    vec3 p = world.xyz * 0.5;
    vUv = w.x > w.y && w.x > w.z ? vec2(p.z, -p.y) : (w.y > w.z ? vec2(p.x, p.z) : vec2(p.x, -p.y));
#elif defined(TEXTURE_UV)
    vUv = aUv * uUvScale;
#else
    vUv = vec2(0.0);
#endif
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vAlpha = iColor.a;
#ifdef PLAIN
    vLit = iColor.rgb * (uAmbientSky + uLightColor * diffuse + iExtra.x * 0.5);
    vFog = 0.0;
#else
    vec3 albedo = iColor.rgb * iColor.rgb;  // gamma 2: close to sRGB and cheap
#ifdef SHADOWS
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + iExtra.x;
    vShadow = (uShadowMatrix * world).xyz;
#else
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * diffuse + iExtra.x;
#endif
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPosition[i].xyz - world.xyz;
        float d2 = dot(d, d);
        float k = max(1.0 - d2 * uLampPosition[i].w, 0.0);
        float wrap = max(dot(n, d) * inversesqrt(d2 + 1e-4) * 0.8 + 0.2, 0.0);
        light += uLampColor[i] * (k * k) * wrap;
    }
    float clear = exp(-uFogDensity * length(world.xyz - uCameraPosition));
    vec3 seen = albedo * (1.6 * clear);  // 1.6: the exposure, before the filmic curve
    vLit = seen * light;
    vFog = 1.0 - clear;
#ifdef SHADOWS
    vMoon = seen * uLightColor * diffuse;
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
in vec3 vLit;
in float vAlpha;
in float vFog;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uFogColor;  // linear, exposure included
#ifdef SHADOWS
in vec3 vMoon;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;
// The colour buffer clamps to 0..1 itself, and x is never negative.
vec3 filmic(vec3 x) { return (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14); }
void main() {
#ifdef SHADOWS
    vec3 c = vLit + vMoon * texture(uShadowMap, vShadow);
#else
    vec3 c = vLit;
#endif
#if defined(TEXTURE_WORLD) || defined(TEXTURE_UV)
    vec4 t = texture(uTexture, vUv);
    float alpha = vAlpha * t.a;
#ifdef PLAIN
    c *= t.rgb;
#else
    c *= t.rgb * t.rgb;
#endif
#else
    float alpha = vAlpha;
#endif
#ifdef PLAIN
    fragColor = vec4(c, alpha);
#else
    fragColor = vec4(sqrt(filmic(c + uFogColor * vFog)), alpha);
#endif
}
)";

const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The shadow maps keep only depth.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A kept picture copied into a view, depth and all.
const char* kCopyVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFragment = R"(#version 330 core
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec2 uOrigin;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy - uOrigin);
    fragColor = texelFetch(uColor, p, 0);
    gl_FragDepth = texelFetch(uDepth, p, 0).r;
}
)";

// The main view's picture, colour only (nothing is drawn over it), kept upside down.
const char* kColorCopyFragment = R"(#version 330 core
uniform sampler2D uColor;
uniform vec2 uOrigin;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy - uOrigin);
    fragColor = texelFetch(uColor, ivec2(p.x, textureSize(uColor, 0).y - 1 - p.y), 0);
}
)";

const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr float kExposure = 1.6f;  // as the vertex shader's
constexpr float kSmallestPixels =
    0.75f;  // an instance's radius on screen below which it is not drawn
constexpr float kCoarseBelowPixels =
    12.0f;  // a round mesh's radius on screen below which it is coarse
constexpr float kSmallestCellPixels =
    6.0f;  // a face tile's cells on screen below which it takes half as many
constexpr std::size_t kMostOccluders = 16;  // the largest on screen hide what is behind them
constexpr int kShadowSize = 2048;
constexpr float kMovingShadowReach =
    25.0f;                                // moving casters farther from the camera are not redrawn
constexpr float kShadowBoxStep = 1.0f;    // the map's box grows in whole metres, so it stays put
constexpr float kShadowBias = 0.03f;      // metres towards the light a point is read from
constexpr int kLampRedrawFrames = 4;      // a kept picture follows its lamps' flicker this often
constexpr float kLampMoved = 1.0f / 256;  // metres (and range term) a lamp moves unseen
constexpr float kLampShade = 0.03f;       // of a lamp's brightness, changing unseen

// A box in the light's space: x and y across the light, z the distance along it.
struct LightBox {
    glm::vec3 lo{1e30f}, hi{-1e30f};
    void add(const glm::vec3& p, float r) {
        lo = glm::min(lo, p - r);
        hi = glm::max(hi, p + r);
    }
    bool empty() const { return lo.x > hi.x; }
    // World to the box's unit cube, from the light's view.
    glm::mat4 unit(const glm::mat4& lightView) const {
        const glm::vec3 size = glm::max(hi - lo, glm::vec3(1e-3f));
        return glm::scale(glm::mat4(1), 1.0f / size) * glm::translate(glm::mat4(1), -lo) *
               lightView;
    }
};

// The light's view: along its direction, z growing away from it.
glm::mat4 lightViewOf(const glm::vec3& direction) {
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 flip(1);
    flip[2][2] = -1;
    return flip * glm::lookAt(-direction, glm::vec3(0), up);
}

// A unit cube matrix as clip space.
glm::mat4 clipOf(const glm::mat4& unit) {
    return glm::translate(glm::mat4(1), glm::vec3(-1)) * glm::scale(glm::mat4(1), glm::vec3(2)) *
           unit;
}

// What a batch's instance covers: its centre and radius (a face tile's own).
void boundsOf(const MeshBatch& b, const MeshInstance& inst, glm::vec3& centre, float& r) {
    centre = glm::vec3(inst.model[3]);
    if (b.face) {
        centre += 0.5f * glm::vec3(inst.model[2]);
        r = 0.5f * std::sqrt(glm::dot(glm::vec3(inst.model[0]), glm::vec3(inst.model[0])) +
                             glm::dot(glm::vec3(inst.model[1]), glm::vec3(inst.model[1])));
        return;
    }
    // The unit meshes' reach from their centre (the plane is 10 x 10).
    const float reach = b.mesh == PrimitiveType::Plane ? 7.1f : 1.2f;
    r = reach *
        std::max({glm::length(glm::vec3(inst.model[0])), glm::length(glm::vec3(inst.model[1])),
                  glm::length(glm::vec3(inst.model[2]))});
}

// One piece's key, for sums and mixes of many.
std::uint64_t wordsKey(const void* data, std::size_t bytes) {
    return ViewKey().addWords(data, bytes).value();
}
std::uint64_t keyOf(const void* data, std::size_t bytes) {
    return ViewKey().add(data, bytes).value();
}

// The shader's gamma 2.
glm::vec3 linear(const Color& c) { return glm::vec3(c.r * c.r, c.g * c.g, c.b * c.b); }

// The coarse detail of a face tile: half the cells each way.
MeshGrid halved(MeshGrid g) { return {std::max(g.x / 2, 1), std::max(g.y / 2, 1), 1}; }

// GL takes a buffer offset as a pointer.
const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// A per-vertex float attribute of the bound buffer, switched on.
void floatAttribute(GLuint index, GLint count, std::size_t stride, std::size_t at) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          offset(at));
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteVertexArrays(1, &copyVao_);
}

bool SceneRenderer::init() {
    // The surface kinds, in the order of `programFor`'s index.
    const char* kinds[kProgramCount] = {"",
                                        "#define TEXTURE_WORLD\n",
                                        "#define TEXTURE_UV\n",
                                        "#define PLAIN\n",
                                        "#define PLAIN\n#define TEXTURE_WORLD\n",
                                        "#define PLAIN\n#define TEXTURE_UV\n",
                                        "#define SHADOWS\n",
                                        "#define SHADOWS\n#define TEXTURE_WORLD\n",
                                        "#define SHADOWS\n#define TEXTURE_UV\n"};
    for (int i = 0; i < kProgramCount; ++i) {
        const std::string head = std::string("#version 330 core\n") + kinds[i];
        if (!meshShaders_[i].build("mesh", (head + kMeshVertex).c_str(),
                                   (head + kMeshFragment).c_str()))
            return false;
    }
    if (!lineShader_.build("line", kLineVertex, kLineFragment)) return false;
    shadowsReady_ =
        depthShader_.build("depth", kDepthVertex, kDepthFragment) && shadowMap_.init(kShadowSize);
    if (copyShader_.build("copy", kCopyVertex, kCopyFragment)) {
        glGenVertexArrays(1, &copyVao_);
        colorCopyShader_.build("colour copy", kCopyVertex, kColorCopyFragment);
    }
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    floatAttribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, position));
    floatAttribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, color));
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

// A batch's mesh in a detail, uploaded the first time it is drawn.
const SceneRenderer::GpuMesh& SceneRenderer::meshFor(const MeshBatch& batch, MeshDetail detail) {
    const int kind =
        (batch.face ? -1 : static_cast<int>(batch.mesh)) + (detail == MeshDetail::Coarse ? 100 : 0);
    auto [it, added] = meshes_.try_emplace({kind, batch.grid});
    GpuMesh& m = it->second;
    if (!added) return m;
    const MeshData data =
        batch.face
            ? PrimitiveMesh::boxFace(detail == MeshDetail::Coarse ? halved(batch.grid) : batch.grid)
            : PrimitiveMesh::build(batch.mesh, batch.grid, detail);
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    floatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    return m;
}

// The program for a batch's surface, its view's uniforms set the first time this view uses it.
const ShaderProgram& SceneRenderer::programFor(const MeshBatch& b, const View& v, bool moonless) {
    const bool flat = b.mesh == PrimitiveType::Plane || b.mesh == PrimitiveType::Quad;
    const int texture = b.texture.empty() ? 0 : (flat ? 2 : 1);
    const int index = (v.light->toneMapped ? (v.shadowed && !moonless ? 6 : 0) : 3) + texture;
    const ShaderProgram& p = meshShaders_[index];
    p.use();
    if (v.ready & (1u << index)) return p;
    v.ready |= 1u << index;
    const Lighting& light = *v.light;
    p.set("uViewProjection", v.viewProjection);
    p.set("uLightDirection", light.direction);
    p.set("uLightColor", light.color);
    p.set("uAmbientSky", light.ambientSky);
    p.set("uAmbientGround", light.ambientGround);
    p.set("uCameraPosition", v.eye);
    p.set("uFogColor", v.fogColor);
    glUniform1f(p.uniform("uFogDensity"), v.fogDensity);
    glUniform1i(p.uniform("uLampCount"), lampCount_);
    glUniform4fv(p.uniform("uLampPosition"), kMaxLamps, &lampPositions_[0].x);
    glUniform3fv(p.uniform("uLampColor"), kMaxLamps, &lampColors_[0].x);
    p.set("uTexture", 0);
    if (index >= 6) {
        p.set("uShadowMatrix", shadowMatrix_);
        p.set("uShadowMap", 1);
    }
    return p;
}

// One draw call of a run of instances, counted in the frame's figures.
void SceneRenderer::drawInstances(const GpuMesh& m, const Draw& d, FrameStats& stats) const {
    glBindVertexArray(m.vao);
    pointInstances(d.offset);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(d.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(d.count) * m.indexCount / 3;
}

// Instance attributes read from `firstInstance` on in the shared instance buffer.
void SceneRenderer::pointInstances(std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(
            3 + col, 4, GL_FLOAT, GL_FALSE, stride,
            offset(base + offsetof(MeshInstance, model) + col * sizeof(glm::vec4)));
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribPointer(
            7 + row, 4, GL_FLOAT, GL_FALSE, stride,
            offset(base + offsetof(MeshInstance, normalColumns) + row * sizeof(glm::vec4)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(base + offsetof(MeshInstance, extra)));
}

SceneRenderer::Lighting SceneRenderer::lighting(const Engine& engine) const {
    Lighting out;
    const Light* sun = nullptr;
    const float now = static_cast<float>(Time::time());
    for (const Light* l : engine.findObjectsOfType<Light>()) {
        if (!l->isLit()) continue;
        if (l->type == LightType::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
            continue;
        }
        // A flickering lamp dips now and then, never quite out.
        float k = l->intensity;
        if (l->flicker > 0) {
            const float wobble = 0.5f + 0.5f * std::sin(now * 13.0f) * std::sin(now * 5.3f + 1.7f);
            k *= 1 - l->flicker * std::pow(wobble, 6.0f);
        }
        out.lamps.push_back({l->transform().position(), l->range, linear(l->color) * k});
    }
    for (const Vec3& at : batcher_.carriedLamps())
        out.lamps.push_back({at, 5.0f, glm::vec3(1.0f, 0.62f, 0.3f) * 1.4f});
    if (!sun) return out;
    out.direction = glm::normalize(sun->transform().forward());
    out.color = linear(sun->color) * sun->intensity;
    if (sun->ambient.a > 0) {
        out.toneMapped = true;
        out.shadows = sun->shadows;
        out.shadowMask = sun->shadowMask;
        out.ambientSky = glm::vec3(sun->ambient.r, sun->ambient.g, sun->ambient.b);
        out.ambientGround = out.ambientSky * glm::vec3(0.7f, 0.65f, 0.6f);
        out.fogDensity = sun->fogDensity;
    } else {
        out.ambientSky = out.ambientGround = glm::vec3(0.35f);
        out.color = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    }
    return out;
}

void SceneRenderer::prepare(const Engine& engine, int w, int h, FrameStats& stats,
                            StageClock& clock) {
    cameras_.clear();
    widest_ = nullptr;
    prepared_ = ready_;
    if (!ready_) return;
    fitToFrames(w, h);
    cameras_ = CameraStack::choose(Camera::allCameras());
    batcher_.gather(engine);
    // Near things first: the depth test then skips most of what lies behind them,
    // and shading is what a software rasteriser spends its time on.
    if (!cameras_.empty()) {
        widest_ = *std::max_element(
            cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
                return a->rect.width * a->rect.height < b->rect.width * b->rect.height;
            });
        batcher_.sortFrontToBack(widest_->transform().position());
    }
    stats.renderers = batcher_.rendererCount();
    stats.figures = batcher_.figureCount();
    stats.batches = static_cast<int>(batcher_.batches().size());
    light_ = lighting(engine);
    stats.lamps = static_cast<int>(light_.lamps.size());
    stats.cameras = static_cast<int>(cameras_.size());
    shadowsOn_ = shadowsReady_ && light_.shadows && widest_;
    if (!shadowsOn_) shadowKey_ = 0;
    smallViews_.assign(cameras_.begin(), cameras_.end());
    std::erase(smallViews_, widest_);
    main_.ready = widest_ && prepareMainView(*widest_, w, h);
    stats.mainViewMs += clock.lap();  // the frame's gathering, counted with the main view
}

void SceneRenderer::draw(int w, int h, FrameStats& stats, StageClock& clock) {
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<Camera*> cameras = prepared_ ? cameras_ : std::vector<Camera*>{};
    // A camera over the whole screen clears it itself: clearing costs a software rasteriser.
    if (cameras.empty() || !CameraStack::coversScreen(cameras.front()->rect)) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!prepared_) return;
    prepared_ = false;
    // Last frame's pictures, readable now that nothing is in flight.
    shadowMap_.publish();
    for (auto& [camera, cache] : caches_) cache->publish();
    mainPicture_.publish();

    const Camera* widest = widest_;
    const Lighting& light = light_;
    // The map is brought up to date after the frame (drawForNextFrame), for the next one:
    // the views then never wait for its rasterising. Only a map never drawn is drawn first.
    if (shadowsOn_ && shadowKey_ == 0) {
        drawShadows(light, widest->transform().position(), stats);
        shadowMap_.publish();
    }
    for (const Camera* c : cameras) {
        drawCamera(*c, w, h, light, c == widest, stats);
        // The rasteriser's threads start on the main view while this one goes on.
        if (c == widest) glFlush();
        (c == widest ? stats.mainViewMs : stats.otherViewsMs) += clock.lap();
    }
    // The pictures of views gone.
    std::erase_if(caches_, [&](const auto& entry) {
        return std::find(cameras.begin(), cameras.end(), entry.first) == cameras.end();
    });
    drawn_ = true;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glBindVertexArray(0);
}

void SceneRenderer::drawForNextFrame(int w, int h, FrameStats& stats, StageClock& clock) {
    if (!drawn_) return;
    drawn_ = false;
    if (shadowsOn_) {
        drawShadows(light_, widest_->transform().position(), stats);
        stats.shadowMs += clock.lap();
    }
    if (mainPicture_.pending) {
        drawMainPicture(*widest_, w, h, stats);
        stats.mainViewMs += clock.lap();
    }
    for (const Camera* c : cameras_)
        if (auto it = caches_.find(c); it != caches_.end() && it->second->pending) {
            drawPicture(*c, *it->second, w, h, light_, stats);
            stats.otherViewsMs += clock.lap();
        }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glBindVertexArray(0);
}

// The instances of `batches` whose bounding sphere meets the view and is not wholly
// behind an occluder, leaving out those smaller than a pixel there (a book's spine on
// the minimap) and the tiles of box faces turned away; round meshes small on screen
// take the coarse detail. Fills `visible_` and `draws_`.
void SceneRenderer::cullInstances(const std::vector<const MeshBatch*>& batches,
                                  const CullView& view) {
    glm::vec4 planes[6];
    const glm::mat4 t = glm::transpose(view.viewProjection);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = t[3] + t[i];
        planes[2 * i + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    visible_.clear();
    draws_.clear();
    for (const MeshBatch* batch : batches) {
        const MeshBatch& b = *batch;
        const bool lod = b.face ? b.grid.x * b.grid.y > 1 : PrimitiveMesh::round(b.mesh);
        // A tile's cells across, on screen, per pixel of the tile's radius.
        const float cellsPerRadius =
            b.face ? 2.0f / std::sqrt(static_cast<float>(b.grid.x * b.grid.x + b.grid.y * b.grid.y))
                   : 0.0f;
        for (auto& bucket : sorted_) bucket.clear();
        for (const MeshInstance& inst : b.instances) {
            if (view.casters && inst.extra.w <= 0 && inst.extra.z <= 0) continue;
            if (view.keep != Keep::All &&
                (!b.transparent && inst.extra.w > 0) != (view.keep == Keep::Still))
                continue;
            glm::vec3 centre;
            float r;
            boundsOf(b, inst, centre, r);
            if (b.face) {
                const float facing =
                    glm::dot(view.orthographic ? view.towardsEye : view.eye - centre,
                             glm::vec3(inst.normalColumns[2]));
                if (view.backFaces ? facing >= 0 : facing <= 0) continue;
            }
            const float w = view.orthographic ? 1.0f : glm::dot(t[3], glm::vec4(centre, 1));
            const float pixels =
                w > 0 ? r * view.pixelsPerUnit / w : 1e9f;  // about the eye: near enough
            if (pixels < kSmallestPixels) continue;
            bool inside = true;
            for (const glm::vec4& p : planes)
                if (glm::dot(glm::vec3(p), centre) + p.w < -r) {
                    inside = false;
                    break;
                }
            if (!inside) continue;
            bool behind = false;
            for (const Hidden& h : hidden_) {
                behind = true;
                for (const glm::vec4& p : h.planes)
                    if (glm::dot(glm::vec3(p), centre) + p.w < r) {
                        behind = false;
                        break;
                    }
                if (behind) break;
            }
            if (behind) continue;
            const bool small = b.face ? pixels * cellsPerRadius < kSmallestCellPixels
                                      : pixels < kCoarseBelowPixels;
            const bool coarse = lod && (small || !view.detail);
            const bool moonless =
                view.splitMoonless && b.face &&
                glm::dot(glm::vec3(inst.normalColumns[2]), view.towardsLight) <= 0;
            sorted_[(coarse ? 1 : 0) + (moonless ? 2 : 0)].push_back(inst);
        }
        for (std::size_t k = 0; k < sorted_.size(); ++k) {
            if (sorted_[k].empty()) continue;
            draws_.push_back({batch, k % 2 ? MeshDetail::Coarse : MeshDetail::Fine, visible_.size(),
                              sorted_[k].size(), k >= 2});
            visible_.insert(visible_.end(), sorted_[k].begin(), sorted_[k].end());
        }
    }
}

// The occluders that hide the most from `eye`, each as the five planes that bound
// what lies behind it.
void SceneRenderer::chooseOccluders(const glm::vec3& eye, const glm::mat4& viewProjection,
                                    int cullingMask) {
    hidden_.clear();
    const glm::mat4 t = glm::transpose(viewProjection);
    std::vector<std::pair<float, const Occluder*>> ranked;
    for (const Occluder& o : batcher_.occluders()) {
        if (!(static_cast<unsigned>(cullingMask) & (1u << static_cast<unsigned>(o.layer))))
            continue;
        const float r = glm::length(o.halfU + o.halfV);
        const float w = glm::dot(t[3], glm::vec4(o.centre, 1));
        if (w + r <= 0) continue;  // behind the camera
        const float d2 = glm::dot(o.centre - eye, o.centre - eye) + 1e-3f;
        ranked.emplace_back(-4 * glm::length(o.halfU) * glm::length(o.halfV) / d2, &o);
    }
    const std::size_t n = std::min(ranked.size(), kMostOccluders);
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(n),
                      ranked.end());
    for (std::size_t k = 0; k < n; ++k) {
        const Occluder& o = *ranked[k].second;
        glm::vec3 normal = glm::normalize(glm::cross(o.halfU, o.halfV));
        float side = glm::dot(eye - o.centre, normal);
        if (std::abs(side) < 0.05f) continue;  // seen edge on: hides nothing
        if (side > 0) normal = -normal;        // towards what it hides
        const glm::vec3 corners[4] = {o.centre - o.halfU - o.halfV, o.centre + o.halfU - o.halfV,
                                      o.centre + o.halfU + o.halfV, o.centre - o.halfU + o.halfV};
        Hidden h;
        h.planes[0] = glm::vec4(normal, -glm::dot(normal, o.centre));
        for (int i = 0; i < 4; ++i) {
            glm::vec3 n = glm::normalize(glm::cross(corners[i] - eye, corners[(i + 1) % 4] - eye));
            if (glm::dot(n, o.centre - eye) < 0) n = -n;  // the rectangle's middle inside
            h.planes[1 + i] = glm::vec4(n, -glm::dot(n, eye));
        }
        hidden_.push_back(h);
    }
}

// Cameras framed by a canvas widget take its place on the screen.
void SceneRenderer::fitToFrames(int w, int h) {
    const Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
    for (Camera* c : Camera::allCameras()) {
        GameObject* frame = c->screenFrame.get();
        const UIRect* r = frame ? frame->GetComponent<UIRect>() : nullptr;
        if (!r) continue;
        const ScreenRect px = r->screenRect(screen);
        const float inset = c->frameInset * std::min(px.width, px.height) / 200.0f;
        c->rect = {(px.x + inset) / screen.x, 1 - (px.y + px.height - inset) / screen.y,
                   std::max(px.width - 2 * inset, 1.0f) / screen.x,
                   std::max(px.height - 2 * inset, 1.0f) / screen.y};
    }
}

// The lamps nearest the camera (by the edge of their reach) light the view; with
// `reachingDrawn`, only those whose reach meets an instance the pass keeps (`draws_`).
void SceneRenderer::setLamps(const Lighting& light, const Vec3& eye, bool reachingDrawn) {
    lampOrder_.clear();
    for (std::size_t i = 0; i < light.lamps.size(); ++i) {
        bool reaches = !reachingDrawn;
        const glm::vec3 at = light.lamps[i].position;
        for (std::size_t d = 0; d < draws_.size() && !reaches; ++d)
            for (std::size_t k = draws_[d].offset; k < draws_[d].offset + draws_[d].count; ++k) {
                glm::vec3 centre;
                float r;
                boundsOf(*draws_[d].batch, visible_[k], centre, r);
                const float reach = r + light.lamps[i].range;
                if (glm::dot(centre - at, centre - at) < reach * reach) {
                    reaches = true;
                    break;
                }
            }
        if (reaches) lampOrder_.push_back(i);
    }
    auto reach = [&](std::size_t i) {
        return glm::distance(light.lamps[i].position, eye) - light.lamps[i].range;
    };
    const std::size_t n = std::min<std::size_t>(lampOrder_.size(), kMaxLamps);
    std::partial_sort(lampOrder_.begin(), lampOrder_.begin() + static_cast<std::ptrdiff_t>(n),
                      lampOrder_.end(),
                      [&](std::size_t a, std::size_t b) { return reach(a) < reach(b); });
    lampPositions_ = {};
    lampColors_ = {};
    for (std::size_t k = 0; k < n; ++k) {
        const Lighting::Lamp& l = light.lamps[lampOrder_[k]];
        const float range = std::max(l.range, 0.01f);
        lampPositions_[k] = glm::vec4(l.position, 1 / (range * range));
        lampColors_[k] = l.color;
    }
    lampCount_ = static_cast<int>(n);
}

// The casters that stand still, each by its placement and shape, boxed in the light's space.
std::vector<StillCasters::Caster> SceneRenderer::stillCastersOf(
    const std::vector<const MeshBatch*>& casters, const glm::mat4& lightView) {
    std::vector<StillCasters::Caster> out;
    for (const MeshBatch* b : casters) {
        const std::uint64_t shape =
            static_cast<std::uint64_t>(b->mesh) * 2 + static_cast<std::uint64_t>(b->face);
        for (const MeshInstance& inst : b->instances) {
            if (inst.extra.w <= 0) continue;
            glm::vec3 centre;
            float r;
            boundsOf(*b, inst, centre, r);
            const glm::vec3 at(lightView * glm::vec4(centre, 1));
            out.push_back(
                {(wordsKey(&inst.model, sizeof(inst.model)) ^ shape) * 0x9e3779b97f4a7c15ull,
                 at - r, at + r});
        }
    }
    return out;
}

void SceneRenderer::drawShadows(const Lighting& light, const Vec3& eye, FrameStats& stats) {
    std::vector<const MeshBatch*> casters;
    for (const MeshBatch* b : batcher_.batchesFor(light.shadowMask))
        if (!b->transparent && b->mesh != PrimitiveType::Plane && b->mesh != PrimitiveType::Quad)
            casters.push_back(b);
    const glm::mat4 lightView = lightViewOf(light.direction);
    LightBox all, moving;
    // Both the same whatever order the instances come in (sorted by distance).
    std::uint64_t still = 0, movingKey = 0;
    for (const MeshBatch* b : casters)
        for (const MeshInstance& inst : b->instances) {
            glm::vec3 centre;
            float r;
            boundsOf(*b, inst, centre, r);
            const glm::vec3 at(lightView * glm::vec4(centre, 1));
            all.add(at, r);
            if (inst.extra.w > 0) {
                still += wordsKey(&inst.model, sizeof(inst.model));
            } else if (inst.extra.z > 0 &&
                       glm::distance(centre, glm::vec3(eye)) < kMovingShadowReach) {
                moving.add(at, r);
                movingKey += wordsKey(&inst.model, sizeof(inst.model));
            }
        }
    if (all.empty()) {
        // Nothing casts: every point reads the lit border.
        shadowMatrix_ = glm::translate(glm::mat4(1), glm::vec3(-1, -1, 0)) *
                        glm::scale(glm::mat4(1), glm::vec3(0));
        shadowKey_ = 0;
        return;
    }
    all.lo = glm::floor(all.lo / kShadowBoxStep - 1.0f) * kShadowBoxStep;
    all.hi = glm::ceil(all.hi / kShadowBoxStep + 1.0f) * kShadowBoxStep;
    // Where the map lies: moved, it is drawn whole.
    const std::uint64_t place =
        keyOf(&light.direction, sizeof(light.direction)) * 31 + keyOf(&all, sizeof(all));
    const std::uint64_t key = still ^ place;
    const glm::mat4 unit = all.unit(lightView);
    // Read a little towards the light, so a lit face never shades itself.
    shadowMatrix_ =
        glm::translate(glm::mat4(1), glm::vec3(0, 0, -kShadowBias / (all.hi.z - all.lo.z))) * unit;
    hidden_.clear();
    CullView cull;
    cull.viewProjection = clipOf(unit);
    cull.pixelsPerUnit = kShadowSize / std::max(all.hi.x - all.lo.x, all.hi.y - all.lo.y);
    cull.orthographic = true;
    cull.towardsEye = -light.direction;
    cull.backFaces = true;  // the far sides: what faces the light never shadows itself
    cull.detail = false;
    cull.casters = true;
    // Where the moving casters are and were, with everything that casts there.
    LightBox region = moving;
    if (movedLo_.x <= movedHi_.x) {
        region.add(movedLo_, 0);
        region.add(movedHi_, 0);
    }
    if (key != shadowKey_) {
        const bool whole = shadowKey_ == 0 || place != shadowPlace_;
        // What stands still has changed (a door has closed): there too.
        stillCasters_.replace(stillCastersOf(casters, lightView), region.lo, region.hi);
        shadowKey_ = key;
        shadowPlace_ = place;
        if (whole) {
            drawDepth(casters, cull, cull.viewProjection, {0, 0, kShadowSize, kShadowSize}, stats);
            movedLo_ = moving.lo;
            movedHi_ = moving.hi;
            movedKey_ = movingKey;
            return;
        }
    } else if (movingKey == movedKey_) {
        return;  // figures standing still (time stopped under a window) are where the map has them
    }
    movedKey_ = movingKey;
    movedLo_ = moving.lo;
    movedHi_ = moving.hi;
    if (region.empty()) return;
    region.lo.z = all.lo.z;
    region.hi.z = all.hi.z;
    const glm::vec3 size = all.hi - all.lo;
    const glm::vec2 from = glm::floor((glm::vec2(region.lo) - glm::vec2(all.lo)) / glm::vec2(size) *
                                      float(kShadowSize)) -
                           2.0f;
    const glm::vec2 to = glm::ceil((glm::vec2(region.hi) - glm::vec2(all.lo)) / glm::vec2(size) *
                                   float(kShadowSize)) +
                         2.0f;
    const glm::ivec2 a = glm::clamp(glm::ivec2(from), 0, kShadowSize),
                     b = glm::clamp(glm::ivec2(to), 0, kShadowSize);
    if (b.x <= a.x || b.y <= a.y) return;
    const glm::mat4 draw = cull.viewProjection;
    cull.viewProjection = clipOf(region.unit(lightView));
    drawDepth(casters, cull, draw, {a.x, a.y, b.x - a.x, b.y - a.y}, stats);
}

// Draws the casters `cull` keeps into the shadow map through `viewProjection`, inside `area`.
void SceneRenderer::drawDepth(const std::vector<const MeshBatch*>& casters, const CullView& cull,
                              const glm::mat4& viewProjection, const std::array<int, 4>& area,
                              FrameStats& stats) {
    ++shadowVersion_;
    cullInstances(casters, cull);
    shadowMap_.begin(area[0], area[1], area[2], area[3]);
    if (!visible_.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glFrontFace(GL_CCW);
        depthShader_.use();
        depthShader_.set("uViewProjection", viewProjection);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(visible_.size() * sizeof(MeshInstance)),
                     visible_.data(), GL_STREAM_DRAW);
        for (const Draw& d : draws_) {
            drawInstances(meshFor(*d.batch, d.detail), d, stats);
        }
        glCullFace(GL_BACK);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The pixels a camera draws (x, y, width, height); false when none.
bool SceneRenderer::areaOf(const Camera& camera, int w, int h, std::array<int, 4>& area) {
    const ViewportRect& r = camera.rect;
    const int x0 = static_cast<int>(std::lround(std::max(r.x, 0.0f) * w));
    const int y0 = static_cast<int>(std::lround(std::max(r.y, 0.0f) * h));
    const int x1 = static_cast<int>(std::lround(std::min(r.x + r.width, 1.0f) * w));
    const int y1 = static_cast<int>(std::lround(std::min(r.y + r.height, 1.0f) * h));
    if (x1 <= x0 || y1 <= y0) return false;
    area = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// A camera's view this frame: false when it covers no pixel.
bool SceneRenderer::prepare(const Camera& camera, int w, int h, const Lighting& light, bool main,
                            CameraView& out) {
    if (!areaOf(camera, w, h, out.area)) return false;

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProjection = camera.projectionMatrix() * view;
    View& v = out.view;
    v.light = &light;
    v.viewProjection = viewProjection;
    v.eye = camera.transform().position();
    v.fogColor = linear(camera.backgroundColor) * kExposure;
    v.fogDensity = camera.orthographic ? 0.0f : light.fogDensity;
    v.shadowed = main && shadowsOn_;
    // The view flips z (the world is authored with +z forward): that mirrors the winding.
    v.mirrored = glm::determinant(glm::mat3(view)) < 0;
    setLamps(light, v.eye);

    out.batches = batcher_.batchesFor(camera.cullingMask);
    // Only what the camera can see goes up: vertices cost a software rasteriser as much as pixels.
    CullView& cull = out.cull;
    cull.viewProjection = viewProjection;
    cull.pixelsPerUnit = camera.projectionMatrix()[1][1] * 0.5f * static_cast<float>(out.area[3]);
    cull.orthographic = camera.orthographic;
    cull.eye = v.eye;
    cull.towardsEye = -camera.transform().forward();
    cull.splitMoonless = v.shadowed;
    cull.towardsLight = -light.direction;
    if (camera.orthographic)
        hidden_.clear();
    else
        chooseOccluders(v.eye, viewProjection, camera.cullingMask);
    return true;
}

void SceneRenderer::drawCamera(const Camera& camera, int w, int h, const Lighting& light, bool main,
                               FrameStats& stats) {
    if (main) {
        drawMainView(camera, w, h, stats);
        return;
    }
    CameraView cv;
    if (!prepare(camera, w, h, light, main, cv)) return;
    // A small view keeps the picture of what stands still in it; only what moves is drawn
    // over it each frame. The picture is drawn again after the frame's views, so this
    // one never waits for it: when what stands still has changed, this frame draws it all.
    ViewCache* cache = nullptr;
    if (copyShader_.valid()) {
        auto& slot = caches_[&camera];
        if (!slot) slot = std::make_unique<ViewCache>();
        if (slot->resize(cv.area[2], cv.area[3])) cache = slot.get();
    }
    bool kept = false;
    if (cache) {
        ++cache->age;
        kept = stillKey(cv.batches, cv.view, cv.area, camera.backgroundColor) == cache->stillKey;
        // A flickering lamp would draw it every frame: lamps alone draw it now and then.
        cache->pending = !kept || (lampsChanged(*cache) && cache->age >= kLampRedrawFrames);
    }
    beginView(cv.area);
    if (kept) {
        copyPicture(*cache, cv.area);
        cv.cull.keep = Keep::Moving;
    } else {
        clearView(camera.backgroundColor);
    }
    cullInstances(cv.batches, cv.cull);
    drawVisible(cv.view, stats);
    drawLines(LineBuilder::build(batcher_.lines(), cv.view.eye, camera.cullingMask), cv.view,
              stats);
    endView();
}

void SceneRenderer::drawLines(const std::vector<LineVertex>& lines, const View& v,
                              FrameStats& stats) {
    if (lines.empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lineShader_.use();
    lineShader_.set("uViewProjection", v.viewProjection);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(LineVertex)),
                 lines.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lines.size()));
    ++stats.drawCalls;
    stats.lineVertices += static_cast<int>(lines.size());
}

void SceneRenderer::endView() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// A kept picture drawn again from what stands still in its view now.
void SceneRenderer::drawPicture(const Camera& camera, ViewCache& cache, int w, int h,
                                const Lighting& light, FrameStats& stats) {
    CameraView cv;
    if (!prepare(camera, w, h, light, false, cv)) return;
    cache.stillKey = stillKey(cv.batches, cv.view, cv.area, camera.backgroundColor);
    cache.lamps.clear();
    for (int i = 0; i < lampCount_; ++i) cache.lamps.push_back({lampPositions_[i], lampColors_[i]});
    cache.age = 0;
    cache.pending = false;
    cache.begin();
    clearView(camera.backgroundColor);
    cv.cull.keep = Keep::Still;
    cullInstances(cv.batches, cv.cull);
    drawVisible(cv.view, stats);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The screen's area of a view, drawn into from now on.
void SceneRenderer::beginView(const std::array<int, 4>& area) {
    glViewport(area[0], area[1], area[2], area[3]);
    glScissor(area[0], area[1], area[2], area[3]);
    glEnable(GL_SCISSOR_TEST);
}

void SceneRenderer::clearView(const Color& background) {
    glClearColor(background.r, background.g, background.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A kept picture into the view's area, its depth with it (`depth`), so what moves hides
// behind what stands still as if drawn together.
void SceneRenderer::copyPicture(const ViewCache& cache, const std::array<int, 4>& area,
                                bool depth) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const ShaderProgram& program = depth ? copyShader_ : colorCopyShader_;
    if (depth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    program.use();
    program.set("uOrigin", glm::vec2(area[0], area[1]));
    program.set("uColor", 0);
    if (depth) {
        program.set("uDepth", 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, cache.depth());
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.color());
    glBindVertexArray(copyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// What the view's picture is drawn from: the view, its light and what stands still in it.
std::uint64_t SceneRenderer::stillKey(const std::vector<const MeshBatch*>& batches, const View& v,
                                      const std::array<int, 4>& area,
                                      const Color& background) const {
    const Lighting& l = *v.light;
    std::uint64_t key = keyOf(&v.viewProjection, sizeof(v.viewProjection));
    auto mix = [&key](std::uint64_t k) {
        key = (key ^ k) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
    };
    mix(keyOf(area.data(), sizeof(int) * area.size()));
    mix(keyOf(&background, sizeof(background)));
    const std::array<float, 13> lightParts = l.keyParts();
    mix(keyOf(lightParts.data(), sizeof(lightParts)));
    // Summed, as the batches and their instances come sorted by distance from the main view.
    std::uint64_t sum = 0;
    for (const MeshBatch* b : batches) {
        if (b->transparent) continue;
        std::uint64_t instances = 0;
        for (const MeshInstance& inst : b->instances)
            if (inst.extra.w > 0) instances += wordsKey(&inst, sizeof(inst));
        const std::uint64_t kind =
            std::hash<std::string>{}(b->texture) ^
            (static_cast<std::uint64_t>(b->mesh) << 40 | static_cast<std::uint64_t>(b->face) << 39 |
             static_cast<std::uint64_t>(b->grid.x) << 26 |
             static_cast<std::uint64_t>(b->grid.y) << 13 | static_cast<std::uint64_t>(b->grid.z));
        const std::uint64_t pair[2] = {kind, instances};
        sum += wordsKey(pair, sizeof(pair));
    }
    mix(sum);
    return key == 0 ? 1 : key;
}

// Whether the lamps lighting the view now differ from those the picture was lit by by
// more than shows: moved, or a shade brighter or darker (a flickering lamp's small
// wavering would draw the picture every few frames).
bool SceneRenderer::lampsChanged(const ViewCache& cache) const {
    if (static_cast<int>(cache.lamps.size()) != lampCount_) return true;
    for (int i = 0; i < lampCount_; ++i) {
        const ViewCache::Lamp& was = cache.lamps[static_cast<std::size_t>(i)];
        const glm::vec3 colour = lampColors_[static_cast<std::size_t>(i)];
        const float brightest = std::max({was.color.x, was.color.y, was.color.z, 1e-3f});
        const glm::vec3 shade = glm::abs(colour - was.color) / brightest;
        if (glm::any(glm::greaterThan(
                glm::abs(lampPositions_[static_cast<std::size_t>(i)] - was.position),
                glm::vec4(kLampMoved))) ||
            std::max({shade.x, shade.y, shade.z}) > kLampShade)
            return true;
    }
    return false;
}

// The instances `cullInstances` kept, drawn: the opaque ones, then the transparent blended.
void SceneRenderer::drawVisible(const View& v, FrameStats& stats, bool inTwo) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(v.mirrored ? GL_CW : GL_CCW);
    if (v.shadowed) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    }
    glActiveTexture(GL_TEXTURE0);
    stats.instancesDrawn += static_cast<int>(visible_.size());
    if (visible_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visible_.size() * sizeof(MeshInstance)),
                 visible_.data(), GL_STREAM_DRAW);
    bool blending = false;
    std::size_t issued = 0;
    for (const Draw& d : draws_) {
        // The rasteriser's threads start on the nearer half while this one issues the rest.
        if (inTwo && issued > 0 && issued * 2 < visible_.size() &&
            (issued + d.count) * 2 >= visible_.size())
            glFlush();
        issued += d.count;
        const MeshBatch* b = d.batch;
        if (b->transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const GpuMesh& m = meshFor(*b, d.detail);
        const ShaderProgram& program = programFor(*b, v, d.moonless);
        glUniform1f(program.uniform("uUvScale"), b->mesh == PrimitiveType::Plane ? 5.0f : 1.0f);
        if (!b->texture.empty()) glBindTexture(GL_TEXTURE_2D, textures_.get(b->texture));
        drawInstances(m, d, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace vh::desktop
