#pragma once
// The device's gyroscope through SDL's sensor API: found at start (phones and tablets have one,
// desktops none), opened only while game code asks for it, its reading handed to the engine's input
// turned into the screen's axes.
#include "platform/Math.h"

struct _SDL_Sensor;

namespace platform {

class Input;
class Log;

class SdlGyro {
public:
    SdlGyro() = default;
    ~SdlGyro();
    SdlGyro(const SdlGyro&) = delete;
    SdlGyro& operator=(const SdlGyro&) = delete;

    /// Starts SDL's sensors and looks for a gyroscope; tells `input` whether there is one.
    void Init(Input& input, Log& log);
    /// Opens or closes the sensor as game code asks, and hands its latest reading to `input`.
    void Poll(Input& input, int displayIndex);
    /// Closes the sensor and SDL's sensors (before SDL itself is shut down).
    void Shutdown();

    /// A reading in the device's own axes (portrait: x right, y up, z toward the viewer) turned into
    /// the screen's, for an SDL display orientation.
    static Vec3 ToScreen(const float device[3], int orientation);

private:
    bool started_ = false;
    int device_ = -1;
    _SDL_Sensor* sensor_ = nullptr;
};

}  // namespace platform
