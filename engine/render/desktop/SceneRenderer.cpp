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

namespace vh::desktop {
namespace {

const char* kMeshVertex = R"(#version 330 core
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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vEmission;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vEmission = iExtra.x;
    gl_Position = uViewProjection * world;
}
)";

// Lit in linear light: colours are authored in sRGB, lamps fall off smoothly to
// their range, fog swallows what the lamps do not reach, and a filmic curve maps
// the result back to the screen. Textures on boxes, spheres and the like are
// projected from the world axes, so a long wall repeats its pattern instead of
// stretching it.
const char* kMeshFragment = R"(#version 330 core
#define MAX_LAMPS 12
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vEmission;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uWorldMapped;
uniform float uUvScale;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLampCount;
uniform vec4 uLampPosition[MAX_LAMPS];  // xyz, w = range
uniform vec3 uLampColor[MAX_LAMPS];
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uToneMapped;
out vec4 fragColor;
vec3 filmic(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor;
    if (uTextured == 1) {
        vec4 t;
        if (uWorldMapped == 1) {
            // One lookup along the face's main axis: the house is made of boxes.
            vec3 w = abs(n);
            vec3 p = vWorld * 0.5;
            vec2 uv = w.x > w.y && w.x > w.z ? vec2(p.z, -p.y) : (w.y > w.z ? vec2(p.x, p.z) : vec2(p.x, -p.y));
            t = texture(uTexture, uv);
        } else {
            t = texture(uTexture, vUv * uUvScale);
        }
        base *= t;
    }
    if (uToneMapped == 0) {
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        fragColor = vec4(base.rgb * (uAmbientSky + uLightColor * diffuse) + base.rgb * vEmission * 0.5, base.a);
        return;
    }
    vec3 albedo = base.rgb * base.rgb;  // gamma 2: close to sRGB and cheap on a software rasteriser
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    light += uLightColor * max(dot(n, -uLightDirection), 0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPosition[i].xyz - vWorld;
        float dist = length(d);
        float k = clamp(1.0 - dist / uLampPosition[i].w, 0.0, 1.0);
        float wrap = max(dot(n, d / max(dist, 1e-4)) * 0.8 + 0.2, 0.0);
        light += uLampColor[i] * (k * k) * wrap;
    }
    vec3 lit = albedo * light + albedo * vEmission;
    float fog = 1.0 - exp(-uFogDensity * length(vWorld - uCameraPosition));
    lit = mix(lit, uFogColor, fog);
    fragColor = vec4(sqrt(filmic(lit * 1.6)), base.a);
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

constexpr PrimitiveType kTypes[] = {PrimitiveType::Box,   PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad,
                                    PrimitiveType::Frustum};
constexpr int kMaxLamps = 12;

// The shader's gamma 2.
glm::vec3 linear(const Color& c) { return glm::vec3(c.r * c.r, c.g * c.g, c.b * c.b); }

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {}

SceneRenderer::~SceneRenderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineVbo_);
}

bool SceneRenderer::init() {
    if (!meshShader_.build("mesh", kMeshVertex, kMeshFragment) ||
        !lineShader_.build("line", kLineVertex, kLineFragment))
        return false;
    glGenBuffers(1, &instanceVbo_);
    for (PrimitiveType type : kTypes) {
        const MeshData data = PrimitiveMesh::build(type);
        GpuMesh& m = meshes_[static_cast<std::size_t>(type)];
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
    }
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

void SceneRenderer::draw(const Engine& engine, int w, int h, FrameStats& stats) {
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;

    batcher_.gather(engine);
    stats.renderers = batcher_.rendererCount();
    stats.figures = batcher_.figureCount();
    stats.batches = static_cast<int>(batcher_.batches().size());
    // Every instance goes up once; the cameras point into the one buffer.
    std::vector<MeshInstance> all;
    all.reserve(static_cast<std::size_t>(batcher_.rendererCount()));
    batchOffsets_.clear();
    for (const MeshBatch& b : batcher_.batches()) {
        batchOffsets_.push_back(all.size());
        all.insert(all.end(), b.instances.begin(), b.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshInstance)), all.data(),
                 GL_STREAM_DRAW);

    const Lighting light = lighting(engine);
    stats.lamps = static_cast<int>(light.lamps.size());
    fitToFrames(w, h);
    const std::vector<Camera*> cameras = CameraStack::choose(Camera::allCameras());
    stats.cameras = static_cast<int>(cameras.size());
    for (const Camera* c : cameras) drawCamera(engine, *c, w, h, light, stats);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glBindVertexArray(0);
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
    std::array<glm::vec4, kMaxLamps> positions{};
    std::array<glm::vec3, kMaxLamps> colors{};
    for (std::size_t k = 0; k < n; ++k) {
        const Lighting::Lamp& l = light.lamps[lampOrder_[k]];
        positions[k] = glm::vec4(l.position, std::max(l.range, 0.01f));
        colors[k] = l.color;
    }
    glUniform1i(meshShader_.uniform("uLampCount"), static_cast<GLint>(n));
    glUniform4fv(meshShader_.uniform("uLampPosition"), kMaxLamps, &positions[0].x);
    glUniform3fv(meshShader_.uniform("uLampColor"), kMaxLamps, &colors[0].x);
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

    meshShader_.use();
    meshShader_.set("uViewProjection", viewProjection);
    meshShader_.set("uLightDirection", light.direction);
    meshShader_.set("uLightColor", light.color);
    meshShader_.set("uAmbientSky", light.ambientSky);
    meshShader_.set("uAmbientGround", light.ambientGround);
    meshShader_.set("uToneMapped", light.toneMapped ? 1 : 0);
    const Vec3 eye = camera.transform().position();
    meshShader_.set("uCameraPosition", eye);
    meshShader_.set("uFogColor", linear(camera.backgroundColor));
    glUniform1f(meshShader_.uniform("uFogDensity"), camera.orthographic ? 0.0f : light.fogDensity);
    setLamps(light, eye);
    meshShader_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);

    const std::vector<const MeshBatch*> batches = batcher_.batchesFor(camera.cullingMask);
    bool blending = false;
    for (const MeshBatch* b : batches) {
        if (b->transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const GpuMesh& m = meshes_[static_cast<std::size_t>(b->mesh)];
        const bool flat = b->mesh == PrimitiveType::Plane || b->mesh == PrimitiveType::Quad;
        meshShader_.set("uTextured", b->texture.empty() ? 0 : 1);
        meshShader_.set("uWorldMapped", flat ? 0 : 1);
        glUniform1f(meshShader_.uniform("uUvScale"), b->mesh == PrimitiveType::Plane ? 5.0f : 1.0f);
        glBindTexture(GL_TEXTURE_2D, textures_.get(b->texture));
        glBindVertexArray(m.vao);
        pointInstances(batchOffsets_[static_cast<std::size_t>(b - batcher_.batches().data())]);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b->instances.size()));
        ++stats.drawCalls;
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
