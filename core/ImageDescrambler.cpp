/*
 * Turns a scrambled file back into image bytes and builds such files. Both directions take their
 * swap list from descramblingExchanges, decoding walking it forwards and encoding backwards, so a
 * change there affects the loader and the scrambling tool alike. The key counts only through its
 * decoded length K, which places the header and filler; its bytes are never mixed with the image.
 * descrambleFile puts the build's key in front of decodeImageData and reports a short file as text
 * instead of an exception.
 */
#include "core/ImageDescrambler.h"

#include <stdexcept>
#include <utility>

#include "core/Base64GL.h"
#include "core/MD5GL.h"

namespace {

using Exchange = std::pair<std::size_t, std::size_t>;

// The exchanges that de-scramble an image of n bytes (n >= 2S + 1), in the order the loader makes them.
// Scrambling makes the same exchanges in reverse order, which undoes them whatever the image size.
std::vector<Exchange> descramblingExchanges(std::size_t n, std::size_t swaps) {
  // For n = 10 and swaps = 2, m is 9 and h is 4, giving (0,4) (1,3) (9,8) (0,9) (1,8) (2,7) (3,6).
  // Positions recur, so reordering the list changes the result. With n >= 2S + 1, h is at least S,
  // which keeps h - swaps from wrapping below zero.
  std::size_t m = n - 1;
  std::size_t h = m / 2;
  std::vector<Exchange> exchanges;
  exchanges.reserve(3 * swaps + 1);
  for (std::size_t i = 0; i < swaps; ++i) exchanges.emplace_back(i, h - i);
  exchanges.emplace_back(m, m - 1);
  for (std::size_t i = 0; i < swaps; ++i) exchanges.emplace_back(i, m - i);
  for (std::size_t i = h - swaps; i < h; ++i) exchanges.emplace_back(i, m - i);
  return exchanges;
}

std::string tooShortReason(std::size_t length, std::size_t minimum) {
  return "scrambled image is " + std::to_string(length) + " bytes long, at least " + std::to_string(minimum) +
         " are needed";
}

}  // namespace

const std::string& scrambleKey() {
  static const std::string key = md5GL(PELAVO_SCRAMBLE_KEY_PHRASE);
  return key;
}

std::size_t scrambleSwapCount() {
  return PELAVO_SCRAMBLE_SWAPS;
}

std::size_t scrambleHeaderLength(const std::string& key) {
  return base64_decode_gl(key).size();
}

std::size_t minimumScrambledLength(const std::string& key) {
  return 2 * scrambleHeaderLength(key) + 2 * scrambleSwapCount() + 1;
}

std::vector<unsigned char> decodeImageData(const unsigned char* bytes, std::size_t length,
                                           const std::string& key, std::size_t& outLength) {
  std::size_t minimum = minimumScrambledLength(key);
  if (length < minimum) throw kelp::AssetError(tooShortReason(length, minimum));
  std::size_t k = scrambleHeaderLength(key);
  std::size_t n = length - 2 * k;
  // Drop the header before the image and the filler after its first half.
  std::vector<unsigned char> image(bytes + k, bytes + k + n / 2);
  // length / 2 equals k + n / 2, because header and filler together add an even 2k, so this start
  // skips the header, the first half and the filler. With k = 3 and n = 9, length is 15: bytes 3
  // to 6 are taken above and 10 to 14 here.
  image.insert(image.end(), bytes + k + length / 2, bytes + length);
  for (auto [a, b] : descramblingExchanges(n, scrambleSwapCount())) std::swap(image[a], image[b]);
  outLength = image.size();
  return image;
}

std::optional<kelp::Bytes> descrambleFile(const kelp::Bytes& file, std::string& error,
                                          std::string_view fileName) {
  const std::string& key = scrambleKey();
  std::size_t minimum = minimumScrambledLength(key);
  if (file.size() < minimum) {
    error = (fileName.empty() ? "" : std::string(fileName) + ": ") + tooShortReason(file.size(), minimum);
    return std::nullopt;
  }
  std::size_t length = 0;
  return decodeImageData(file.data(), file.size(), key, length);
}

kelp::Bytes encodeImageData(const kelp::Bytes& image, const std::string& key, const kelp::Bytes& header,
                            const kelp::Bytes& filler) {
  std::size_t k = scrambleHeaderLength(key);
  std::size_t swaps = scrambleSwapCount();
  if (header.size() != k || filler.size() != k) {
    throw std::invalid_argument("header and filler must be " + std::to_string(k) + " bytes each");
  }
  if (image.size() < 2 * swaps + 1) {
    throw std::invalid_argument("an image of " + std::to_string(image.size()) +
                                " bytes is too short, at least " + std::to_string(2 * swaps + 1) +
                                " are needed");
  }
  kelp::Bytes scrambled = image;
  std::vector<Exchange> exchanges = descramblingExchanges(image.size(), swaps);
  for (auto it = exchanges.rbegin(); it != exchanges.rend(); ++it)
    std::swap(scrambled[it->first], scrambled[it->second]);
  // Rounds down exactly as n / 2 does in decodeImageData, so the extra byte of an odd-sized image
  // belongs to the second half.
  std::size_t half = scrambled.size() / 2;
  kelp::Bytes file = header;
  file.insert(file.end(), scrambled.begin(), scrambled.begin() + static_cast<std::ptrdiff_t>(half));
  file.insert(file.end(), filler.begin(), filler.end());
  file.insert(file.end(), scrambled.begin() + static_cast<std::ptrdiff_t>(half), scrambled.end());
  return file;
}
