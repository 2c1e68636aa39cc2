#pragma once
// What one frame cost, for the F3 overlay.
namespace vh::desktop {

struct FrameStats {
    int drawCalls = 0;       // scene draws of the frame, every camera
    int renderers = 0;       // visible MeshRenderers
    int instancesDrawn = 0;  // instances inside a camera's view, every camera
    int batches = 0;
    int cameras = 0;
    int lineVertices = 0;
    int triangles = 0;          // mesh triangles drawn, every camera
    int uiCommands = 0;         // ImGui draw commands of the canvas
    int objects = 0;            // live scene objects
    int figures = 0;            // characters drawn as posed figures
    int lamps = 0;              // point lights of the frame (the nearest few light each view)
    bool mainViewKept = false;  // the main view copied from its picture (nothing in it changed)
    // Milliseconds of each stage when the client times them (ClientOptions::timeStages):
    // a software rasteriser works when the frame is finished, so each stage is finished
    // before the next begins.
    double gameMs = 0;        // the engine frame
    double shadowMs = 0;      // the moon's shadow map
    double mainViewMs = 0;    // the widest camera
    double otherViewsMs = 0;  // the other cameras (the minimap)
    double uiMs = 0;          // the canvas, adverts and overlay
};

}  // namespace vh::desktop
