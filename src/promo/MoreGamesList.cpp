/*
 * Puts the record's picture on the item and answers a tap by opening its path, then reporting the
 * click; a tap does nothing until hasData is set.
 */
#include "promo/MoreGamesList.h"

#include "services/AdsManager.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

namespace game::promo {

using namespace game::services;

void MoreGamesList::SetDetail() {
    if (icon) icon->sprite = myData.sprite;
}

void MoreGamesList::OnButtonClick() {
    if (!hasData) return;
    engine().app().OpenURL(myData.path);
    if (AdsManager* ads = AdsManager::Instance(engine())) ads->SetEvent("moregames_clicked");
}

}  // namespace game::promo
