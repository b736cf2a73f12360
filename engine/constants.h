// The engine's constants: these decimal values, not the library's, so that
// every step (and the card text library, which has no problem state)
// computes with the same digits.
#pragma once

namespace dg {

inline constexpr double kCMMIN = 25.4;
inline constexpr double kCMFT = 0.3048;
inline constexpr double kPI = 3.141592653589794;
inline constexpr double kPIO2 = 1.570796326794897;
inline constexpr double kDEGRAD = 0.0174532925199433;

}  // namespace dg
