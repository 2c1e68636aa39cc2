#pragma once
// Draws the scene for the client: the camera stack (CameraStack.h), every
// visible MeshRenderer and character figure lit by one directional light, the
// sky's ambient light and the nearest lamps, in one instanced draw per batch
// (MeshBatcher.h), and the LineRenderers as ribbons.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/desktop/FrameStats.h"
#include "engine/render/desktop/MeshBatcher.h"
#include "engine/render/desktop/ShaderProgram.h"
#include "engine/render/desktop/StageClock.h"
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
    // Draws into the current framebuffer of `pixels` size; `clock` times each camera.
    void draw(const Engine& engine, int widthPixels, int heightPixels, FrameStats& stats, StageClock& clock);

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
    // What a camera's programs share, set on each program the first time the view uses it.
    struct View {
        const Lighting* light = nullptr;
        glm::mat4 viewProjection{1};
        Vec3 eye{0};
        glm::vec3 fogColor{0};
        float fogDensity = 0;
        mutable unsigned ready = 0;  // programs whose uniforms are set
    };
    static constexpr int kProgramCount = 6;
    static constexpr int kMaxLamps = 8;
    Lighting lighting(const Engine& engine) const;
    const GpuMesh& meshFor(PrimitiveType type, MeshGrid grid);
    const ShaderProgram& programFor(const MeshBatch& batch, const View& view);
    void drawCamera(const Engine& engine, const Camera& camera, int w, int h, const Lighting& light, FrameStats& stats);
    void pointInstances(std::size_t firstInstance) const;
    void setLamps(const Lighting& light, const Vec3& eye);
    static void fitToFrames(int w, int h);

    TextureCache& textures_;
    std::array<ShaderProgram, kProgramCount> meshShaders_;
    ShaderProgram lineShader_;
    std::map<std::pair<int, MeshGrid>, GpuMesh> meshes_;
    std::array<glm::vec4, kMaxLamps> lampPositions_{};
    std::array<glm::vec3, kMaxLamps> lampColors_{};
    int lampCount_ = 0;
    std::uint32_t instanceVbo_ = 0;
    std::uint32_t lineVao_ = 0, lineVbo_ = 0;
    MeshBatcher batcher_;
    void cullInstances(const std::vector<const MeshBatch*>& batches, const glm::mat4& viewProjection,
                       float pixelsPerUnit);
    std::vector<MeshInstance> visible_;  // the current camera's instances, batch after batch
    std::vector<std::size_t> visibleOffset_, visibleCount_;
    std::vector<std::size_t> lampOrder_;
    bool ready_ = false;
};

}  // namespace vh::desktop
