#pragma once
// What one frame cost, for the F3 overlay.
namespace vh::desktop {

struct FrameStats {
    int drawCalls = 0;      // scene draws of the frame, every camera
    int renderers = 0;      // visible MeshRenderers
    int batches = 0;
    int cameras = 0;
    int lineVertices = 0;
    int uiCommands = 0;     // ImGui draw commands of the canvas
    int objects = 0;        // live scene objects
    int figures = 0;        // characters drawn as posed figures
    int lamps = 0;          // point lights of the frame (the nearest few light each view)
};

}  // namespace vh::desktop
