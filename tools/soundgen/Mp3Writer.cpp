/*
 * Turns a mixer's float samples into a complete MP3 stream in memory, and on request puts that
 * stream in a file. One encoder is set up, fed block by block, flushed and then asked for its
 * finished tag, and that order is fixed because the tag describes the whole stream. Encoder errors
 * surface as exceptions, and the owning pointer closes the encoder on every way out.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace soundgen {

namespace {

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

// Quality 2 is LAME's "near best" psychoacoustics; the cost is a second or so for all our sounds.
constexpr int kLameQuality = 2;
constexpr int kBlockFrames = 8192;

Lame openEncoder(int channels, int kbps) {
  Lame lame(lame_init());
  if (!lame) throw std::runtime_error("the MP3 encoder could not start");
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_num_channels(lame.get(), channels);
  lame_set_mode(lame.get(), channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), kLameQuality);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // No ID3 tag: nothing in the file but audio and the LAME tag, so builds are byte-identical.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  // Settings take effect only here, so each setter has to come before this call.
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("the MP3 encoder refused its settings");
  return lame;
}

// LAME returns a byte count or a negative error. Zero is normal, as it may hold samples back until
// a later block.
void append(std::vector<unsigned char>& out, const std::vector<unsigned char>& block, int length) {
  if (length < 0) throw std::runtime_error("the MP3 encoder failed");
  out.insert(out.end(), block.begin(), block.begin() + length);
}

}  // namespace

Mp3Writer::Mp3Writer(int kbps) : kbps_(kbps) {}

std::vector<unsigned char> Mp3Writer::encode(const Mixer& sound) const {
  Lame lame = openEncoder(sound.channels(), kbps_);
  const float* left = sound.channel(0).data();
  // In a mono mixer this is channel 0 again, so both pointers are valid either way.
  const float* right = sound.channel(sound.channels() - 1).data();
  std::vector<unsigned char> out;
  // LAME's documented worst case is 1.25 bytes per sample plus 7200, here 17440 bytes.
  std::vector<unsigned char> block(kBlockFrames * 5 / 4 + 7200);
  for (std::size_t at = 0; at < sound.frames(); at += kBlockFrames) {
    // The last block may be short: 20000 frames go in as 8192, 8192 and 3616.
    const int count = static_cast<int>(std::min<std::size_t>(kBlockFrames, sound.frames() - at));
    append(out, block,
           lame_encode_buffer_ieee_float(lame.get(), left + at, right + at, count, block.data(),
                                         static_cast<int>(block.size())));
  }
  append(out, block, lame_encode_flush(lame.get(), block.data(), static_cast<int>(block.size())));
  // The encoder left room for the tag in the first frame; it is only complete now.
  const std::size_t tagLength = lame_get_lametag_frame(lame.get(), block.data(), block.size());
  if (tagLength == 0 || tagLength > out.size()) throw std::runtime_error("the MP3 encoder wrote no LAME tag");
  std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(tagLength), out.begin());
  return out;
}

void Mp3Writer::write(const Mixer& sound, const std::filesystem::path& file) const {
  // Encoding comes first, so an encoder failure leaves an existing file untouched.
  const std::vector<unsigned char> bytes = encode(sound);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace soundgen
