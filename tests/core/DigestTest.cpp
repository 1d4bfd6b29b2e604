/*
 * Checks the MD5 digest and the Base64 decoder against known answers, first apart and then
 * chained, with a hex digest decoded as if it were Base64 text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Base64GL.h"
#include "core/MD5GL.h"

namespace {

TEST(MD5GLTest, MatchesTheReferenceVectors) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, hex] : vectors) {
    EXPECT_EQ(md5GL(text), hex) << '"' << text << '"';
    EXPECT_EQ(MD5GL(text).hexdigest(), hex);
  }
}

TEST(MD5GLTest, PadsAcrossTheBlockBoundary) {
  // 55, 56 and 64 bytes: the length field fits after the marker, just fails to, or needs a block alone.
  EXPECT_EQ(md5GL(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
  EXPECT_EQ(md5GL(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
  EXPECT_EQ(md5GL(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
  // The explicit length keeps the zero byte and the b; without it the string would end at the zero
  // and only "a" would be hashed.
  EXPECT_EQ(md5GL(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST(Base64GLTest, DecodesGroupsAndShortTails) {
  // Tails of 2 and 3 characters give 1 and 2 bytes, padded or not; a lone character holds just 6
  // bits and gives none. Decoding ends at the "!", so the group after it is dropped.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"TWFu", "Man"},
      {"TWFuTWFu", "ManMan"},
      {"TWE", "Ma"},
      {"TQ", "M"},
      {"TWE=", "Ma"},
      {"TQ==", "M"},
      {"T", ""},
      {"", ""},
      {"TWFu!TWFu", "Man"},
      {"+/+/", "\xfb\xff\xbf"},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(base64_decode_gl(text), bytes) << text;
}

TEST(Base64GLTest, AHexKeyGivesTwentyFourBytes) {
  // Hex digits all belong to the Base64 alphabet and carry 6 bits each: 32 * 6 / 8 = 24, while 30
  // and 31 digits give 22.5 and 23.25, rounded down.
  EXPECT_EQ(base64_decode_gl(md5GL("any phrase")).size(), 24u);
  EXPECT_EQ(base64_decode_gl(std::string(30, 'f')).size(), 22u);
  EXPECT_EQ(base64_decode_gl(std::string(31, 'f')).size(), 23u);
}

}  // namespace
