/*
 * Fills a promotion screen in a routine started at each enable. It waits for the catalogue, draws
 * a game, waits for that game's icon, then copies the record into those widgets that exist. Until
 * then myData is empty and the download button uses the fallback address.
 */
#include "promo/MoreGames_Loading.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game::promo {

using namespace platform;

void MoreGames_Loading::OnEnable() { StartRoutine(Show()); }

Routine MoreGames_Loading::Show() {
    if (download) {
        // Cleared first because this runs at every enable; otherwise one tap would open the page
        // several times.
        download->onClick.RemoveAllListeners();
        download->onClick.AddListener([this] { OnDownloadButtonClick(); });
    }
    if (ExitButton) ExitButton->onClick.AddListener([this] { OnExitButton(); });
    if (!MoreGameData::Instance(engine())) co_return;
    auto ready = [this] {
        // Looked up afresh at each poll, since the object may disappear during the wait.
        MoreGameData* data = MoreGameData::Instance(engine());
        return data && data->IsReady();
    };
    co_await WaitUntil(ready);
    // Drawn only after the first wait, because count is 0 until the catalogue has been read.
    if (MoreGameData* data = MoreGameData::Instance(engine())) data->SetGameIndex();
    co_await WaitUntil(ready);  // the chosen game's icon may still be on its way
    MoreGameData* data = MoreGameData::Instance(engine());
    if (!data) co_return;
    myData = data->LoadingData();
    if (account) account->text = myData->account;
    if (title) title->text = myData->title;
    if (icon) icon->sprite = myData->icon;
    // The catalogue has no screenshots: the picture shows the icon until it does.
    if (splash) splash->sprite = myData->splash ? myData->splash : myData->icon;
    if (stars) stars->fillAmount = myData->rateValue;
}

void MoreGames_Loading::OnDownloadButtonClick() {
    if (myData) {
        engine().app().OpenURL(myData->downnloadLink);
        return;
    }
    engine().app().OpenURL(
        engine().settings().Get("promo.fallback_url", PromoDefaultSettings().at("promo.fallback_url")));
}

void MoreGames_Loading::OnExitButton() {
    if (MoreGameData* data = MoreGameData::Instance(engine())) data->HideMoreGamesInterstitial();
}

}  // namespace game::promo
