#include "core/CustomerService.h"

#include <utility>

namespace {
CustomerService::Handler& installedHandler() {
  static CustomerService::Handler handler;
  return handler;
}
}  // namespace

void CustomerService::call() {
  if (installedHandler()) installedHandler()();
}

void CustomerService::setHandler(Handler handler) {
  installedHandler() = std::move(handler);
}
