#pragma once

#include <string>
#include <string_view>

// Floats as text, the same on every standard library (some have no float std::from_chars or
// std::to_chars). The syntax is that of those functions' general format: an optional '-', digits
// with an optional point and exponent, or "inf", "infinity", "nan", "nan(...)" in any case; no
// '+', no spaces, no hexadecimal.
namespace qm {

// True when the whole text is one number that fits the type; `out` is left alone otherwise.
bool parseFloat(std::string_view text, float& out);
bool parseDouble(std::string_view text, double& out);

// The shortest text that reads back as exactly `value`, in fixed or scientific notation,
// whichever is shorter (fixed on a tie): 0.1, 100, 1e+10, -2.5e-07, inf, nan.
std::string formatFloat(float value);

}  // namespace qm
