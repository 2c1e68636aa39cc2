#include "engine/render/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "engine/render/desktop/CameraStack.h"
#include "engine/render/desktop/Gl.h"
#include "engine/render/desktop/LineBuilder.h"
#include "engine/render/desktop/PrimitiveMesh.h"
#include "engine/render/desktop/StageClock.h"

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
out vec4 vAlbedo;
out vec3 vLight;
out float vFog;
out vec2 vUv;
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
#ifdef PLAIN
    vAlbedo = iColor;
    vLight = uAmbientSky + uLightColor * diffuse + iExtra.x * 0.5;
    vFog = 0.0;
#else
    vAlbedo = vec4(iColor.rgb * iColor.rgb, iColor.a);  // gamma 2: close to sRGB and cheap
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * diffuse + iExtra.x;
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPosition[i].xyz - world.xyz;
        float d2 = dot(d, d);
        float k = max(1.0 - d2 * uLampPosition[i].w, 0.0);
        float wrap = max(dot(n, d) * inversesqrt(d2 + 1e-4) * 0.8 + 0.2, 0.0);
        light += uLampColor[i] * (k * k) * wrap;
    }
    vLight = light * 1.6;  // the exposure, before the filmic curve
    vFog = 1.0 - exp(-uFogDensity * length(world.xyz - uCameraPosition));
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
in vec4 vAlbedo;
in vec3 vLight;
in float vFog;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uFogColor;  // linear, exposure included
out vec4 fragColor;
vec3 filmic(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }
void main() {
    vec4 albedo = vAlbedo;
#if defined(TEXTURE_WORLD) || defined(TEXTURE_UV)
    vec4 t = texture(uTexture, vUv);
#ifdef PLAIN
    albedo *= t;
#else
    albedo *= vec4(t.rgb * t.rgb, t.a);
#endif
#endif
#ifdef PLAIN
    fragColor = vec4(albedo.rgb * vLight, albedo.a);
#else
    fragColor = vec4(sqrt(filmic(mix(albedo.rgb * vLight, uFogColor, vFog))), albedo.a);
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

const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr float kExposure = 1.6f;  // as the vertex shader's
constexpr float kSmallestPixels = 0.75f;  // an instance's radius on screen below which it is not drawn

// The shader's gamma 2.
glm::vec3 linear(const Color& c) { return glm::vec3(c.r * c.r, c.g * c.g, c.b * c.b); }

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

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
}

bool SceneRenderer::init() {
    // The surface kinds, in the order of `programFor`'s index.
    const char* kinds[kProgramCount] = {"", "#define TEXTURE_WORLD\n", "#define TEXTURE_UV\n",
                                        "#define PLAIN\n", "#define PLAIN\n#define TEXTURE_WORLD\n",
                                        "#define PLAIN\n#define TEXTURE_UV\n"};
    for (int i = 0; i < kProgramCount; ++i) {
        const std::string head = std::string("#version 330 core\n") + kinds[i];
        if (!meshShaders_[i].build("mesh", (head + kMeshVertex).c_str(), (head + kMeshFragment).c_str())) return false;
    }
    if (!lineShader_.build("line", kLineVertex, kLineFragment)) return false;
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), offset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), offset(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

// The mesh of a primitive cut into `grid`, uploaded the first time it is drawn.
const SceneRenderer::GpuMesh& SceneRenderer::meshFor(PrimitiveType type, MeshGrid grid) {
    auto [it, added] = meshes_.try_emplace({static_cast<int>(type), grid});
    GpuMesh& m = it->second;
    if (!added) return m;
    const MeshData data = PrimitiveMesh::build(type, grid);
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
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
const ShaderProgram& SceneRenderer::programFor(const MeshBatch& b, const View& v) {
    const bool flat = b.mesh == PrimitiveType::Plane || b.mesh == PrimitiveType::Quad;
    const int texture = b.texture.empty() ? 0 : (flat ? 2 : 1);
    const int index = (v.light->toneMapped ? 0 : 3) + texture;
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
    return p;
}

// Instance attributes read from `firstInstance` on in the shared instance buffer.
void SceneRenderer::pointInstances(std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(base + offsetof(MeshInstance, model) + col * sizeof(glm::vec4)));
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribPointer(7 + row, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(base + offsetof(MeshInstance, normalColumns) + row * sizeof(glm::vec4)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(MeshInstance, extra)));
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
        out.ambientSky = glm::vec3(sun->ambient.r, sun->ambient.g, sun->ambient.b);
        out.ambientGround = out.ambientSky * glm::vec3(0.7f, 0.65f, 0.6f);
        out.fogDensity = sun->fogDensity;
    } else {
        out.ambientSky = out.ambientGround = glm::vec3(0.35f);
        out.color = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    }
    return out;
}

void SceneRenderer::draw(const Engine& engine, int w, int h, FrameStats& stats, StageClock& clock) {
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;

    batcher_.gather(engine);
    fitToFrames(w, h);
    const std::vector<Camera*> cameras = CameraStack::choose(Camera::allCameras());
    const Camera* widest = nullptr;
    // Near things first: the depth test then skips most of what lies behind them,
    // and shading is what a software rasteriser spends its time on.
    if (!cameras.empty()) {
        widest = *std::max_element(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            return a->rect.width * a->rect.height < b->rect.width * b->rect.height;
        });
        batcher_.sortFrontToBack(widest->transform().position());
    }
    stats.renderers = batcher_.rendererCount();
    stats.figures = batcher_.figureCount();
    stats.batches = static_cast<int>(batcher_.batches().size());

    const Lighting light = lighting(engine);
    stats.lamps = static_cast<int>(light.lamps.size());
    stats.cameras = static_cast<int>(cameras.size());
    stats.mainViewMs += clock.lap();  // the frame's gathering, counted with the main view
    for (const Camera* c : cameras) {
        drawCamera(engine, *c, w, h, light, stats);
        (c == widest ? stats.mainViewMs : stats.otherViewsMs) += clock.lap();
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glBindVertexArray(0);
}

// The instances of `batches` whose bounding sphere meets the view, batch by batch,
// leaving out those smaller than a pixel there (a book's spine on the minimap).
void SceneRenderer::cullInstances(const std::vector<const MeshBatch*>& batches, const glm::mat4& viewProjection,
                                  float pixelsPerUnit) {
    glm::vec4 planes[6];
    const glm::mat4 t = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = t[3] + t[i];
        planes[2 * i + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    visible_.clear();
    visibleOffset_.assign(batches.size(), 0);
    visibleCount_.assign(batches.size(), 0);
    for (std::size_t k = 0; k < batches.size(); ++k) {
        const MeshBatch& b = *batches[k];
        // The unit meshes' reach from their centre (the plane is 10 x 10).
        const float reach = b.mesh == PrimitiveType::Plane ? 7.1f : 1.2f;
        visibleOffset_[k] = visible_.size();
        for (const MeshInstance& inst : b.instances) {
            const glm::vec3 centre(inst.model[3]);
            const float r = reach * std::max({glm::length(glm::vec3(inst.model[0])), glm::length(glm::vec3(inst.model[1])),
                                              glm::length(glm::vec3(inst.model[2]))});
            const float w = glm::dot(t[3], glm::vec4(centre, 1));
            bool inside = w <= 0 || r * pixelsPerUnit >= kSmallestPixels * w;
            for (const glm::vec4& p : planes)
                if (inside && glm::dot(glm::vec3(p), centre) + p.w < -r) {
                    inside = false;
                    break;
                }
            if (inside) visible_.push_back(inst);
        }
        visibleCount_[k] = visible_.size() - visibleOffset_[k];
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
                   std::max(px.width - 2 * inset, 1.0f) / screen.x, std::max(px.height - 2 * inset, 1.0f) / screen.y};
    }
}

// The lamps nearest the camera (by the edge of their reach) light the view.
void SceneRenderer::setLamps(const Lighting& light, const Vec3& eye) {
    lampOrder_.clear();
    for (std::size_t i = 0; i < light.lamps.size(); ++i) lampOrder_.push_back(i);
    auto reach = [&](std::size_t i) { return glm::distance(light.lamps[i].position, eye) - light.lamps[i].range; };
    const std::size_t n = std::min<std::size_t>(lampOrder_.size(), kMaxLamps);
    std::partial_sort(lampOrder_.begin(), lampOrder_.begin() + static_cast<std::ptrdiff_t>(n), lampOrder_.end(),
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

void SceneRenderer::drawCamera(const Engine& engine, const Camera& camera, int w, int h, const Lighting& light,
                               FrameStats& stats) {
    const ViewportRect& r = camera.rect;
    const int x0 = static_cast<int>(std::lround(std::max(r.x, 0.0f) * w));
    const int y0 = static_cast<int>(std::lround(std::max(r.y, 0.0f) * h));
    const int x1 = static_cast<int>(std::lround(std::min(r.x + r.width, 1.0f) * w));
    const int y1 = static_cast<int>(std::lround(std::min(r.y + r.height, 1.0f) * h));
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProjection = camera.projectionMatrix() * view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips z (the world is authored with +z forward): that mirrors the winding.
    glFrontFace(glm::determinant(glm::mat3(view)) < 0 ? GL_CW : GL_CCW);

    View v;
    v.light = &light;
    v.viewProjection = viewProjection;
    v.eye = camera.transform().position();
    v.fogColor = linear(camera.backgroundColor) * kExposure;
    v.fogDensity = camera.orthographic ? 0.0f : light.fogDensity;
    setLamps(light, v.eye);
    glActiveTexture(GL_TEXTURE0);

    const std::vector<const MeshBatch*> batches = batcher_.batchesFor(camera.cullingMask);
    // Only what the camera can see goes up: vertices cost a software rasteriser as much as pixels.
    cullInstances(batches, viewProjection, camera.projectionMatrix()[1][1] * 0.5f * static_cast<float>(y1 - y0));
    stats.instancesDrawn += static_cast<int>(visible_.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visible_.size() * sizeof(MeshInstance)), visible_.data(),
                 GL_STREAM_DRAW);
    bool blending = false;
    for (std::size_t k = 0; k < batches.size(); ++k) {
        const MeshBatch* b = batches[k];
        if (visibleCount_[k] == 0) continue;
        if (b->transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const GpuMesh& m = meshFor(b->mesh, b->grid);
        const ShaderProgram& program = programFor(*b, v);
        glUniform1f(program.uniform("uUvScale"), b->mesh == PrimitiveType::Plane ? 5.0f : 1.0f);
        if (!b->texture.empty()) glBindTexture(GL_TEXTURE_2D, textures_.get(b->texture));
        glBindVertexArray(m.vao);
        pointInstances(visibleOffset_[k]);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(visibleCount_[k]));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(visibleCount_[k]) * m.indexCount / 3;
    }

    const std::vector<LineVertex> lines = LineBuilder::build(engine, camera.transform().position(), camera.cullingMask);
    if (!lines.empty()) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        lineShader_.use();
        lineShader_.set("uViewProjection", viewProjection);
        glBindVertexArray(lineVao_);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(LineVertex)), lines.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lines.size()));
        ++stats.drawCalls;
        stats.lineVertices += static_cast<int>(lines.size());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace vh::desktop
