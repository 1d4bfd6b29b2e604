#pragma once
// The customer-service call that the service dialog asks the application shell for.

#include <functional>

/// The phone's library routes the call to its Java shell. Anywhere else it does nothing until the
/// program sets a handler of its own (a desktop build could open the mail program).
class CustomerService {
 public:
  using Handler = std::function<void()>;

  /// Asks the shell for the call; the caller's screen stays as it is.
  static void call();
  /// Replaces what call() does; an empty handler makes it do nothing again.
  static void setHandler(Handler handler);
};
