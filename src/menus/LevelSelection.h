#pragma once
// The season choice of the main menu (panel "MissionSelection"): each season's picture and
// conditions, the stored choice ("CurrentSeason") and the purchase offer for a locked season.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Texture.h"

#include <optional>
#include <string>
#include <utility>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game::menus {

class GameController;
class PlayModes;

/// A season's conditions.
class missions {
public:
    missions() = default;
    missions(platform::SpritePtr image, int fog, int humidity, int temperature, int visibilty)
        : image_(std::move(image)), fog_(fog), humidity_(humidity), temperature_(temperature), visibilty_(visibilty) {}

    const platform::SpritePtr& getImage() const { return image_; }
    void setImage(platform::SpritePtr image) { image_ = std::move(image); }
    /// Percent.
    int getFog() const { return fog_; }
    void setFog(int fog) { fog_ = fog; }
    /// Percent.
    int getHumidity() const { return humidity_; }
    void setHumidity(int humidity) { humidity_ = humidity; }
    /// Degrees Celsius.
    int getTemperature() const { return temperature_; }
    void setTemperature(int temperature) { temperature_ = temperature; }
    /// Kilometres.
    int getVisibilty() const { return visibilty_; }
    void setVisibilty(int visibilty) { visibilty_ = visibilty; }

private:
    platform::SpritePtr image_;
    int fog_ = 0;
    int humidity_ = 0;
    int temperature_ = 0;
    int visibilty_ = 0;
};

class LevelSelection : public platform::Component {
public:
    platform::Ref<GameController> GC;
    platform::Ref<PlayModes> PM;
    platform::AudioClipPtr clicksound;
    std::optional<missions> SpringSeason, SnowSeason, AutumnSeason;
    platform::Ref<platform::Button> snow;
    platform::Ref<platform::Button> spring;
    /// The season last selected.
    std::string Season;
    platform::SpritePtr springImage, snowImage, autumnImage;
    platform::Ref<platform::Image> seasonImage;
    platform::Ref<platform::Text> temperatureText;
    platform::Ref<platform::Text> fogText;
    platform::Ref<platform::Text> humidityText;
    platform::Ref<platform::Text> visibilityText;
    /// The degree sign (code 176).
    char32_t degree = 176;

    void Start() override;

    /// A season button: the click, then choose the season or offer a locked one for gold.
    void selectSeason(const std::string& name);
    /// Makes the season's record, draws it and stores "CurrentSeason".
    void setValues(const std::string& season);
    /// Draws a season's record; nothing for a name that is not a season.
    void setLevelUI(const std::string& season);
    /// The click (the argument is not used).
    void sounds(const platform::AudioClipPtr& clip = nullptr);

    /// "30° C" for 30.
    std::string TemperatureLabel(int celsius) const;

private:
    const missions* RecordOf(const std::string& season) const;
    void GreyIfLocked(platform::Button* button, const char* key);
};

}  // namespace game::menus
