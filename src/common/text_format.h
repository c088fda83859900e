#pragma once
// printf-style formatting into a std::string. The format is always a literal
// of the program (the compiler checks it); runtime text goes in as %s.
#include <string>

namespace pelmora {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Number written as two digits with a leading zero below 10 ("0%d" / "%d").
std::string TwoDigits(int value);

}  // namespace pelmora
