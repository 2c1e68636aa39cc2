#pragma once
// The director of the story scene. The career progress ("Level") picks a run of
// camera shots; each shot shows its actors, puts the story camera at its start
// point facing its look point, lets it drift towards that point and types the
// shot's story line onto the panel. After the last shot it hands over to the
// level scene through "Loading".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class Image;
class Text;
}  // namespace vh

class StoryScene : public vh::Component {
    VH_COMPONENT(StoryScene)

public:
    // One camera shot.
    struct Scenes {
        std::string scene;                    // a label
        vh::Ref<vh::GameObject> Actors;       // the shot's characters and props, on only during it
        vh::Ref<vh::GameObject> camPosition;  // where the camera starts
        vh::Ref<vh::GameObject> lookPoint;    // what it looks at and drifts to; may be empty
        float time = 0;                       // how long the shot lasts (s)
    };

    vh::Ref<vh::GameObject> Camera;  // the story camera
    vh::Ref<vh::Image> panel;        // the story panel; its first Text shows the line
    std::vector<Scenes> SceneNum = std::vector<Scenes>(1);  // the shots in order
    bool allow = false;                                     // the current shot's camera drift runs

    // Shot tables by "Level" 0-10: the first and the last shot to play.
    static constexpr int kFirstShot[11] = {0, 3, 4, 4, 6, 7, 8, 9, 10, 11, 12};
    static constexpr int kLastShot[11] = {2, 3, 5, 5, 6, 7, 8, 9, 10, 11, 12};
    static constexpr float kDriftStep = 0.1f;    // units a frame, not scaled by frame time
    static constexpr double kTypingStep = 0.02;  // s a character

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    void startScene();
    std::string missionStatement();
    void skipStory();

    int currentShot() const { return scene; }
    int lastShot() const { return lastingScene; }

private:
    vh::Routine nextText();
    vh::Routine waitForNext(float duration);
    Scenes& shot(int index);
    vh::Text& panelText();
    static bool drifts(int shotIndex);

    int scene = 0;         // the current shot
    int lastingScene = 0;  // the last shot to play
};
