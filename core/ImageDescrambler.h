#pragma once
// The scrambled image format of the game's textures (".data" holds a PNG, ".d2" a JPEG): K header bytes,
// the first half of the image, K filler bytes, the rest, with a few bytes of the image exchanged.
// The loader de-scrambles; the scrambling tool builds files with the inverse from the same code.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FileUtils.h"

/// md5GL of the build's key phrase: the key that both the loader and the scrambling tool use.
const std::string& scrambleKey();
/// S, the build's number of exchanges per scrambling step.
std::size_t scrambleSwapCount();
/// K: how many bytes the Base64 decoding of `key` gives; header and filler are each that long.
std::size_t scrambleHeaderLength(const std::string& key);
/// 2K + 2S + 1, the shortest scrambled file whose exchanges all stay inside the image.
std::size_t minimumScrambledLength(const std::string& key);

/// The image inside a scrambled file of `length` bytes; `outLength` reports its size (length - 2K).
/// A file shorter than minimumScrambledLength(key) throws kelp::AssetError and nothing is read.
std::vector<unsigned char> decodeImageData(const unsigned char* bytes, std::size_t length,
                                           const std::string& key, std::size_t& outLength);

/// The image inside a scrambled file, with the build's key. A file too short to be one gives nothing
/// and `error` says why, naming `fileName` when the caller gives it.
std::optional<kelp::Bytes> descrambleFile(const kelp::Bytes& file, std::string& error,
                                          std::string_view fileName = {});

/// The scrambled file of `image`: the exact inverse of decodeImageData. `header` and `filler` must be K
/// bytes each and the image at least 2S + 1 bytes; otherwise throws std::invalid_argument.
kelp::Bytes encodeImageData(const kelp::Bytes& image, const std::string& key, const kelp::Bytes& header,
                            const kelp::Bytes& filler);
