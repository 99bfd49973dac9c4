#pragma once
// Rewarded adverts on this desktop build. A placement is loaded (ready from the next poll on) and
// shown; the game's own advert screen presents it and reports how it ended: watched to the end,
// skipped (closed early) or failed. Listeners hear of readiness, start and end on the main thread.
// Only the client knows an advert was watched, so whatever it rewards is still checked and limited
// by the server.

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ombrel::platform::services {

enum class AdvertResult { Finished, Skipped, Failed };

class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void OnAdvertReady(const std::string& placement) = 0;
    virtual void OnAdvertStart(const std::string& placement) = 0;
    virtual void OnAdvertFinish(const std::string& placement, AdvertResult result) = 0;
    virtual void OnAdvertError(const std::string& message) = 0;
};

class AdvertService {
public:
    // Shows the advert for a placement; the presenter calls Finish when it ends.
    using Presenter = std::function<void(const std::string& placement)>;

    void Initialize(std::string gameId, bool testMode);
    bool Initialized() const { return initialized_; }
    void AddListener(AdvertListener& listener);
    void RemoveListener(AdvertListener& listener);

    void Load(const std::string& placement);
    bool IsReady(const std::string& placement) const { return ready_.count(placement) > 0; }
    void Show(const std::string& placement);
    void Finish(const std::string& placement, AdvertResult result);
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Makes loaded placements ready, once per frame.
    void Poll();

    int ShownCount() const { return shown_; }

private:
    template <class F>
    void Tell(F tell);

    std::vector<AdvertListener*> listeners_;
    std::set<std::string> loading_;
    std::set<std::string> ready_;
    std::string gameId_;
    Presenter presenter_;
    bool initialized_ = false;
    bool testMode_ = false;
    int shown_ = 0;
};

}  // namespace ombrel::platform::services
