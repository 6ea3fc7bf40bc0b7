#include "ui/framework/AdManager.h"

#include <utility>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace quillor {

AdManager::AdManager(AdService& service, const SettingsStore& settings, Log& log,
                     std::string defaultGameId)
    : gameId(settings.GetString(kGameIdKey)), service_(service), log_(log) {
    // An empty stored value counts as none.
    if (gameId.empty()) gameId = std::move(defaultGameId);
}

AdManager::~AdManager() {
    // The service must not call back into a manager that is gone.
    if (listening_) service_.SetListener(nullptr);
}

void AdManager::Start() {
    service_.SetListener(this);
    listening_ = true;
    service_.Initialize(gameId, testMode);
}

void AdManager::ShowAdd() {
    if (service_.IsReady(adType)) service_.Show(adType);
}

void AdManager::OnAdReady(const std::string&) {}
void AdManager::OnAdError(const std::string&) {}
void AdManager::OnAdStarted(const std::string&) {}

void AdManager::OnAdFinished(const std::string&, AdResult result) {
    if (result == AdResult::Failed) log_.Warning("The ad did not finish due to an error.");
}

}  // namespace quillor
