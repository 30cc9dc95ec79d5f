#pragma once
// The grid the daily-task and achievement lists share: `columnCount` columns filled row by row from
// the top left, cells as wide as the list divided by the columns and as tall as the row template's
// aspect ratio gives; the list is resized to its rows, centred on its anchor.
#include "platform/Math.h"

#include <pugixml.hpp>

#include <string>

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace game::goals {

struct TaskGrid {
    int columns = 1;
    int rows = 0;
    float listWidth = 0;
    float listHeight = 0;
    platform::Vec2 cell{0, 0};

    /// A column count below 1 counts as 1.
    static TaskGrid Make(float listWidth, int columnCount, platform::Vec2 templateSize, int count);
    /// Lower-left corner of cell `i`, relative to the list's centre.
    platform::Vec2 Corner(int i) const;
    /// Sets the list's height to the grid's.
    void Resize(platform::RectTransform& list) const;
    /// Puts `row` into cell `i` at scale 1.
    void Place(platform::GameObject& row, int i) const;
};

/// A task field as a decimal integer: 0 when the element is missing; throws when it is not decimal.
int TaskNumber(const pugi::xml_node& record, const char* field);

}  // namespace game::goals
