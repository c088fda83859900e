// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Outcome of an operation that can fail: empty reason means success.
#include <string>
#include <utility>

namespace pelmora {

class Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status Fail(std::string reason) {
    Status s;
    s.reason_ = reason.empty() ? std::string("failed") : std::move(reason);
    return s;
  }
  bool ok() const { return reason_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace pelmora
