#pragma once
// Encodes a finished mixer to MP3 with LAME. The first frame carries the encoder's delay and
// padding (the LAME tag), so a gapless-aware decoder gives back exactly the frames we wrote and
// music loops without a gap.

#include <filesystem>
#include <vector>

#include "Mixer.h"

namespace soundgen {

class Mp3Writer {
 public:
  /// Constant bit rate in kbit/s.
  explicit Mp3Writer(int kbps);

  std::vector<unsigned char> encode(const Mixer& sound) const;
  /// Encodes and writes `file`, making its folder; throws std::runtime_error naming the file.
  void write(const Mixer& sound, const std::filesystem::path& file) const;

 private:
  int kbps_;
};

}  // namespace soundgen
