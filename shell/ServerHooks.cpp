/*
 * Wires the callbacks of the shared server client to the game's managers. The two getters are
 * asked for values, while the subscribed lambdas hand what arrives to managers looked up at that
 * moment, so no pointer is captured here.
 */
#include "shell/ServerHooks.h"

#include <string>

#include "ads/AdsManager.h"
#include "engine/core/ObserverList.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "services/CourseHttpRequestHelper.h"

namespace ServerHooks {

namespace {

// One key for every subscription made here.
constexpr char kSubscriber = 0;

}  // namespace

void Connect() {
    CourseHttpRequestHelper& client = CourseHttpRequestHelper::Instance();
    // The address of kSubscriber serves as the identity, since there is no object here to stand
    // for the subscriber.
    const engine::ObserverKey key = engine::ObserverKey::Of(&kSubscriber);
    client.getMaxLevel = [] { return GameLevelController::getMaxLevel(); };
    client.getLanguageIndex = [] { return JsonManager::GetLanguageIndex(); };
    client.onLevelSet.Add(
        key, [](const std::string& text, const std::string& language, bool daily) {
            // The work runs as a routine on the screen manager, so a level set that arrives while
            // there is none is dropped.
            if (UIManager* manager = UIManager::instance) {
                manager->StartRoutine(
                    DictionaryManager::Instance().DecideUseWhichDictionary(text, language, daily));
            }
        });
    client.onAdsPlan.Add(key, [](bool planA) {
        AdsManager::Instance().Init(planA ? EnumPlanType::enumPlanA : EnumPlanType::enumPlanB);
    });
    client.onAdsConfig.Add(
        key, [](const std::string& text) { AdsManager::Instance().OnLoadDataSuccess(text); });
    client.onAdsConfigFailed.Add(key, [] { AdsManager::Instance().OnLoadDataFaild(); });
    client.onAdsIdTable.Add(
        key, [](const std::string& text) { JsonManager::Instance().LoadAdsIdConfig(text); });
}

}  // namespace ServerHooks
