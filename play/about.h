// The about window's content and layout, the same in both front ends: the maker's home page and
// mail address, and where each component stands.
#pragma once

#include <cstdint>

namespace tavrel {

constexpr const char* kHomePage = "https://tavrel.example.org/";
constexpr const char* kMailAddress = "tavrel@example.org";

// A component's place in the about window's client area, in pixels. A label whose text may be
// wider in one language than in another is placed by its right edge instead.
struct AboutPlace {
  int32_t left, top, width, height;
};

struct AboutLayout {
  int32_t width = 319, height = 261;   // the client area
  AboutPlace icon{136, 8, 32, 32};
  AboutPlace name{72, 50, 160, 0};      // the desktop sizes it to its text; the page centres it in the width
  AboutPlace version{127, 70, 0, 0};    // sized to its text
  int32_t homeLabelRight = 96, homeLabelTop = 90;
  AboutPlace homeLink{101, 89, 147, 13};
  int32_t mailLabelRight = 96, mailLabelTop = 114;
  AboutPlace mailLink{100, 113, 119, 13};
  AboutPlace memo{16, 136, 289, 89};
  AboutPlace close{240, 232, 75, 25};
};

}  // namespace tavrel
