#include "platform/services/advert_service.h"

#include <algorithm>

namespace ombrel::platform::services {

template <class F>
void AdvertService::Tell(F tell) {
    // A listener may leave while it is told; the copy keeps the walk valid.
    const auto listeners = listeners_;
    for (auto* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) tell(*listener);
    }
}

void AdvertService::Initialize(std::string gameId, bool testMode) {
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    initialized_ = true;
}

void AdvertService::AddListener(AdvertListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AdvertService::RemoveListener(AdvertListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void AdvertService::Load(const std::string& placement) {
    if (!initialized_) {
        Tell([](AdvertListener& l) { l.OnAdvertError("The advert service is not initialised"); });
        return;
    }
    if (!IsReady(placement)) loading_.insert(placement);
}

void AdvertService::Poll() {
    auto loaded = std::move(loading_);
    loading_.clear();
    for (const auto& placement : loaded) {
        ready_.insert(placement);
        Tell([&placement](AdvertListener& l) { l.OnAdvertReady(placement); });
    }
}

void AdvertService::Show(const std::string& placement) {
    if (!IsReady(placement)) {
        Tell([](AdvertListener& l) { l.OnAdvertError("No advert is ready"); });
        return;
    }
    // One showing per load, as a real service hands out one filled advert at a time.
    ready_.erase(placement);
    ++shown_;
    Tell([&placement](AdvertListener& l) { l.OnAdvertStart(placement); });
    if (presenter_) {
        presenter_(placement);
    } else {
        Finish(placement, AdvertResult::Failed);
    }
    loading_.insert(placement);
}

void AdvertService::Finish(const std::string& placement, AdvertResult result) {
    Tell([&placement, result](AdvertListener& l) { l.OnAdvertFinish(placement, result); });
}

}  // namespace ombrel::platform::services
