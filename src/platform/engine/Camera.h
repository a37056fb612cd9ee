#pragma once

#include "platform/engine/Component.h"

namespace brindlemoor::engine {

// The data side of an orthographic camera; the renderer reads it. The orthographic size is half
// the visible height in world units; the aspect is width over height of the view.
class Camera : public Component {
public:
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    float Aspect() const { return aspect; }
    void SetAspect(float widthOverHeight) { aspect = widthOverHeight; }
    // The main camera is the one the game frames its views with; see Engine::MainCamera.
    bool IsMain() const { return isMain; }
    void SetMain(bool value) { isMain = value; }

private:
    float orthographicSize = 5;
    float aspect = 9.0f / 16.0f;  // a phone held upright
    bool isMain = false;
};

}  // namespace brindlemoor::engine
