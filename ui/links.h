// The maker's home page and mail address, shown by the about window's links.
#pragma once

namespace tavrel {

constexpr const char* kHomePage = "https://tavrel.example.org/";
constexpr const char* kMailAddress = "tavrel@example.org";

}  // namespace tavrel
