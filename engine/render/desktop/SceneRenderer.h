#pragma once
// Draws the scene for the client: the camera stack (CameraStack.h), every
// visible MeshRenderer and character figure lit by one directional light, the
// sky's ambient light and the nearest lamps, in one instanced draw per batch
// (MeshBatcher.h), and the LineRenderers as ribbons.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/desktop/FrameStats.h"
#include "engine/render/desktop/MeshBatcher.h"
#include "engine/render/desktop/ShaderProgram.h"
#include "engine/render/desktop/TextureCache.h"

namespace vh::desktop {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs the GL context; false (logged) when the shaders cannot be built.
    bool init();
    // Draws into the current framebuffer of `pixels` size.
    void draw(const Engine& engine, int widthPixels, int heightPixels, FrameStats& stats);

private:
    struct GpuMesh {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Lighting {
        struct Lamp {
            Vec3 position;
            float range;
            glm::vec3 color;  // linear, intensity included
        };
        glm::vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels
        glm::vec3 color{0};
        glm::vec3 ambientSky{0.45f}, ambientGround{0.45f};
        float fogDensity = 0;
        bool toneMapped = false;  // a scene that sets its sky's ambient is lit in linear light
        std::vector<Lamp> lamps;
    };
    Lighting lighting(const Engine& engine) const;
    void drawCamera(const Engine& engine, const Camera& camera, int w, int h, const Lighting& light, FrameStats& stats);
    void pointInstances(std::size_t firstInstance) const;
    void setLamps(const Lighting& light, const Vec3& eye);
    static void fitToFrames(int w, int h);

    TextureCache& textures_;
    ShaderProgram meshShader_;
    ShaderProgram lineShader_;
    std::array<GpuMesh, 7> meshes_{};
    std::uint32_t instanceVbo_ = 0;
    std::uint32_t lineVao_ = 0, lineVbo_ = 0;
    MeshBatcher batcher_;
    std::vector<std::size_t> batchOffsets_;
    std::vector<std::size_t> lampOrder_;
    bool ready_ = false;
};

}  // namespace vh::desktop
