#pragma once
// Application services: quit, links, screen orientation, cursor lock.
// Links are recorded; the desktop client installs an opener that really opens them.
#include <functional>
#include <string>
#include <vector>

namespace vh {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };
enum class CursorLockMode { None, Locked, Confined };

class ApplicationState {
public:
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void setURLOpener(std::function<void(const std::string&)> opener) {
        opener_ = std::move(opener);
    }

    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    CursorLockMode cursorLock = CursorLockMode::None;
    bool cursorVisible = true;
    int targetFrameRate = 60;

private:
    bool quitRequested_ = false;
    std::vector<std::string> opened_;
    std::function<void(const std::string&)> opener_;
};

// Static access for components, on the running engine.
struct Application {
    static void Quit();
    static void OpenURL(const std::string& url);
    static void setOrientation(ScreenOrientation o);
    static void setCursorLock(CursorLockMode mode);
    static void setCursorVisible(bool visible);
};

}  // namespace vh
