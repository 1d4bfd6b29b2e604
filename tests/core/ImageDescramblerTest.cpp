/*
 * Checks that scrambling and descrambling image files are inverse, and that bad sizes are refused.
 * A scrambled file is a header, the first half of the image, filler and the second half, with some
 * image bytes swapped. The encoder's output goes through both the real decoder and a plain
 * step-by-step reference, so the two implementations check each other.
 */
#include "core/ImageDescrambler.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

kelp::Bytes randomBytes(std::size_t count, unsigned seed) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 generator(seed);
  kelp::Bytes bytes(count);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

// The loader's steps written out one by one, as the format is described to the people making assets.
kelp::Bytes referenceDescramble(const kelp::Bytes& file, std::size_t k, std::size_t s) {
  std::size_t l = file.size();
  std::size_t n = l - 2 * k;
  std::size_t m = n - 1;
  std::size_t h = m / 2;
  kelp::Bytes b(file.begin() + k, file.begin() + k + n / 2);
  // Since l / 2 = n / 2 + k, this start lies just past the filler. With l = 148 and k = 24, n is
  // 100: the halves are bytes 24 to 73 and 98 to 147, and 74 to 97 are skipped.
  b.insert(b.end(), file.begin() + k + l / 2, file.end());
  // The four swap steps touch some of the same bytes, the last one for instance in both the second
  // and the third, so their order is part of the format.
  for (std::size_t i = 0; i < s; ++i) std::swap(b[i], b[h - i]);
  std::swap(b[m], b[m - 1]);
  for (std::size_t i = 0; i < s; ++i) std::swap(b[i], b[m - i]);
  for (std::size_t i = h - s; i < h; ++i) std::swap(b[i], b[m - i]);
  return b;
}

class ImageDescramblerTest : public testing::Test {
 protected:
  const std::string& key_ = scrambleKey();
  const std::size_t k_ = scrambleHeaderLength(key_);
  const std::size_t s_ = scrambleSwapCount();
  // With 2s + 1 bytes, m is 2s and h is s, so h - s is exactly 0. One byte fewer would make that
  // unsigned difference wrap. The members are initialised in declaration order, so this must stay
  // below s_.
  const std::size_t shortestImage_ = 2 * s_ + 1;

  kelp::Bytes scramble(const kelp::Bytes& image) const {
    return encodeImageData(image, key_, randomBytes(k_, 1), randomBytes(k_, 2));
  }
};

TEST_F(ImageDescramblerTest, KeyIsAHexDigestGivingTwentyFourHeaderBytes) {
  EXPECT_EQ(key_.size(), 32u);
  EXPECT_EQ(key_.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(k_, 24u);
  EXPECT_EQ(minimumScrambledLength(key_), 2 * k_ + shortestImage_);
}

TEST_F(ImageDescramblerTest, ScrambledImagesComeBackWhole) {
  // Covers the shortest image and both odd and even lengths; an odd one splits into unequal
  // halves, 101 into 50 and 51.
  for (std::size_t length : {shortestImage_, shortestImage_ + 1, 2 * shortestImage_ + 1, std::size_t{100},
                             std::size_t{101}, std::size_t{4097}}) {
    kelp::Bytes image = randomBytes(length, static_cast<unsigned>(length));
    kelp::Bytes file = scramble(image);
    ASSERT_EQ(file.size(), length + 2 * k_);
    EXPECT_EQ(referenceDescramble(file, k_, s_), image) << length;
    std::size_t outLength = 0;
    EXPECT_EQ(decodeImageData(file.data(), file.size(), key_, outLength), image) << length;
    EXPECT_EQ(outLength, length);
    std::string error;
    EXPECT_EQ(descrambleFile(file, error), image) << error;
  }
}

TEST_F(ImageDescramblerTest, HeaderAndFillerNeverReachTheImage) {
  for (std::size_t length : {shortestImage_, std::size_t{64}, std::size_t{65}}) {
    kelp::Bytes file = randomBytes(length + 2 * k_, 7);
    std::size_t outLength = 0;
    kelp::Bytes image = decodeImageData(file.data(), file.size(), key_, outLength);
    EXPECT_EQ(image.size(), file.size() - 48);
    std::size_t fillerStart = 24 + (file.size() - 48) / 2;
    // Flips every bit of the 24 header and 24 filler bytes. If even one of them leaked into the
    // image, the second decode would differ from the first.
    for (std::size_t i = 0; i < 24; ++i) {
      file[i] ^= 0xff;
      file[fillerStart + i] ^= 0xff;
    }
    EXPECT_EQ(decodeImageData(file.data(), file.size(), key_, outLength), image) << length;
  }
}

TEST_F(ImageDescramblerTest, ScramblingMovesTheEdgeBytes) {
  kelp::Bytes image(200);
  // The values 0 to 199 are all different, so any swap that moves a byte changes the result.
  // Header and filler are then cut out, leaving the image bytes as stored.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i);
  kelp::Bytes file = scramble(image);
  kelp::Bytes inPlace(file.begin() + k_, file.begin() + k_ + 100);
  inPlace.insert(inPlace.end(), file.begin() + 2 * k_ + 100, file.end());
  EXPECT_NE(inPlace, image);
  EXPECT_EQ(inPlace.size(), image.size());
}

TEST_F(ImageDescramblerTest, ShortFilesAreRejectedWithoutReading) {
  const std::size_t minimum = minimumScrambledLength(key_);
  // 2 * k_ is a file with room for header and filler but no image, and minimum - 1 is the longest
  // that must still fail.
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, 2 * k_, minimum - 1}) {
    kelp::Bytes file = randomBytes(length, 3);
    std::size_t outLength = 0;
    EXPECT_THROW(decodeImageData(file.data(), file.size(), key_, outLength), kelp::AssetError) << length;
    std::string error;
    EXPECT_FALSE(descrambleFile(file, error, "image/fish.data").has_value());
    EXPECT_EQ(error, "image/fish.data: scrambled image is " + std::to_string(length) +
                         " bytes long, at least " + std::to_string(minimum) + " are needed");
  }
  std::string error;
  // Exactly the minimum passes even with random content, as only the length is checked here, not
  // whether the result is a picture.
  EXPECT_TRUE(descrambleFile(randomBytes(minimum, 4), error).has_value());
}

TEST_F(ImageDescramblerTest, ScramblingRejectsWhatCannotBeLoaded) {
  kelp::Bytes header = randomBytes(k_, 1);
  // The image is one byte too short; the next two calls give a header one byte short and a filler
  // one byte long, since both must have exactly the length derived from the key.
  EXPECT_THROW(encodeImageData(randomBytes(shortestImage_ - 1, 1), key_, header, header),
               std::invalid_argument);
  EXPECT_THROW(encodeImageData(randomBytes(100, 1), key_, randomBytes(k_ - 1, 1), header),
               std::invalid_argument);
  EXPECT_THROW(encodeImageData(randomBytes(100, 1), key_, header, randomBytes(k_ + 1, 1)),
               std::invalid_argument);
}

}  // namespace
