#pragma once
// Frame clocks. Scaled values stop at time scale 0; unscaled and real values go on.
namespace platform {

struct Time {
    double deltaTime = 0;          ///< scaled seconds of this frame (the fixed step inside FixedUpdate)
    double unscaledDeltaTime = 0;  ///< real seconds of this frame
    double time = 0;               ///< scaled game time since start
    double unscaledTime = 0;       ///< real time since start, advanced per frame
    double realtimeSinceStartup = 0;
    double timeSinceLevelLoad = 0;  ///< scaled time since the current scene was loaded
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  ///< longest scaled step a frame may take
    double timeScale = 1;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace platform
