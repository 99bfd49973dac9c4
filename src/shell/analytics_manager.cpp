/*
 * Turns game events into records of a service, a kind, a name and text properties, and hands them
 * to one gateway shared by the whole process. Each public sending method decides which services
 * hear of an event and how its properties are named, then goes through Send. Send drops records
 * while no gateway is set, so Install has to come before StartAnalytics. Properties of an opened
 * notification wait in CachedIntentPush until SendAnalytic reports and clears them.
 */
#include "shell/analytics_manager.h"

#include "core/log.h"
#include "platform/services/analytics_gateway.h"

#include <cstdio>

namespace ombrel::shell {
namespace {

using platform::services::AnalyticsRecord;
using platform::services::AnalyticsService;

// Borrowed, not owned: whoever installs a gateway must keep it alive until another one, or null,
// is installed.
platform::services::AnalyticsGateway* gateway = nullptr;

void Send(AnalyticsService service, std::string kind, std::string_view name,
          AnalyticsManager::Properties properties = {}) {
    // Records sent without a gateway are lost, not queued for a later Install.
    if (!gateway) return;
    gateway->Record(AnalyticsRecord{service, std::move(kind), std::string(name), std::move(properties)});
}

std::string Money(std::int64_t hundredths) {
    char text[32];
    // Whole-number arithmetic keeps the amount exact, and the padding keeps the cents at two
    // digits: 1999 gives 19.99 and 5 gives 0.05.
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

}  // namespace

void AnalyticsManager::Install(platform::services::AnalyticsGateway* installed) {
    gateway = installed;
}

std::string AnalyticsManager::Text(float value) {
    char text[32];
    // %g keeps up to six significant digits and drops trailing zeros, so 4.5 gives 4.5 and 3.0
    // gives 3.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void AnalyticsManager::StartAnalytics() {
    log::Debug("Analytics Init");
    // Attribution gets no start record; the first it hears of a launch is the APP_LAUNCH event at
    // the end.
    Send(AnalyticsService::Product, "start", "product");
    Send(AnalyticsService::Game, "start", "game");
    Send(AnalyticsService::Install, "start", "install");
    // The social network counts each start of the game as one activation of the app.
    Send(AnalyticsService::Social, "start", "social");
    Send(AnalyticsService::Social, "event", "app_activation");
    sendEvent("APP_LAUNCH");
}

void AnalyticsManager::sendEvent(std::string_view name) {
    // A plain event goes to three services under the same name, but the Game service takes it as a
    // design event. Install and Social are not told.
    Send(AnalyticsService::Product, "event", name);
    Send(AnalyticsService::Game, "design", name);
    Send(AnalyticsService::Attribution, "event", name);
}

void AnalyticsManager::sendEvent(std::string_view name, const Properties& properties) {
    // The Game service gets the properties inside the event name, one record for each: LEVEL with
    // mode set to duel is sent as LEVEL:mode:duel. With no properties it gets nothing, while
    // Product still gets its single record. Unlike the overload without properties, this one does
    // not reach Attribution.
    for (const auto& [key, value] : properties) {
        Send(AnalyticsService::Game, "design", std::string(name) + ":" + key + ":" + value);
    }
    Send(AnalyticsService::Product, "event", name, properties);
}

void AnalyticsManager::SendAdjustEvent(std::string_view token) {
    // The token travels as the record's name, and no other service receives it.
    Send(AnalyticsService::Attribution, "event", token);
}

void AnalyticsManager::GameAnalyticProgression(std::string_view progression, ProgressionStatus status) {
    // Indexed by the numeric value of ProgressionStatus, so the texts must follow the enum's
    // order, and a new status needs its text here.
    static constexpr const char* kStatus[] = {"start", "complete", "fail"};
    Send(AnalyticsService::Game, "progression", progression, {{"status", kStatus[static_cast<int>(status)]}});
}

void AnalyticsManager::SetCustomID(std::string_view userID) {
    // Sent to the same three services as a plain event, so that their records can be tied to one
    // user.
    Send(AnalyticsService::Product, "user", userID);
    Send(AnalyticsService::Game, "user", userID);
    Send(AnalyticsService::Attribution, "user", userID);
}

void AnalyticsManager::SendPurchase(std::string_view id, int quantity, std::string_view currency,
                                    std::int64_t priceInHundredths, std::string_view type,
                                    std::string_view contentId) {
    const std::string price = Money(priceInHundredths);
    Send(AnalyticsService::Product, "revenue", id,
         {{"quantity", std::to_string(quantity)}, {"price", price}});
    // Here the amount stays in whole hundredths, while Product and Attribution get the formatted
    // price: 1999 on this side, 19.99 on theirs.
    Send(AnalyticsService::Game, "business", id,
         {{"currency", std::string(currency)},
          {"amount", std::to_string(priceInHundredths)},
          {"itemType", std::string(id)},
          {"cartType", "Store"}});
    Send(AnalyticsService::Attribution, "purchase", id,
         {{"currency", std::string(currency)},
          {"revenue", price},
          {"quantity", std::to_string(quantity)},
          {"contentType", std::string(type)},
          {"contentId", std::string(contentId)}});
}

void AnalyticsManager::SendInstallPurchase(std::string_view currency, std::int64_t revenueInHundredths,
                                           int quantity, std::string_view productId,
                                           std::string_view transactionId, std::string_view placement) {
    // Reaches the Install service alone; SendPurchase does not include it, nor does LogPurchase,
    // so each has to be called for its own services.
    Send(AnalyticsService::Install, "purchase", productId,
         {{"currency", std::string(currency)},
          {"revenue", Money(revenueInHundredths)},
          {"quantity", std::to_string(quantity)},
          {"productId", std::string(productId)},
          {"transactionId", std::string(transactionId)},
          {"placement", std::string(placement)}});
}

std::map<std::string, std::string>& AnalyticsManager::CachedIntentPush() {
    // Created at the first call and kept until the program ends. Callers get a reference and fill
    // the map in place.
    static std::map<std::string, std::string> cached;
    return cached;
}

void AnalyticsManager::SendAnalytic() {
    auto& cached = CachedIntentPush();
    if (cached.empty()) return;
    // Sent with properties, so each cached pair also becomes a design event of its own for the
    // Game service. Clearing afterwards keeps one notification from being reported again at the
    // next call.
    sendEvent("NOTIFICATION_APP_OPEN", Properties(cached.begin(), cached.end()));
    cached.clear();
}

void AnalyticsManager::LogCompleteTutorialEvent(std::string_view contentData, std::string_view contentId,
                                                bool success) {
    Send(AnalyticsService::Social, "event", "tutorial_completion",
         {{"contentType", std::string(contentData)},
          {"contentId", std::string(contentId)},
          {"success", success ? "1" : "0"}});
}

void AnalyticsManager::LogRateEvent(std::string_view contentType, std::string_view contentId,
                                    int maxRatingValue, double ratingGiven) {
    // The rating is narrowed to float for Text, while the maximum is sent as a whole number.
    Send(AnalyticsService::Social, "event", "rate",
         {{"contentType", std::string(contentType)},
          {"contentId", std::string(contentId)},
          {"maxRating", std::to_string(maxRatingValue)},
          {"value", Text(static_cast<float>(ratingGiven))}});
}

void AnalyticsManager::LogAchieveLevelEvent(std::string_view level) {
    Send(AnalyticsService::Social, "event", "level_achieved", {{"level", std::string(level)}});
}

void AnalyticsManager::LogPurchase(std::int64_t priceInHundredths, std::string_view currency,
                                   std::string_view productId) {
    // The record's name is fixed, and the product is told apart by the id property; SendPurchase
    // instead uses the id as the name.
    Send(AnalyticsService::Social, "purchase", "purchase",
         {{"price", Money(priceInHundredths)},
          {"currency", std::string(currency)},
          {"id", std::string(productId)}});
}

}  // namespace ombrel::shell
