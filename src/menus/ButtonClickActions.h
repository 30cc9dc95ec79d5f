#pragma once
// Every plain menu button calls actionOfButton with its identifier. The same class owns the sound
// settings, sound effects ("Sounds") and music ("Musics") on or off and the volume of each
// ("EffectsVolume", "MusicVolume"), and keeps the settings widgets, the menu music and the audio
// device in step with them.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {
class Slider;
class Toggle;
}  // namespace platform

namespace game::menus {

class GameController;

class ButtonClickActions : public platform::Component {
public:
    platform::Ref<GameController> GC;
    platform::Ref<platform::Toggle> Sounds;
    platform::Ref<platform::Toggle> Musics;
    platform::Ref<platform::Slider> EffectsVolume;
    platform::Ref<platform::Slider> MusicVolume;
    platform::Ref<platform::AudioSource> MusicSource;
    platform::AudioClipPtr ClickSound;

    void Awake() override;
    void Start() override;

    /// The button table; an unknown identifier does nothing.
    void actionOfButton(const std::string& btn_type);
    void click();
    void setSound(bool s);
    void setMusic(bool m);
    void setEffectsVolume(float v);
    void setMusicVolume(float v);
    void musicSetting();
    void soundSetting();

private:
    GameController* Controller();
    void OpenMenu(const std::string& name);
};

}  // namespace game::menus
