#pragma once
// The usage-analytics client the launch tells who plays. It stays on the device.

#include <optional>
#include <string>

/// Remembers the account it was told, in memory, and sends nothing anywhere: no network, no file,
/// and the device identifier it reports is an anonymous name rather than anything read from the
/// device, so no identifier of the device exists to leave the process.
class UsageAnalytics {
 public:
  struct Account {
    std::string id;
    int accountType = 0;
    int level = 0;
    int gender = 0;
    bool operator==(const Account&) const = default;
  };

  /// The identifier the client reports for this device.
  std::string deviceId() const;
  void setAccount(Account account);
  /// The account told last, if any.
  const std::optional<Account>& account() const { return account_; }

 private:
  std::optional<Account> account_;
};
