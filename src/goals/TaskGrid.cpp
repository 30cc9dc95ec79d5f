/*
 * Computes cell sizes and positions for a list and applies them to its rows.
 */
#include "goals/TaskGrid.h"

#include "data/ContentDocument.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace game::goals {

using namespace game::data;

using namespace platform;

// Width 600, 2 columns, a 200 by 50 template and 5 items give cells of 300 by 75, 3 rows and a
// height of 225.
TaskGrid TaskGrid::Make(float listWidth, int columnCount, Vec2 templateSize, int count) {
    TaskGrid g;
    g.columns = std::max(1, columnCount);
    g.listWidth = listWidth;
    g.cell.x = listWidth / static_cast<float>(g.columns);
    g.cell.y = templateSize.x > 0 ? g.cell.x / templateSize.x * templateSize.y : 0;
    // Adding columns - 1 rounds up, so a partly filled last row counts.
    g.rows = (std::max(0, count) + g.columns - 1) / g.columns;
    g.listHeight = static_cast<float>(g.rows) * g.cell.y;
    return g;
}

Vec2 TaskGrid::Corner(int i) const {
    int column = i % columns;
    int row = i / columns;
    // Uses row + 1 because the corner is the cell's lower one: in that grid, item 3 lands at (0,
    // -37.5).
    return {cell.x * static_cast<float>(column) - listWidth / 2, listHeight / 2 - cell.y * static_cast<float>(row + 1)};
}

void TaskGrid::Resize(RectTransform& list) const { list.sizeDelta.y = listHeight; }

void TaskGrid::Place(GameObject& row, int i) const {
    auto* rect = row.GetComponent<RectTransform>();
    if (!rect) rect = row.AddComponent<RectTransform>();
    // Centre anchors and a lower-left pivot match the origin and corner that Corner returns.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0, 0};
    rect->anchoredPosition = Corner(i);
    rect->sizeDelta = cell;
    row.transform().localScale = {1, 1, 1};
}

int TaskNumber(const pugi::xml_node& record, const char* field) {
    pugi::xml_node node = record.child(field);
    return node ? ParseIntField(node) : 0;
}

}  // namespace game::goals
