#pragma once
// The game's two stored image kinds: ".data" (scrambled PNG) and ".d2" (scrambled JPEG).

namespace kelp {
class ImageKindRegistry;
}

/// Teaches the engine's image loader to de-scramble ".data" and ".d2" files before decoding them.
void registerScrambledImageKinds(kelp::ImageKindRegistry& registry);
