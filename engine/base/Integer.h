#pragma once
// A counted integer, the value that travels with a call-back.

#include "engine/base/Object.h"

namespace kelp {

/// An integer wrapped in a counted object.
class Integer : public Object {
 public:
  explicit Integer(int value) : value_(value) {}
  static Integer* create(int value) { return makeAutoreleased<Integer>(value); }

  int getValue() const { return value_; }
  void setValue(int value) { value_ = value; }

 private:
  int value_;
};

}  // namespace kelp
