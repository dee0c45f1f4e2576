// Byte streams over memory and over zlib's inflate.
#include "engine/stock/ByteStream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace norwelt {

// On a short read, `out` is cut to the bytes that did arrive and the result is false: asking for
// 10 with 6 left gives a string of 6. Those bytes are consumed, so a caller can't simply try
// again.
bool ByteStream::ReadExactly(std::string& out, std::size_t count) {
  out.resize(count);
  std::size_t done = 0;
  while (done < count) {
    const std::size_t got = Read(out.data() + done, count - done);
    // Read may give less than asked, hence the loop; zero means the end or broken data, and
    // without this exit the loop would not finish.
    if (got == 0) break;
    done += got;
  }
  out.resize(done);
  return done == count;
}

bool ByteStream::Skip(std::uint64_t count) {
  char buffer[4096];
  while (count > 0) {
    // The minimum is taken in 64 bits before narrowing, so a large count is not truncated where
    // size_t is smaller. Skipping 10000 bytes reads 4096, 4096 and 1808.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof buffer));
    const std::size_t got = Read(buffer, want);
    if (got == 0) return false;
    count -= got;
  }
  return true;
}

std::size_t MemoryByteStream::Read(char* out, std::size_t count) {
  const std::size_t n = std::min(count, bytes_.size() - std::min(pos_, bytes_.size()));
  if (n > 0) std::memcpy(out, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

bool MemoryByteStream::Skip(std::uint64_t count) {
  const std::size_t left = bytes_.size() - std::min(pos_, bytes_.size());
  if (count > left) {
    pos_ += left;
    return false;
  }
  pos_ += static_cast<std::size_t>(count);
  return true;
}

namespace {

class InflatingByteStream final : public ByteStream {
 public:
  InflatingByteStream(std::string_view deflated, std::uint64_t limit) : limit_(limit), buffer_(64 * 1024) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream_.avail_in = static_cast<uInt>(std::min<std::size_t>(deflated.size(), UINT_MAX));
    // Negative window bits tell zlib that the data is raw deflate, without header or checksum. If
    // this fails, finished_ keeps Fill from calling inflate on an unprepared stream.
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) {
      broken_ = true;
      finished_ = true;
    } else {
      initialised_ = true;
    }
  }
  ~InflatingByteStream() override {
    if (initialised_) inflateEnd(&stream_);
  }

  std::size_t Read(char* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      if (start_ == end_ && !Fill()) break;
      const std::size_t n = std::min(count - done, end_ - start_);
      std::memcpy(out + done, buffer_.data() + start_, n);
      start_ += n;
      done += n;
    }
    return done;
  }

  // The inflated bytes passed over where they lie, never copied.
  bool Skip(std::uint64_t count) override {
    while (count > 0) {
      if (start_ == end_ && !Fill()) return false;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, end_ - start_));
      start_ += n;
      count -= n;
    }
    return true;
  }

  // May inflate the next piece to find out, so asking can turn Broken() true.
  bool AtEnd() override { return start_ == end_ && !Fill(); }
  bool Broken() const override { return broken_; }

 private:
  // Called when start_ == end_, since it overwrites the buffer. It loops because inflate can
  // succeed without producing a byte.
  bool Fill() {
    while (!finished_) {
      stream_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
      stream_.avail_out = static_cast<uInt>(buffer_.size());
      const int status = inflate(&stream_, Z_NO_FLUSH);
      const std::size_t produced = buffer_.size() - stream_.avail_out;
      if (status == Z_STREAM_END) {
        finished_ = true;
      } else if (status != Z_OK) {
        // Z_BUF_ERROR with nothing produced: the data ended before its end mark.
        finished_ = true;
        broken_ = true;
      }
      total_ += produced;
      // The piece that crosses the limit is discarded whole: with a limit of 100000, the first
      // 65536 bytes are served, and a second full piece brings the total to 131072 and ends the
      // stream. Reaching the limit exactly is allowed.
      if (total_ > limit_) {
        finished_ = true;
        broken_ = true;
        return false;
      }
      if (produced > 0) {
        start_ = 0;
        end_ = produced;
        return true;
      }
    }
    return false;
  }

  // zlib's internal state points back to this struct, so the object must stay where it was
  // initialised.
  z_stream stream_{};
  bool initialised_ = false;
  bool finished_ = false;
  bool broken_ = false;
  std::uint64_t limit_;
  std::uint64_t total_ = 0;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

std::unique_ptr<ByteStream> InflateRaw(std::string_view deflated, std::uint64_t limit) {
  return std::make_unique<InflatingByteStream>(deflated, limit);
}

std::string DeflateZlib(std::string_view bytes) {
  // compressBound gives the worst case, so the output fits; compress2 then sets size to the real
  // length, to which the string is cut.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

}  // namespace norwelt
