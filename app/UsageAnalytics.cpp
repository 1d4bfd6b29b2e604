/*
 * Each setAccount replaces the whole account held before.
 */
#include "app/UsageAnalytics.h"

#include <utility>

std::string UsageAnalytics::deviceId() const {
  return "anonymous";
}

void UsageAnalytics::setAccount(Account account) {
  account_ = std::move(account);
}
