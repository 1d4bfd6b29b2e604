/*
 * Keeps one process-wide handler for support calls and opens a mail link while none is set.
 */
#include "core/CustomerService.h"

#include <string>
#include <utility>

#include "engine/platform/OpenUrl.h"

namespace {

CustomerService::Call& installed() {
  static CustomerService::Call call;
  return call;
}

void mailSupport() {
  kelp::openURL(std::string("mailto:") + CustomerService::kSupportAddress + "?subject=Pelavo");
}

}  // namespace

void CustomerService::call() {
  const Call& call = installed();
  if (call) {
    // The local reference hides the member function here, so this runs the stored handler instead
    // of recursing.
    call();
  } else {
    mailSupport();
  }
}

void CustomerService::setCall(Call call) {
  installed() = std::move(call);
}
