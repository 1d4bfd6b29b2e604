// scramble INPUT OUTPUT: writes the scrambled form of any file with the build's key and swap count, the
// form in which the game's loader expects its ".data" and ".d2" images.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/ImageDescrambler.h"
#include "core/MD5GL.h"
#include "engine/assets/FileUtils.h"

namespace {

// Header and filler never reach the loader's output; deriving them from the input keeps builds
// reproducible while making them look like the rest of the file.
kelp::Bytes derivedBytes(const std::string& inputDigest, std::string_view label, std::size_t count) {
  kelp::Bytes bytes;
  for (int block = 0; bytes.size() < count; ++block) {
    MD5GL md5(inputDigest + std::string(label) + std::to_string(block));
    bytes.insert(bytes.end(), md5.digest().begin(), md5.digest().end());
  }
  bytes.resize(count);
  return bytes;
}

bool writeFile(const std::string& path, const kelp::Bytes& bytes) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out.flush()) return true;
  }
  // A half-written output must not pass for a finished one in the next build.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "scramble: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: scramble INPUT OUTPUT");
  const std::string input = argv[1];
  const std::string output = argv[2];

  std::optional<kelp::Bytes> image = kelp::FileUtils(std::vector<std::filesystem::path>{}).getFileData(input);
  if (!image) return fail("cannot read " + input);

  const std::string& key = scrambleKey();
  std::size_t minimum = 2 * scrambleSwapCount() + 1;
  if (image->size() < minimum) {
    return fail(input + " is " + std::to_string(image->size()) + " bytes long, at least " +
                std::to_string(minimum) + " are needed to scramble it");
  }

  std::string digest =
      MD5GL(std::string_view(reinterpret_cast<const char*>(image->data()), image->size())).hexdigest();
  std::size_t k = scrambleHeaderLength(key);
  kelp::Bytes file =
      encodeImageData(*image, key, derivedBytes(digest, "header", k), derivedBytes(digest, "filler", k));
  if (!writeFile(output, file)) return fail("cannot write " + output);
  return 0;
}
