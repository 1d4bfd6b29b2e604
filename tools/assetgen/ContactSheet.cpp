/*
 * Draws all pictures of a catalog with their names onto one or more PNG pages. The work runs in
 * two passes: the first assigns each title and picture a page and position, the second paints page
 * by page from those lists. Nothing is copied on the way: placements point to items and items to
 * the catalog's frames, so the catalog and the groups must stay unchanged until the last page is
 * written.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {

constexpr int kWidth = 2048;
constexpr int kPad = 10;
constexpr int kCaption = 14;
constexpr int kHeader = 34;
// Cairo images are limited to 32767 rows; longer overviews continue on further pages.
constexpr int kMaxPage = 30000;

struct Item {
  const Frame* frame;
  double scale;
};

struct Group {
  std::string title;
  std::vector<Item> items;
};

std::vector<Group> groupsOf(const AssetCatalog& catalog) {
  std::vector<Group> groups;
  for (const SheetPlan& sheet : catalog.sheets) {
    Group group{sheet.name, {}};
    for (const Frame& frame : sheet.frames) group.items.push_back({&frame, 1.0});
    groups.push_back(std::move(group));
  }
  Group singles{"image/noPackingImages", {}};
  for (const Frame& frame : catalog.singles) singles.items.push_back({&frame, 1.0});
  groups.push_back(std::move(singles));
  Group backgrounds{"background", {}};
  // Backgrounds are shown at 62% of their size, everything else at full size.
  for (const Frame& frame : catalog.backgrounds) backgrounds.items.push_back({&frame, 0.62});
  groups.push_back(std::move(backgrounds));
  return groups;
}

struct Placement {
  const Item* item;
  int x, y;
  int page;
};

// Makes transparent parts of a picture visible. Odd rows start one square further right, and all
// light squares are collected into one path and filled together; the clip trims those that reach
// past the edge.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.22, 0.3, 0.4);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.27, 0.36, 0.47);
  for (int cy = 0; cy * 8 < h; ++cy) {
    for (int cx = (cy % 2); cx * 8 < w; cx += 2) cairo_rectangle(cr, x + cx * 8, y + cy * 8, 8, 8);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void ContactSheet::write(const AssetCatalog& catalog, const std::string& path) {
  std::vector<Group> groups = groupsOf(catalog);
  // Lay out first so that each page knows its height.
  std::vector<Placement> placements;
  std::vector<std::pair<std::string, std::pair<int, int>>> headers;  // title, (page, y)
  // One entry per page, filled in once the layout leaves that page.
  std::vector<int> pageHeights{0};
  int x = kPad, y = kPad, rowHeight = 0, page = 0;
  for (const Group& group : groups) {
    // x beyond the left margin means the previous group left a row open; it is closed so that the
    // title starts below it.
    if (x > kPad) {
      y += rowHeight + kPad;
      x = kPad;
      rowHeight = 0;
    }
    headers.push_back({group.title, {page, y}});
    y += kHeader;
    for (const Item& item : group.items) {
      // At least 90 wide, to leave room for the caption under a narrow picture. A 200 by 100 frame
      // at scale 1 takes 200 by 118: the picture plus 18 for its caption.
      int w = std::max(static_cast<int>(item.frame->image.width() * item.scale), 90);
      int h = static_cast<int>(item.frame->image.height() * item.scale) + kCaption + 4;
      // The right limit is 2038: an item 200 wide at x 1900 would end at 2100, so it opens a new
      // row.
      if (x + w > kWidth - kPad) {
        x = kPad;
        y += rowHeight + kPad;
        rowHeight = 0;
      }
      if (y + h > kMaxPage) {
        pageHeights[page] = y;
        ++page;
        pageHeights.push_back(0);
        x = kPad;
        y = kPad;
        rowHeight = 0;
      }
      placements.push_back({&item, x, y, page});
      x += w + kPad;
      rowHeight = std::max(rowHeight, h);
    }
  }
  // The last row is still open here, so its height has to be added.
  pageHeights[page] = y + rowHeight + kPad;

  std::filesystem::path base(path);
  for (int p = 0; p <= page; ++p) {
    Surface sheet = draw::paint(kWidth, pageHeights[p], [&](cairo_t* cr) {
      cairo_set_source_rgb(cr, 0.08, 0.1, 0.14);
      cairo_paint(cr);
      for (const auto& [title, where] : headers) {
        if (where.first != p) continue;
        draw::label(cr, title, kWidth / 2.0, where.second + kHeader / 2.0, 20, draw::hex(0xffd86a));
      }
      for (const Placement& placed : placements) {
        if (placed.page != p) continue;
        const Frame& frame = *placed.item->frame;
        double w = frame.image.width() * placed.item->scale, h = frame.image.height() * placed.item->scale;
        checker(cr, placed.x, placed.y, w, h);
        // Keeps the move and the scale to this picture; the label below uses page coordinates
        // again.
        cairo_save(cr);
        cairo_translate(cr, placed.x, placed.y);
        cairo_scale(cr, placed.item->scale, placed.item->scale);
        cairo_set_source_surface(cr, frame.image.raw(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Centred over the same minimum width of 90 as in the layout, and 9 below the picture, the
        // middle of the 18 reserved for it.
        draw::label(cr, frame.name, placed.x + std::max(w, 90.0) / 2, placed.y + h + kCaption / 2.0 + 2, 10,
                    draw::hex(0xdde6f0), 1, false);
      }
    });
    // The first page keeps the given name and later ones get a number before the extension:
    // "art.png", then "art-2.png", in the same folder.
    std::filesystem::path file = base;
    if (p > 0)
      file.replace_filename(base.stem().string() + "-" + std::to_string(p + 1) + base.extension().string());
    sheet.writePng(file.string());
  }
}

}  // namespace assetgen
