#pragma once

#include <QRgb>

// The few flat colours every picture is drawn in; no blending ever makes another.
namespace Palette {

inline constexpr QRgb Transparent = 0x00000000;
inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb Red = 0xffd00000;
inline constexpr QRgb LightGrey = 0xffc0c0c0;
inline constexpr QRgb DarkGrey = 0xff808080;
inline constexpr QRgb Purple = 0xff800080;

} // namespace Palette
