// The version text of the about window: the placeholder "$V$" and its substitution.
#pragma once

#include <string>

namespace tavrel {

constexpr const char* kVersion = "2.7";

// Replaces every "$V$" in text by version, the V in either case; never fails.
std::string SubstituteVersion(const std::string& text, const std::string& version);

}  // namespace tavrel
