#include "engine/render/desktop/SceneRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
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
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

// Textures on boxes, spheres and the like are projected from the world axes,
// so a long wall repeats its bricks instead of stretching them.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uWorldMapped;
uniform float uUvScale;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor;
    if (uTextured == 1) {
        vec4 t;
        if (uWorldMapped == 1) {
            vec3 w = abs(n);
            w /= (w.x + w.y + w.z);
            vec3 p = vWorld * 0.5;
            t = texture(uTexture, vec2(p.z, -p.y)) * w.x + texture(uTexture, vec2(p.x, p.z)) * w.y +
                texture(uTexture, vec2(p.x, -p.y)) * w.z;
        } else {
            t = texture(uTexture, vUv * uUvScale);
        }
        base *= t;
    }
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(lit, base.a);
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

constexpr PrimitiveType kTypes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad};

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
        for (GLuint a = 3; a <= 10; ++a) {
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
}

SceneRenderer::Lighting SceneRenderer::lighting(const Engine& engine) const {
    Lighting out;
    const Light* sun = nullptr;
    for (const Light* l : engine.findObjectsOfType<Light>())
        if (l->type == LightType::Directional && l->isLit() && (!sun || l->intensity > sun->intensity)) sun = l;
    if (!sun) return out;
    out.direction = glm::normalize(sun->transform().forward());
    out.color = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    out.ambient = glm::vec3(0.35f);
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
    const std::vector<Camera*> cameras = CameraStack::choose(Camera::allCameras());
    stats.cameras = static_cast<int>(cameras.size());
    for (const Camera* c : cameras) drawCamera(engine, *c, w, h, light, stats);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glBindVertexArray(0);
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
    meshShader_.set("uAmbient", light.ambient);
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
