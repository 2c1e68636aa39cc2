/*
 * Picks one full-screen camera as the base and lays the partial ones over it in the order given.
 */
#include "engine/render/desktop/CameraStack.h"

namespace vh::desktop {

bool CameraStack::coversScreen(const ViewportRect& r) { return r.coversScreen(); }

std::vector<Camera*> CameraStack::choose(const std::vector<Camera*>& cameras) {
    Camera* main = nullptr;
    // With equal depths the later camera wins, because of >=.
    for (Camera* c : cameras)
        if (coversScreen(c->rect) && (!main || c->depth >= main->depth)) main = c;
    std::vector<Camera*> out;
    if (main) out.push_back(main);
    for (Camera* c : cameras)
        if (!coversScreen(c->rect) && c->rect.width > 0 && c->rect.height > 0) out.push_back(c);
    return out;
}

}  // namespace vh::desktop
