#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Surface.h"

namespace assetgen {

// One named picture before packing: a sheet frame, a single image or a background.
struct Frame {
  std::string name;
  Surface image;
};

// Where a frame ended up in its sheet, in the terms the frame list records.
struct PlacedFrame {
  std::string name;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int sourceW = 0;
  int sourceH = 0;
  double offsetX = 0;
  double offsetY = 0;
};

// A sheet's texture and the placement of each of its frames, in the order they were given.
struct PackedSheet {
  Surface texture;
  std::vector<PlacedFrame> frames;
};

// A sheet to build: its asset name (e.g. "image/cannon") and its frames.
struct SheetPlan {
  std::string name;
  std::vector<Frame> frames;
};

}  // namespace assetgen
