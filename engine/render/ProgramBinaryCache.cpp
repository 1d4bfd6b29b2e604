#include "engine/render/ProgramBinaryCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/assets/AssetManifest.h"

namespace kelp {

namespace fs = std::filesystem;

namespace {

// The file: this line, the key's length and bytes, the binary's format, length and bytes, then the
// CRC-32 of everything before it. Numbers are four bytes, least significant first.
constexpr std::string_view kMagic = "kelp-program-binary 1\n";

void putNumber(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Reads the records of a file in order, refusing to run past its end.
class Reader {
 public:
  explicit Reader(const Bytes& bytes) : bytes_(bytes) {}

  bool number(std::uint32_t& value) {
    if (bytes_.size() - at_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool span(size_t length, ByteView& out) {
    if (bytes_.size() - at_ < length) return false;
    out = ByteView(bytes_.data() + at_, length);
    at_ += length;
    return true;
  }
  size_t position() const { return at_; }

 private:
  const Bytes& bytes_;
  size_t at_ = 0;
};

// Byte for byte: a driver's name may hold bytes above 127, which a char holds as negative.
bool equals(ByteView bytes, std::string_view text) {
  return bytes.size() == text.size() &&
         std::equal(bytes.begin(), bytes.end(), text.begin(),
                    [](unsigned char byte, char c) { return byte == static_cast<unsigned char>(c); });
}

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path ProgramBinaryCache::fileFor(const std::string& key) const {
  // FNV-1a: a short, stable name; the key itself is kept in the file and compared in full.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : key) hash = (hash ^ c) * 0x100000001b3ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
  return folder_ / name;
}

std::optional<ProgramBinaryCache::Binary> ProgramBinaryCache::find(const std::string& key) const {
  std::optional<Bytes> bytes = FileUtils::readWhole(fileFor(key));
  if (!bytes) return std::nullopt;
  Reader reader(*bytes);
  ByteView magic, storedKey, payload;
  std::uint32_t keyLength = 0, format = 0, length = 0, crc = 0;
  if (!reader.span(kMagic.size(), magic) || !equals(magic, kMagic)) return std::nullopt;
  if (!reader.number(keyLength) || !reader.span(keyLength, storedKey) || !equals(storedKey, key))
    return std::nullopt;
  if (!reader.number(format) || !reader.number(length) || !reader.span(length, payload)) return std::nullopt;
  const size_t checked = reader.position();
  if (!reader.number(crc) || reader.position() != bytes->size()) return std::nullopt;
  if (AssetManifest::crc32(ByteView(bytes->data(), checked)) != crc) return std::nullopt;
  return Binary{format, Bytes(payload.begin(), payload.end())};
}

bool ProgramBinaryCache::store(const std::string& key, const Binary& binary) const {
  Bytes out(kMagic.begin(), kMagic.end());
  putNumber(out, static_cast<std::uint32_t>(key.size()));
  out.insert(out.end(), key.begin(), key.end());
  putNumber(out, binary.format);
  putNumber(out, static_cast<std::uint32_t>(binary.bytes.size()));
  out.insert(out.end(), binary.bytes.begin(), binary.bytes.end());
  putNumber(out, AssetManifest::crc32(ByteView(out.data(), out.size())));

  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = fileFor(key);
  const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!stream.flush()) {
      stream.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (!ec) return true;
  fs::remove(temp, ec);
  return false;
}

}  // namespace kelp
