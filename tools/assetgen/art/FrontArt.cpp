/*
 * Paints the pictures for the start screen, the daily bonus, the settings and the leave dialog,
 * and returns them as lists of file name and surface. Each helper in the unnamed namespaces paints
 * one picture from scratch through draw::paint, and the public functions call the helpers and
 * attach the names. The helpers share no state beyond constants, so the pictures can be built in
 * whatever order. Within a picture the order does matter, because later shapes cover earlier ones.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/UiKit.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;
using ui::Icon;

namespace {

Surface logo() {
  const int width = 560, height = 210;
  return draw::paint(width, height, [&](cairo_t* cr) {
    // The fixed seed gives the same 14 bubbles on each run. x, y and r come from one sequence, so
    // adding or reordering a call changes the bubbles after it.
    Rng rng(11);
    for (int i = 0; i < 14; ++i) {
      double x = rng.range(20, width - 20), y = rng.range(10, height - 20), r = rng.range(4, 11);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_set_line_width(cr, 2);
      draw::set(cr, hex(0xcff4ff), 0.7);
      cairo_stroke(cr);
    }
    // Traced to the right along the upper edge and back along the lower one, 28 units further down
    // at the joints, so that closing it gives a ribbon.
    auto wave = [&] {
      cairo_move_to(cr, 40, 150);
      cairo_curve_to(cr, 150, 120, 250, 190, 330, 150);
      cairo_curve_to(cr, 410, 110, 470, 170, 520, 140);
      cairo_line_to(cr, 520, 168);
      cairo_curve_to(cr, 470, 196, 410, 138, 330, 178);
      cairo_curve_to(cr, 250, 216, 150, 148, 40, 178);
      cairo_close_path(cr);
    };
    draw::glossy(cr, wave, 120, 200, ui::sea(), 2.5);
    draw::title(cr, "PELAVO", width / 2.0, 82, 118, hex(0xfff7b0), hex(0xff9a18), hex(0x2a1204), width - 40,
                10);
    draw::title(cr, "DEEP SEA FISHING", width / 2.0, 160, 26, Rgb{1, 1, 1}, hex(0xbfeaff), hex(0x0a2a50), 320,
                3);
  });
}

// The ship's wheel: a wooden rim with eight handled spokes and a brass hub.
Surface wheel() {
  const int size = 300;
  return draw::paint(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    Rgb wood = hex(0xa8642e);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each handle is painted before its spoke, whose round end then lies on top of it. The
    // handle's centre is 128 from the middle and its radius 13, so it reaches 141 of the available
    // 150.
    for (int i = 0; i < 8; ++i) {
      double a = i * M_PI / 4;
      double x = c + std::cos(a) * 128, y = c + std::sin(a) * 128;
      auto handle = [&] { draw::ellipse(cr, x, y, 13, 13); };
      draw::glossy(cr, handle, y - 13, y + 13, wood, 2);
      cairo_new_path(cr);
      cairo_move_to(cr, c + std::cos(a) * 40, c + std::sin(a) * 40);
      cairo_line_to(cr, x, y);
      cairo_set_line_width(cr, 16);
      draw::set(cr, darken(wood, 0.55));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 11);
      draw::set(cr, lighten(wood, 0.15));
      cairo_stroke(cr);
    }
    // The rim covers the spokes where they cross it. One circle is stroked at widths 26, 20 and 5,
    // which leaves a dark edge of 3 on either side and a thin highlight along the middle; the path
    // has to be preserved until the last stroke.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 100, 0, 2 * M_PI);
    cairo_set_line_width(cr, 26);
    draw::set(cr, darken(wood, 0.55));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 20);
    draw::set(cr, wood);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    draw::set(cr, lighten(wood, 0.35), 0.7);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
      // The extra half step of 22.5 degrees puts the studs midway between the spokes.
      double a = i * M_PI / 4 + M_PI / 8;
      draw::glossyDisc(cr, c + std::cos(a) * 100, c + std::sin(a) * 100, 4, ui::gold(), 1);
    }
    // Painted last to hide the inner ends of the spokes, which begin 40 from the centre, under a
    // disc of radius 44.
    draw::glossyDisc(cr, c, c, 44, ui::gold(), 2.5);
  });
}

Surface wheelSign(bool locked) {
  const int size = 132;
  return draw::paint(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    ui::roundButton(cr, c, c, 60, locked ? hex(0x6a7686) : ui::leaf());
    if (locked) {
      ui::icon(cr, Icon::Lock, c, 50, 46);
    } else {
      draw::title(cr, "GO!", c, c - 2, 44, Rgb{1, 1, 1}, ui::cream(), hex(0x124a18), 96, 5);
    }
  });
}

Surface arrowButton(bool right) {
  const int size = 76;
  return draw::paint(size, size, [&](cairo_t* cr) {
    ui::roundButton(cr, 38, 37, 33, ui::sea());
    cairo_save(cr);
    if (right) {
      // Mirrors x to 76 - x, so the icon's centre moves from 37 to 39. The round button is painted
      // before the flip and so looks the same in both versions.
      cairo_translate(cr, size, 0);
      cairo_scale(cr, -1, 1);
    }
    ui::icon(cr, Icon::Arrow, 37, 37, 38);
    cairo_restore(cr);
  });
}

Surface serviceButton() {
  return draw::paint(86, 86, [](cairo_t* cr) {
    ui::roundButton(cr, 43, 42, 38, hex(0xe0507a));
    ui::icon(cr, Icon::Headset, 43, 40, 40);
  });
}

// The stage-title panel, stretched from its middle: the border stays within 5 units across and 10 down.
Surface titlePanel() {
  return draw::paint(40, 62, [](cairo_t* cr) {
    cairo_new_path(cr);
    // The 2.5 stroke is centred on this edge, so an inset of 1.5 leaves 0.25 spare and the border
    // is not cut off.
    draw::roundedRect(cr, 1.5, 1.5, 37, 59, 9);
    draw::set(cr, hex(0x0a1a36), 0.78);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    draw::set(cr, ui::gold());
    cairo_stroke(cr);
  });
}

Surface stageTitle(const std::string& text, Rgb bottom) {
  return draw::paint(116, 30, [&](cairo_t* cr) {
    draw::title(cr, text, 58, 15, 19, Rgb{1, 1, 1}, bottom, hex(0x0a1830), 110, 2.5);
  });
}

}  // namespace

std::vector<Frame> startFrames() {
  std::vector<Frame> frames;
  frames.push_back({"start_logo.png", logo()});
  frames.push_back({"start_t.png", wheel()});
  frames.push_back({"start_go.png", wheelSign(false)});
  // The name says unlock, but the picture is the grey button with the padlock.
  frames.push_back({"start_unlock.png", wheelSign(true)});
  frames.push_back({"start_arrow_l.png", arrowButton(false)});
  frames.push_back({"start_arrow_r.png", arrowButton(true)});
  frames.push_back({"start_kf.png", serviceButton()});
  frames.push_back({"start_bg.png", titlePanel()});
  return frames;
}

std::vector<Frame> stageTitleFrames() {
  std::vector<Frame> frames;
  frames.push_back({"start_scene1.png", stageTitle("Coral Reef", hex(0xffc2a0))});
  frames.push_back({"start_scene2.png", stageTitle("Kelp Forest", hex(0xb8ffa0))});
  frames.push_back({"start_scene3.png", stageTitle("Glow Trench", hex(0xc8b0ff))});
  frames.push_back({"start_scene4.png", stageTitle("Sunken Ship", hex(0xffe08a))});
  return frames;
}

namespace {

constexpr int kCellW = 180, kCellH = 140;

Surface cell(bool today) {
  return draw::paint(kCellW, kCellH, [&](cairo_t* cr) {
    // Painted first so that the panels cover its middle. The radius of 108 exceeds half the cell
    // both ways, so the light reaches the margin around the panel.
    if (today) draw::glow(cr, kCellW / 2.0, kCellH / 2.0, kCellW * 0.6, hex(0xffe27a), 0.6);
    draw::glossyPanel(cr, 4, 4, kCellW - 8, kCellH - 8, 16, today ? ui::gold() : hex(0x8fb0d8), 2);
    draw::glossyPanel(cr, 10, 10, kCellW - 20, kCellH - 20, 12, today ? hex(0xf07a1e) : ui::navy(), 1.5);
  });
}

// What a day of the ladder gives: coins for most days, a skill card on days 2, 4 and 7.
Surface dayContent(int day) {
  // Values above 99 are coin amounts. Smaller ones hold a card number in the tens digit, so 21 on
  // day 2 means card 2, the laser; the units digit is not read. The day must be 1 to 7, as it
  // indexes this table.
  const int rewards[] = {500, 21, 4000, 31, 8000, 16000, 11};
  int reward = rewards[day - 1];
  return draw::paint(150, 118, [&](cairo_t* cr) {
    draw::title(cr, "DAY " + std::to_string(day), 75, 14, 17, Rgb{1, 1, 1}, ui::cream(), ui::ink(), 120, 2.2);
    if (reward > 99) {
      int coins = reward >= 8000 ? 5 : reward >= 4000 ? 4 : 3;
      // Coins sit 16 apart around x = 75 and alternate in height. Four coins land at 51, 67, 83
      // and 99, with y going 56, 48, 56, 48.
      for (int i = 0; i < coins; ++i) ui::coin(cr, 75 + (i - (coins - 1) / 2.0) * 16, 56 - (i % 2) * 8, 15);
      draw::title(cr, std::to_string(reward), 75, 98, 22, hex(0xfff3a0), hex(0xffa818), hex(0x4a2208), 130,
                  3);
    } else {
      int card = reward / 10;
      ui::cardSymbol(cr, card, 75, 56, 40, false);
      // The empty first entry lets the card number index directly; a card above 3 would need its
      // own name here.
      const char* names[] = {"", "BUBBLE x1", "LASER x1", "THUNDER x1"};
      draw::title(cr, names[card], 75, 98, 17, Rgb{1, 1, 1}, hex(0x9fe8ff), ui::ink(), 136, 2.2);
    }
  });
}

Surface claimedStamp() {
  // As large as a day's content, so the reward beneath does not read through around the stamp.
  return draw::paint(150, 118, [](cairo_t* cr) {
    cairo_new_path(cr);
    draw::roundedRect(cr, 3, 3, 144, 112, 16);
    cairo_set_source_rgba(cr, 0.02, 0.08, 0.16, 0.72);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 47, 56);
    cairo_line_to(cr, 67, 76);
    cairo_line_to(cr, 105, 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The same tick is stroked at 18 and then at 11, leaving a dark rim of 3.5.
    cairo_set_line_width(cr, 18);
    draw::set(cr, hex(0x124a18));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 11);
    draw::set(cr, hex(0x6ff07a));
    cairo_stroke(cr);
    // Centred at the same point as the reward's caption in dayContent, so the word lands over it.
    draw::title(cr, "CLAIMED", 75, 98, 15, Rgb{1, 1, 1}, hex(0xbff0c8), hex(0x124a18), 100, 2);
  });
}

}  // namespace

std::vector<Frame> signFrames() {
  std::vector<Frame> frames;
  frames.push_back(
      {"sign_title.png", ui::titleWord(360, 76, "DAILY BONUS", 46, hex(0xfff7b0), hex(0xffa818))});
  frames.push_back({"sign_cur_bg.png", cell(true)});
  frames.push_back({"sign_other_bg.png", cell(false)});
  for (int day = 1; day <= 7; ++day)
    frames.push_back({"sign_content_" + std::to_string(day) + ".png", dayContent(day)});
  frames.push_back({"had_sign_cover.png", claimedStamp()});
  return frames;
}

namespace {

// A switch face: the icon sits in the upper part, the state reads below.
Surface switchFace(bool on) {
  // The icon itself is not painted here: two faces and two icons from bigIcon cover the four
  // combinations of music or sound, on or off.
  const int width = 150, height = 160;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 5, 6, width - 10, height - 10, 22); }, 0, 3, 4, 0.4);
    draw::glossyPanel(cr, 4, 4, width - 8, height - 10, 22, on ? ui::gold() : hex(0x9aa2ae), 2.5);
    draw::glossyPanel(cr, 11, 11, width - 22, height - 24, 17, on ? ui::sea() : hex(0x56606e), 1.5);
    draw::glossyPanel(cr, 30, 108, width - 60, 32, 14, on ? ui::leaf() : hex(0x3a404a), 1.5);
    draw::title(cr, on ? "ON" : "OFF", width / 2.0, 123, 20, Rgb{1, 1, 1}, on ? ui::cream() : hex(0xb8bec8),
                ui::ink(), 80, 2.4);
  });
}

Surface bigIcon(Icon which) {
  return draw::paint(84, 84, [&](cairo_t* cr) { ui::icon(cr, which, 42, 42, 66); });
}

}  // namespace

std::vector<Frame> gameSettingFrames() {
  std::vector<Frame> frames;
  frames.push_back(
      {"setting_title.png", ui::titleWord(320, 72, "SETTINGS", 46, hex(0xfff7b0), hex(0xffa818))});
  frames.push_back({"setting_on.png", switchFace(true)});
  frames.push_back({"setting_off.png", switchFace(false)});
  frames.push_back({"setting_music.png", bigIcon(Icon::Music)});
  frames.push_back({"setting_sound.png", bigIcon(Icon::Sound)});
  return frames;
}

std::vector<Frame> leaveFrames() {
  std::vector<Frame> frames;
  frames.push_back(
      {"leave_title.png", ui::titleWord(420, 72, "LEAVE THE GAME?", 40, hex(0xfff7b0), hex(0xffa818))});
  frames.push_back({"continue_btn.png", ui::textButton(260, 72, "KEEP PLAYING", ui::leaf(), 26)});
  frames.push_back({"leave_btn.png", ui::textButton(260, 72, "QUIT", ui::coral(), 28)});
  return frames;
}

}  // namespace assetgen::art
