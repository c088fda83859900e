// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/gzip_copy.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace pelmora::setup {

namespace {

// Streams a file into a PendingFile in pieces of 64 KiB, so that memory use does not grow with the
// file's size. CompressFile and CopyExpanding open the source and hand it to one of three loops:
// plain, inflating or deflating. Each loop gives back an outcome, an errno where there is one, and
// a byte count that is always the expanded size. Committing is left to the caller, who can still
// turn the copy down after looking at the result.
constexpr size_t kChunk = 64 * 1024;
constexpr int kGzipWindow = 16 + MAX_WBITS;  // gzip header and trailer, no zlib form

// Lets the unique_ptr close the file on each return path; it is not called for a null pointer, so
// a failed fopen needs no care.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// fread returns a short count both at the end of a file and on an error, and only ferror tells
// them apart. EIO stands in when errno is 0, so that a failure never looks like success.
int ReadError(std::FILE* file) { return std::ferror(file) ? (errno ? errno : EIO) : 0; }

CopyResult CopyPlain(std::FILE* in, PendingFile& out) {
  CopyResult result;
  std::vector<char> buffer(kChunk);
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
    if (const int err = out.Write(buffer.data(), n); err != 0) {
      return {CopyOutcome::WriteFailed, err, result.written};
    }
    result.written += n;
  }
  if (const int err = ReadError(in); err != 0) return {CopyOutcome::CannotRead, err, result.written};
  return result;
}

CopyResult CopyInflating(std::FILE* in, PendingFile& out) {
  CopyResult result;
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) return {CopyOutcome::Damaged, 0, 0};
  std::vector<unsigned char> input(kChunk);
  std::vector<unsigned char> output(kChunk);
  bool ended = false;
  size_t n = 0;
  // An empty file never enters the loop, so `ended` stays false and the file counts as damaged.
  while (!ended && (n = std::fread(input.data(), 1, input.size(), in)) > 0) {
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(n);
    // One piece of input can expand to many times its size, so the output buffer is emptied and
    // offered again until the input is used up.
    while (stream.avail_in > 0 && !ended) {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      const int status = inflate(&stream, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) {
        inflateEnd(&stream);
        return {CopyOutcome::Damaged, 0, result.written};
      }
      const size_t produced = output.size() - stream.avail_out;
      if (produced > 0) {
        if (const int err = out.Write(reinterpret_cast<const char*>(output.data()), produced);
            err != 0) {
          inflateEnd(&stream);
          return {CopyOutcome::WriteFailed, err, result.written};
        }
        result.written += produced;
      }
      ended = status == Z_STREAM_END;
    }
    // Data after the end of the compressed stream do not belong to the file.
    if (ended && (stream.avail_in > 0 || std::fgetc(in) != EOF)) {
      // A second gzip member after the first is refused here as well. If fgetc met a read error
      // instead of the end, ReadError below reports it.
      inflateEnd(&stream);
      return {CopyOutcome::Damaged, 0, result.written};
    }
  }
  inflateEnd(&stream);
  if (const int err = ReadError(in); err != 0) return {CopyOutcome::CannotRead, err, result.written};
  // The input ran out before the gzip trailer was reached, so the file was cut short.
  if (!ended) return {CopyOutcome::Damaged, 0, result.written};
  return result;
}

CopyResult CopyDeflating(std::FILE* in, PendingFile& out) {
  CopyResult result;
  z_stream stream{};
  // The same window value as for inflating makes zlib write the gzip header and trailer that
  // CopyInflating insists on.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return {CopyOutcome::WriteFailed, ENOMEM, 0};
  }
  std::vector<unsigned char> input(kChunk);
  std::vector<unsigned char> output(kChunk);
  int flush = Z_NO_FLUSH;
  while (flush != Z_FINISH) {
    const size_t n = std::fread(input.data(), 1, input.size(), in);
    if (const int err = ReadError(in); err != 0) {
      deflateEnd(&stream);
      return {CopyOutcome::CannotRead, err, result.written};
    }
    // Counts the input, unlike the other two loops, which count what they write.
    result.written += n;
    // A file of exactly 64 KiB fills the first read without showing its end. The second read then
    // gives 0 bytes and sets the end mark, and deflate finishes with no new input.
    flush = std::feof(in) ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(n);
    // A full output buffer may mean that more is waiting, so deflate is called again until it
    // leaves room. Only then may `input` be filled anew.
    do {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      deflate(&stream, flush);
      const size_t produced = output.size() - stream.avail_out;
      if (const int err = out.Write(reinterpret_cast<const char*>(output.data()), produced);
          err != 0) {
        deflateEnd(&stream);
        return {CopyOutcome::WriteFailed, err, result.written};
      }
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return result;
}

}  // namespace

CopyResult CompressFile(const std::string& sourcePath, PendingFile& out) {
  File in(std::fopen(sourcePath.c_str(), "rb"));
  if (!in) return {CopyOutcome::CannotRead, errno, 0};
  return CopyDeflating(in.get(), out);
}

CopyResult CopyExpanding(const std::string& sourcePath, bool compressed, PendingFile& out) {
  File in(std::fopen(sourcePath.c_str(), "rb"));
  if (!in) return {CopyOutcome::CannotRead, errno, 0};
  return compressed ? CopyInflating(in.get(), out) : CopyPlain(in.get(), out);
}

}  // namespace pelmora::setup
