// Bytes read in order from a file held in memory or from the deflate
// stream of a compressed simulator file, inflated a piece at a time so that
// a shape of any size costs the same few kilobytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace norwelt {

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Up to `count` bytes; fewer only at the end of the data or on broken data.
  virtual std::size_t Read(char* out, std::size_t count) = 0;
  // True once no byte is left (or the data broke off).
  virtual bool AtEnd() = 0;
  // True when the data could not be inflated or was larger than allowed.
  virtual bool Broken() const { return false; }

  // Reads exactly `count` bytes into `out`, or false.
  bool ReadExactly(std::string& out, std::size_t count);
  // Passes over `count` bytes, or as many as are left and false.
  virtual bool Skip(std::uint64_t count);
};

// The bytes of a string that outlives the stream.
class MemoryByteStream final : public ByteStream {
 public:
  explicit MemoryByteStream(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* out, std::size_t count) override;
  bool AtEnd() override { return pos_ >= bytes_.size(); }
  bool Skip(std::uint64_t count) override;

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// A raw deflate stream (no zlib header, no checksum: Open Rails skips the
// header's two bytes and never reads the checksum) inflated as it is read.
// More than `limit` inflated bytes, or broken data, end it and mark it broken.
std::unique_ptr<ByteStream> InflateRaw(std::string_view deflated, std::uint64_t limit);

// zlib's deflate of `bytes` with its header and checksum, as the simulator's
// compressed files hold it after their 16-byte header; for tests and the
// benchmark's generated installations.
std::string DeflateZlib(std::string_view bytes);

}  // namespace norwelt
