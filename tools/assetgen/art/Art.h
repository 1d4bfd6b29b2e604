#pragma once

#include <cairo.h>

#include <vector>

#include "tools/assetgen/Frame.h"

// The painters of the game's pictures, one group of frames per sheet (see tools/assetgen/README.md).
namespace assetgen::art {

std::vector<Frame> fishFrames();
std::vector<Frame> sharkFrames();
std::vector<Frame> cannonFrames();
std::vector<Frame> bulletFrames();
std::vector<Frame> goldFrames();
std::vector<Frame> gameSceneFrames();
std::vector<Frame> gameTipFrames();
std::vector<Frame> commonUiFrames();
std::vector<Frame> startFrames();
// The four stage titles: the stage select and the fishing scene's top-left panel both show them.
std::vector<Frame> stageTitleFrames();
std::vector<Frame> signFrames();
std::vector<Frame> gameSettingFrames();
std::vector<Frame> leaveFrames();
std::vector<Frame> singleImages();
std::vector<Frame> backgrounds();

// The program's icon, a clownfish and the cannon on a sea badge, filling a size x size square from the
// origin: vector drawing only, so that the same painter serves the pixel and the scalable icons.
void paintIcon(cairo_t* cr, double size);

// Frames of one swim cycle; every fish and the shark loop this many.
constexpr int kSwimFrames = 13;

}  // namespace assetgen::art
