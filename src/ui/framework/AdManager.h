#pragma once
// The rewarded-video advertisement: registered with the platform's advertisement service at
// start, shown after a yes to a question that asks for it. Watching grants nothing; the game
// never waits for an advertisement, and one that fails is only written to the log.
//
// The application's identifier at the service is configuration, not code: it is read from the
// settings store under kGameIdKey, and the app's configuration passes the value to use when
// the store has none.

#include <string>

#include "platform/AdService.h"

namespace quillor {

class Log;
class SettingsStore;

class AdManager final : public AdListener {
public:
    // The placement every advertisement of the game uses.
    static inline const std::string adType = "Rewarded_Android";
    // Settings-store key of the identifier.
    static constexpr const char* kGameIdKey = "adGameId";

    // Fills gameId from the store, or with defaultGameId (the app's configured 7-digit value)
    // when the store has none. Service, store and log must outlive the manager.
    AdManager(AdService& service, const SettingsStore& settings, Log& log,
              std::string defaultGameId);
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    std::string gameId;
    bool testMode = false;

    // At game start: become the service's listener, then initialise it with gameId and
    // testMode.
    void Start();

    // Shows one advertisement of adType when the service has one ready; otherwise nothing.
    void ShowAdd();

    // What the service reports. Only a failed advertisement is noted, in the log.
    void OnAdReady(const std::string& placement) override;
    void OnAdError(const std::string& message) override;
    void OnAdStarted(const std::string& placement) override;
    void OnAdFinished(const std::string& placement, AdResult result) override;

private:
    AdService& service_;
    Log& log_;
    bool listening_ = false;
};

}  // namespace quillor
