/*
 * Composes one 1136 x 640 picture from the catalog's images and saves it as a PNG. Stage turns
 * y-up design positions into Cairo's y-down ones and draws the sea and the HUD over the
 * background. Later drawing covers earlier, so the order of the calls is the stacking order. A
 * name that neither lookup finds throws before the file is written.
 */
#include "tools/assetgen/MockScene.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {

constexpr int kW = 1136;
constexpr int kH = 640;

// Draws frames the way the game places sprites: position in design units with y up, anchor,
// scale, and rotation in degrees clockwise.
class Stage {
 public:
  Stage(cairo_t* cr, const AssetCatalog& catalog) : cr_(cr), catalog_(catalog) {}

  const Frame& frame(const std::string& name) const {
    const Frame* found = catalog_.findFrame(name);
    if (found == nullptr) found = catalog_.findSingle(name);
    if (found == nullptr) throw std::runtime_error("mock scene: no picture named " + name);
    return *found;
  }

  void put(const std::string& name, double x, double y, double scale = 1, double rotation = 0,
           double ax = 0.5, double ay = 0.5, double alpha = 1) const {
    const Frame& f = frame(name);
    cairo_save(cr_);
    // Cairo applies these steps to the picture in reverse: the anchor moves to the origin, then
    // come scale, turn and the move to the spot. A design y of 37 lands at 640 - 37 = 603.
    cairo_translate(cr_, x, kH - y);
    cairo_rotate(cr_, rotation * M_PI / 180);
    cairo_scale(cr_, scale, scale);
    // The anchor counts from the bottom left, so ay is flipped: 0.2 on a picture 100 high is 80
    // below its top.
    cairo_translate(cr_, -ax * f.image.width(), -(1 - ay) * f.image.height());
    cairo_set_source_surface(cr_, f.image.raw(), 0, 0);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
  }

  // A number from digit frames laid out right to left from its right end, 3 units of overlap.
  double number(const std::string& prefix, const std::string& text, double right, double y,
                double scale = 1) const {
    // Counts unscaled units from the right end. Two digits 20 wide give -17, then -34, so the
    // returned width is 34 and the last digit sticks out 3 past the right end.
    int cursor = 0;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
      std::string glyph = *it == ':' ? "colon.png" : prefix + std::string(1, *it) + ".png";
      const Frame& f = frame(glyph);
      cursor = static_cast<int>(cursor - f.image.width() + 3);
      put(glyph, right + cursor * scale, y, scale, 0, 0, 0.5);
    }
    return -cursor;
  }

 private:
  cairo_t* cr_;
  const AssetCatalog& catalog_;
};

void background(cairo_t* cr, const AssetCatalog& catalog) {
  const Frame& bg = catalog.backgrounds.front();
  // Centres the picture across the width; a wider one gets a negative offset and loses the same
  // amount on both sides. The catalog must hold at least one background.
  cairo_set_source_surface(cr, bg.image.raw(), (kW - bg.image.width()) / 2.0, 0);
  cairo_paint(cr);
}

void sea(const Stage& s) {
  s.put("7_04.png", 260, 420, 1.5, 60);
  s.put("8_06.png", 880, 470, 1.5, -70);
  s.put("17_03.png", 600, 380, 1.5, 100);
  s.put("12_08.png", 380, 250, 1.5, 75);
  s.put("16_02.png", 930, 250, 1.5, -95);
  s.put("18_05.png", 150, 190, 1.6, 80);
  s.put("10_06.png", 720, 520, 1.5, 10);
  for (int i = 0; i < 5; ++i)
    s.put("0_0" + std::to_string(i + 1) + ".png", 480 + i * 34, 470 - i * 8, 1.5, 95);
  for (int i = 0; i < 3; ++i)
    s.put("2_0" + std::to_string(i * 3 + 1) + ".png", 760 + i * 50, 150 + i * 30, 1.5, -60);
  s.put("5_07.png", 1020, 380, 1.8, -100);
  s.put("9_02.png", 300, 560, 1.5, 120);
  s.put("net_09.png", 640, 300, 1.2, 20);
  s.put("bullet_09.png", 600, 220, 1, -12);
  s.put("bullet_09.png", 575, 150, 1, -12);
}

void hud(const Stage& s) {
  const double W = kW, H = kH;
  s.put("main_cannon_bg.png", W / 2, 37);
  s.put("main_cannon_num.png", W / 2, 37);
  s.put("main_cannon_add.png", W / 2 + 90, 37);
  s.put("main_cannon_sub.png", W / 2 - 90, 37);
  const Frame& cannon = s.frame("cannon_09.png");
  double ch = cannon.image.height();
  // With the anchor a fifth of the way up, the unturned picture rests on the bottom edge and turns
  // about that point.
  s.put("cannon_09.png", W / 2, ch * 0.2, 1, -12, 0.5, 0.2);
  s.put("main_sbg.png", W / 2 + 255, 28);
  // Called for its return value: y -100 centres the digits 100 units below the picture's bottom
  // edge. For two digits 20 wide it is 34, so the next call's right end is 15.3 right of centre
  // and the digits span from 18.7 left to 18.3 right.
  double width = s.number("m", "10", 0, -100);
  s.number("m", "10", W / 2 + 255 + width * 0.45, 28);
  s.put("main_cannon_coin.png", W / 2 - 255, 28);
  double boxLeft = W / 2 - 255 - 115;
  // Measured outside the picture first; adding the width pins the number's left end at boxLeft +
  // 46, however many digits it has.
  double coins = s.number("gd", "12580", -1000, -100);
  s.number("gd", "12580", boxLeft + 0.2 * 230 + coins, 28);
  s.number("gd", "+250", boxLeft + 30 + 80, 80, 1);
  s.put("main_btn_fast.png", W / 2 - 105, H - 60);
  s.put("main_btn_auto.png", W / 2, H - 60);
  s.put("main_btn_pause.png", W / 2 + 105, H - 60);
  s.put("main_skin.png", W / 2 + 105, H - 60);
  // The top-left panel: its bottom-left corner is at (30, H - 100).
  s.put("main_lbg1.png", 30 + 128, H - 100 + 56);
  s.put("start_scene1.png", 30 + 128, H - 100 + 56);
  s.put("main_lbg2.png", 30 + 128, H - 100 + 18);
  double timer = s.number("t", "04:59", -1000, -100);
  s.number("t", "04:59", 30 + 128 + timer * 0.5, H - 100 + 18);
  s.put("main_lg_bg1.png", 30 + 40, H - 100 + 40);
  s.put("main_lg_bg3.png", 30 + 40, H - 100 + 40);
  s.put("main_lg_bg.png", 30 + 40, H - 100 + 40);
  double grade = s.number("m", "7", -1000, -100);
  s.number("m", "7", 30 + 40 + grade * 0.45, H - 100 + 40);
  s.put("btn_bg.png", W - 45, 40);
  s.put("main_logo_export.png", W - 45, 40);
  s.put("card_11.png", W - 45, H - 30 - 120);
  s.number("gd", "3", W - 45 + 10, H - 30 - 120 - 49);
  s.put("card_22.png", W - 45, H - 30 - 240);
  s.put("card_31.png", W - 45, H - 30 - 360);
  s.number("gd", "1", W - 45 + 10, H - 30 - 360 - 49);
  s.put("guide_finger", W - 45 - 78, H - 30 - 360);
  s.put("ef_c_0001.png", 420, 180);
  s.put("ef_c_0003.png", 440, 200);
  s.put("ef_c_0005.png", 400, 205);
  s.put("aotu_target_tip", 600, 380, 1.1);
}

}  // namespace

void MockScene::write(const AssetCatalog& catalog, const std::string& path) {
  Surface shot = draw::paint(kW, kH, [&](cairo_t* cr) {
    Stage stage(cr, catalog);
    background(cr, catalog);
    sea(stage);
    hud(stage);
  });
  shot.writePng(path);
}

}  // namespace assetgen
