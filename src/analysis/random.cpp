#include "analysis/random.h"

#include <ctime>

namespace pelmora {

int LinearRandom::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int64_t SystemClock::NowSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace pelmora
