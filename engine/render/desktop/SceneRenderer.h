#pragma once
// Draws the scene for the client: the camera stack (CameraStack.h), every
// visible MeshRenderer and character figure lit by one directional light, the
// sky's ambient light and the nearest lamps, in one instanced draw per batch
// (MeshBatcher.h), and the LineRenderers as ribbons.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/desktop/FrameStats.h"
#include "engine/render/desktop/LineBuilder.h"
#include "engine/render/desktop/MeshBatcher.h"
#include "engine/render/desktop/ShaderProgram.h"
#include "engine/render/desktop/ShadowMap.h"
#include "engine/render/desktop/StageClock.h"
#include "engine/render/desktop/StillCasters.h"
#include "engine/render/desktop/TextureCache.h"
#include "engine/render/desktop/ViewCache.h"

namespace vh::desktop {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs the GL context; false (logged) when the shaders cannot be built.
    bool init();
    // The frame's cameras, what they show and its light, without touching GL: done while
    // the rasteriser still finishes the frame before.
    void prepare(const Engine& engine, int widthPixels, int heightPixels, FrameStats& stats,
                 StageClock& clock);
    // Draws what `prepare` found into the current framebuffer of `pixels` size (only a
    // clear when nothing was prepared); `clock` times each camera.
    void draw(int widthPixels, int heightPixels, FrameStats& stats, StageClock& clock);
    // After the canvas, what the next frame reads: the moon's shadow map and the kept
    // pictures of small views. The small views and the canvas then go to the rasteriser
    // together, one batch of work fewer for its threads to start and join.
    void drawForNextFrame(int widthPixels, int heightPixels, FrameStats& stats, StageClock& clock);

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
        bool shadows = false;     // the directional light casts them (tone mapped only)
        int shadowMask = -1;
        std::vector<Lamp> lamps;

        // The sun and sky as numbers, for the keys of kept pictures.
        std::array<float, 13> keyParts() const {
            return {direction.x,
                    direction.y,
                    direction.z,
                    color.x,
                    color.y,
                    color.z,
                    ambientSky.x,
                    ambientSky.y,
                    ambientSky.z,
                    ambientGround.x,
                    ambientGround.y,
                    ambientGround.z,
                    toneMapped ? 1.0f : 0.0f};
        }
    };
    // What a camera's programs share, set on each program the first time the view uses it.
    struct View {
        const Lighting* light = nullptr;
        glm::mat4 viewProjection{1};
        Vec3 eye{0};
        glm::vec3 fogColor{0};
        float fogDensity = 0;
        bool shadowed =
            false;  // reads the shadow map (the main view: on the minimap they would not show)
        bool mirrored = false;       // the view flips the winding
        mutable unsigned ready = 0;  // programs whose uniforms are set
    };
    static constexpr int kProgramCount = 9;
    static constexpr int kMaxLamps = 8;
    Lighting lighting(const Engine& engine) const;
    // Which instances of which batch a camera draws, and with what detail.
    struct Draw {
        const MeshBatch* batch;
        MeshDetail detail;
        std::size_t offset, count;
        bool moonless = false;  // box face tiles turned from the shadowed light: no map to read
    };
    // Which instances a pass keeps: those that stand still (opaque, not figures) go into a
    // kept picture, the others are drawn over it.
    enum class Keep { All, Still, Moving };
    // How a pass culls: its view, which faces of box tiles it keeps, whether it picks detail.
    struct CullView {
        glm::mat4 viewProjection{1};
        float pixelsPerUnit = 1;  // at unit depth (perspective) or anywhere (orthographic)
        bool orthographic = false;
        glm::vec3 eye{0};         // perspective
        glm::vec3 towardsEye{0};  // orthographic: against the view direction
        bool backFaces = false;   // keep the tiles facing away (the shadow pass)
        bool detail = true;  // coarse meshes for what is small on screen, else coarse throughout
        // Shadow casters only: figures and what stands still (a spinning fan or a swinging
        // door casts none until it rests, or the whole map would be drawn each frame).
        bool casters = false;
        Keep keep = Keep::All;
        // A shadowed view: box face tiles turned away from the light (against its direction)
        // are drawn apart, without reading the map.
        bool splitMoonless = false;
        glm::vec3 towardsLight{0};
    };
    struct Hidden {
        glm::vec4 planes[5];  // a sphere wholly inside all five is behind the occluder
    };
    const GpuMesh& meshFor(const MeshBatch& batch, MeshDetail detail);
    void chooseOccluders(const glm::vec3& eye, const glm::mat4& viewProjection, int cullingMask);
    const ShaderProgram& programFor(const MeshBatch& batch, const View& view, bool moonless);
    // A camera's view this frame: its area on the screen (pixels), light, culling and batches.
    struct CameraView {
        std::array<int, 4> area{};
        View view;
        CullView cull;
        std::vector<const MeshBatch*> batches;
    };
    // The main view culled, its lamps chosen and keyed in `prepare`, drawn in `draw`.
    struct MainView {
        bool ready = false;
        CameraView cv;
        std::vector<LineVertex> lines;
        std::uint64_t key = 0;
        std::vector<MeshInstance> visible;
        std::vector<Draw> draws;
        std::array<glm::vec4, kMaxLamps> lampPositions{};
        std::array<glm::vec3, kMaxLamps> lampColors{};
        int lampCount = 0;
    };
    static bool areaOf(const Camera& camera, int w, int h, std::array<int, 4>& area);
    bool prepare(const Camera& camera, int w, int h, const Lighting& light, bool main,
                 CameraView& out);
    void drawPicture(const Camera& camera, ViewCache& cache, int w, int h, const Lighting& light,
                     FrameStats& stats);
    bool prepareMainView(const Camera& camera, int w, int h);
    // The widest camera: its view drawn, or copied from its picture when it has not changed.
    void drawMainView(const Camera& camera, int w, int h, FrameStats& stats);
    // Draws what the main view kept (`cv` culled) into the bound framebuffer, whose origin
    // lies at `origin` on the screen.
    void drawShown(const CameraView& cv, const std::array<int, 2>& origin, int w, int h,
                   FrameStats& stats, bool inTwo = false, bool upsideDown = false);
    void drawMainPicture(const Camera& camera, int w, int h, FrameStats& stats);
    // What the main view draws from, once `cv` is culled and its lamps chosen.
    std::uint64_t shownKey(const CameraView& cv, const Color& background,
                           const std::vector<LineVertex>& lines, int w, int h) const;
    void drawLines(const std::vector<LineVertex>& lines, const View& v, FrameStats& stats);
    static void endView();
    // `main`: the widest camera, which reads the shadow map; the others keep a picture.
    void drawCamera(const Camera& camera, int w, int h, const Lighting& light, bool main,
                    FrameStats& stats);
    static void beginView(const std::array<int, 4>& area);
    static void clearView(const Color& background);
    void copyPicture(const ViewCache& cache, const std::array<int, 4>& area, bool depth = true);
    std::uint64_t stillKey(const std::vector<const MeshBatch*>& batches, const View& v,
                           const std::array<int, 4>& area, const Color& background) const;
    bool lampsChanged(const ViewCache& cache) const;
    // `inTwo`: handed to the rasteriser in two parts (the main view).
    void drawVisible(const View& v, FrameStats& stats, bool inTwo = false);
    void pointInstances(std::size_t firstInstance) const;
    void drawInstances(const GpuMesh& m, const Draw& d, FrameStats& stats) const;
    void setLamps(const Lighting& light, const Vec3& eye, bool reachingDrawn = false);
    // The moon's shadow map: drawn whole only when what stands still in it changes; each
    // frame only where the moving casters near `eye` (the figures, a swinging door) are
    // and were, so the fragment shader reads one map.
    void drawShadows(const Lighting& light, const Vec3& eye, FrameStats& stats);
    static std::vector<StillCasters::Caster> stillCastersOf(
        const std::vector<const MeshBatch*>& casters, const glm::mat4& lightView);
    void drawDepth(const std::vector<const MeshBatch*>& casters, const CullView& cull,
                   const glm::mat4& viewProjection, const std::array<int, 4>& area,
                   FrameStats& stats);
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
    void cullInstances(const std::vector<const MeshBatch*>& batches, const CullView& view);
    std::vector<MeshInstance> visible_;  // the current pass's instances, draw after draw
    std::array<std::vector<MeshInstance>, 4> sorted_;  // a batch's kept instances: detail x moon
    std::vector<Draw> draws_;
    std::vector<Hidden> hidden_;
    ShaderProgram depthShader_;
    ShadowMap shadowMap_;
    bool shadowsReady_ = false;
    bool shadowsOn_ = false;  // this frame's main view reads the map
    glm::mat4 shadowMatrix_{0};
    std::uint64_t shadowKey_ = 0;    // what the map was drawn from
    std::uint64_t shadowPlace_ = 0;  // where it lies: the light and the box it covers
    StillCasters stillCasters_;
    glm::vec3 movedLo_{1e30f},
        movedHi_{-1e30f};         // where the moving casters were drawn last, in the light's space
    std::uint64_t movedKey_ = 0;  // and what they were drawn from
    std::vector<std::size_t> lampOrder_;
    ShaderProgram copyShader_, colorCopyShader_;
    std::uint32_t copyVao_ = 0;
    std::map<const Camera*, std::unique_ptr<ViewCache>> caches_;
    std::vector<const Camera*> smallViews_;  // this frame's cameras drawn over the main view
    // The main view's picture, kept while it shows the same thing (a window over stopped
    // time): what it was drawn from is its `stillKey`.
    MainView main_;
    ViewCache mainPicture_;
    std::uint64_t mainKey_ = 0;        // what the main view showed last frame
    int mainSameFrames_ = 0;           // frames in a row it has shown the same
    std::uint64_t shadowVersion_ = 0;  // counts what was drawn into the shadow map
    bool ready_ = false;
    // What `prepare` found for the next `draw`.
    std::vector<Camera*> cameras_;
    const Camera* widest_ = nullptr;
    Lighting light_;
    bool prepared_ = false;
    bool drawn_ = false;  // drawn, and not yet what the next frame reads
};

}  // namespace vh::desktop
