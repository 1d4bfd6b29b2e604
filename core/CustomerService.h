#pragma once
// The customer-service call: on the phone the shell's own call, on the desktop a mail to us.

#include <functional>

/// The service dialog's call button asks for the call here. The phone's native bridge installs its
/// own call at launch; without one the player's mail program opens at our support address.
class CustomerService {
 public:
  using Call = std::function<void()>;

  static constexpr const char* kSupportAddress = "support@zentoq.com";

  /// Places the call through the installed one, or mails us.
  static void call();
  /// Installs `call`; an empty one puts the desktop's mail back.
  static void setCall(Call call);
};
