// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian 16-bit values in the binary ticket and wheel files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// Turns 16-bit values and raw bytes into a file image and back, low byte first whatever the
// machine's own byte order. The writer appends to a string it owns; the reader moves a position
// over bytes it does not own, and a read that fails leaves that position where it was.
class ByteWriter {
 public:
  void PutInt16(int value) {
    const auto v = static_cast<uint16_t>(value);
    bytes_.push_back(static_cast<char>(v & 0xFF));
    bytes_.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  void PutBytes(std::string_view data) { bytes_.append(data); }
  const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}
  size_t remaining() const { return data_.size() - pos_; }
  size_t position() const { return pos_; }
  // Returns false (and reads nothing) when fewer than two bytes remain.
  bool GetInt16(int16_t& out) {
    if (remaining() < 2) return false;
    const auto lo = static_cast<uint8_t>(data_[pos_]);
    const auto hi = static_cast<uint8_t>(data_[pos_ + 1]);
    // Bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF gives -1.
    out = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    pos_ += 2;
    return true;
  }
  bool GetBytes(size_t count, std::string_view& out) {
    if (remaining() < count) return false;
    // A view into the caller's buffer, valid only while that buffer lives.
    out = data_.substr(pos_, count);
    pos_ += count;
    return true;
  }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

}  // namespace pelmora
