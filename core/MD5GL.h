#pragma once
// The MD5 message digest (RFC 1321), used to derive the scrambled-image key and the scrambler's filler.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The digest of one text, computed when the object is made.
class MD5GL {
 public:
  /// Digests every byte of `text`, NUL bytes included.
  explicit MD5GL(std::string_view text);

  /// The 16 digest bytes.
  const std::array<unsigned char, 16>& digest() const { return digest_; }
  /// The digest as 32 lowercase hexadecimal characters.
  std::string hexdigest() const;

 private:
  using Block = std::array<std::uint32_t, 16>;
  void transform(const unsigned char* block);

  std::array<std::uint32_t, 4> state_;
  std::array<unsigned char, 16> digest_{};
};

/// MD5GL(text).hexdigest().
std::string md5GL(std::string_view text);
