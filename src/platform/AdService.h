#pragma once
// Rewarded-video advertisement service: initialised with an application identifier, asked for a
// placement, it reports back through a listener. The null service is never ready (the default:
// no network, no advertisements); the test service is ready on demand and records what it showed.

#include <string>
#include <vector>

namespace quillor {

enum class AdResult { Failed, Skipped, Finished };

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdReady(const std::string& placement) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStarted(const std::string& placement) = 0;
    virtual void OnAdFinished(const std::string& placement, AdResult result) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void SetListener(AdListener* listener) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
};

class NullAdService final : public AdService {
public:
    void SetListener(AdListener*) override {}
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
};

class TestAdService final : public AdService {
public:
    void SetListener(AdListener* listener) override { listener_ = listener; }
    void Initialize(const std::string& gameId, bool testMode) override {
        initializedWith = gameId;
        initializedTestMode = testMode;
        ++initializeCount;
    }
    bool IsReady(const std::string&) const override { return ready; }
    void Show(const std::string& placement) override { shown.push_back(placement); }

    // Reports the end of the last advertisement to the listener, as the service would.
    void Finish(AdResult result) {
        if (listener_ != nullptr && !shown.empty()) listener_->OnAdFinished(shown.back(), result);
    }
    AdListener* Listener() const { return listener_; }

    bool ready = true;
    std::vector<std::string> shown;
    std::string initializedWith;
    bool initializedTestMode = false;
    int initializeCount = 0;

private:
    AdListener* listener_ = nullptr;
};

}  // namespace quillor
