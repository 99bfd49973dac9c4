#pragma once
// Every analytics event of the game leaves through here. The caller picks the operation, and with
// it the services an event reaches (product analytics, game analytics, install attribution,
// attribution events); the services themselves are sinks of the platform's analytics gateway.
// A property is always sent as a complete pair of key and plain text.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrel::platform::services {
class AnalyticsGateway;
}

namespace ombrel::shell {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsManager {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;

    // The gateway events go to; until one is installed (tests of single screens) events are dropped.
    static void Install(platform::services::AnalyticsGateway* gateway);

    static void StartAnalytics();
    static void sendEvent(std::string_view name);
    static void sendEvent(std::string_view name, const Properties& properties);
    static void SendAdjustEvent(std::string_view token);
    static void GameAnalyticProgression(std::string_view progression, ProgressionStatus status);
    static void SetCustomID(std::string_view userID);
    // `priceInHundredths` keeps the price exact: 4.99 is 499.
    static void SendPurchase(std::string_view id, int quantity, std::string_view currency,
                             std::int64_t priceInHundredths, std::string_view type,
                             std::string_view contentId);
    // A store purchase as install attribution counts it: with the store's transaction, so one
    // purchase is counted once, and the place in the game it was bought from.
    static void SendInstallPurchase(std::string_view currency, std::int64_t revenueInHundredths, int quantity,
                                    std::string_view productId, std::string_view transactionId,
                                    std::string_view placement);
    // The notification that opened the game, sent once and then forgotten.
    static void SendAnalytic();
    static std::map<std::string, std::string>& CachedIntentPush();

    // The social network's standard app events.
    static void LogCompleteTutorialEvent(std::string_view contentData, std::string_view contentId,
                                         bool success);
    static void LogRateEvent(std::string_view contentType, std::string_view contentId, int maxRatingValue,
                             double ratingGiven);
    static void LogAchieveLevelEvent(std::string_view level);
    static void LogPurchase(std::int64_t priceInHundredths, std::string_view currency,
                            std::string_view productId);

    // Plain text forms of property values: "True"/"False" for booleans.
    static std::string Text(bool value) { return value ? "True" : "False"; }
    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(float value);
};

}  // namespace ombrel::shell
