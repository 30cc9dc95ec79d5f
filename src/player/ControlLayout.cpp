/*
 * Rearranges the on-screen controls in place from the stored options: Start loads them, and Apply
 * walks the children of the controls layer, resizing and then mirroring those that have a
 * RectTransform. The changes build on the current values, so a second Apply would scale again and
 * flip a mirrored layout back.
 */
#include "player/ControlLayout.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace game::player {

using namespace platform;

void ControlLayout::Start() { Apply(ControlOptions::Load(engine().prefs())); }

void ControlLayout::Mirror(RectTransform& rect) {
    // Saved because the next line overwrites it. The anchors trade places as they flip, so min
    // stays below max: 0.7 to 1 becomes 0 to 0.3.
    float minX = rect.anchorMin.x;
    rect.anchorMin.x = 1 - rect.anchorMax.x;
    rect.anchorMax.x = 1 - minX;
    rect.pivot.x = 1 - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
    // Text hugging one side of its box hugs the other.
    if (auto* text = rect.gameObject().GetComponent<Text>()) {
        int a = static_cast<int>(text->alignment);
        int column = a % 3;
        // Alignments run in rows of three, so only the column changes: 3 becomes 5 and 5 becomes
        // 3.
        if (column != 1) text->alignment = static_cast<TextAnchor>(a - column + (2 - column));
    }
}

void ControlLayout::Resize(RectTransform& rect, float scale) {
    Vec2 grown = rect.sizeDelta * scale;
    if (auto* slider = rect.gameObject().GetComponent<Slider>()) {
        // Easier to grab, not longer: its length is the zoom range.
        if (slider->vertical) grown.y = rect.sizeDelta.y;
        else grown.x = rect.sizeDelta.x;
    }
    // Shifts the pivot point to offset the growth: with pivot x 1, width 100 and scale 1.5 it
    // moves 25 right, so both edges move out by 25.
    rect.anchoredPosition += (Vec2{0.5f, 0.5f} - rect.pivot) * (rect.sizeDelta - grown);
    rect.sizeDelta = grown;
}

void ControlLayout::Apply(const ControlOptions& options) {
    GameObject* layer = controls.get();
    if (!layer) return;
    for (Transform* child : layer->transform().children()) {
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        if (options.controlSize != 1) Resize(*rect, options.controlSize);
        if (options.leftHanded) Mirror(*rect);
    }
    if (options.leftHanded)
        for (auto& ref : alsoMirrored)
            if (auto* o = ref.get())
                if (auto* rect = o->GetComponent<RectTransform>()) Mirror(*rect);
    if (options.controlOpacity < 1) {
        auto* group = layer->GetComponent<CanvasGroup>();
        if (!group) group = layer->AddComponent<CanvasGroup>();
        group->alpha = options.controlOpacity;
    }
}

}  // namespace game::player
