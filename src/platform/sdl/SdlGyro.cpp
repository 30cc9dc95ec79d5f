/*
 * Three fields carry the state: whether the sensor subsystem was started, the index of the first
 * gyroscope found, and the handle that exists only while readings are wanted. Init has to run
 * before Poll, which returns at once while the index is -1, and Shutdown puts all three back to
 * their starting values.
 */
#include "platform/sdl/SdlGyro.h"

#include "platform/Input.h"
#include "platform/Log.h"

#include <SDL.h>

#include <string>

namespace platform {

SdlGyro::~SdlGyro() { Shutdown(); }

// The sensor is closed before its subsystem is quit. Each step is guarded and clears its field, so
// the destructor can follow an explicit call.
void SdlGyro::Shutdown() {
    if (sensor_) SDL_SensorClose(sensor_);
    sensor_ = nullptr;
    if (started_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    started_ = false;
    device_ = -1;
}

void SdlGyro::Init(Input& input, Log& log) {
    started_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!started_) {
        log.Info(std::string("no motion sensors: ") + SDL_GetError());
        input.SetGyroAvailable(false);
        return;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
            device_ = i;
            break;
        }
    input.SetGyroAvailable(device_ >= 0);
    if (device_ >= 0) log.Info(std::string("gyroscope: ") + SDL_SensorGetDeviceName(device_));
}

void SdlGyro::Poll(Input& input, int displayIndex) {
    if (device_ < 0) return;
    if (input.gyroWanted() && !sensor_) sensor_ = SDL_SensorOpen(device_);
    if (!input.gyroWanted() && sensor_) {
        SDL_SensorClose(sensor_);  // it costs battery while open
        sensor_ = nullptr;
        // Without this zero the last turn rate would stand after the sensor closes.
        input.SetGyroRate({0, 0, 0});
    }
    if (!sensor_) return;
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return;
    input.SetGyroRate(ToScreen(data, SDL_GetDisplayOrientation(displayIndex)));
}

// In the default case a reading of {1, 2, 3} becomes {-2, 1, 3}; z is the same in every
// orientation.
Vec3 SdlGyro::ToScreen(const float d[3], int orientation) {
    // A turn rate is a vector: its screen components are its projections on the screen's axes.
    switch (orientation) {
        case SDL_ORIENTATION_PORTRAIT: return {d[0], d[1], d[2]};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-d[0], -d[1], d[2]};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {d[1], -d[0], d[2]};  // left side up
        default: return {-d[1], d[0], d[2]};                                 // right side up, the game's usual way
    }
}

}  // namespace platform
