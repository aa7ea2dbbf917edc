#pragma once
// Colour helpers and the colour tags of the interface's text labels. A colour
// is anything with float members r, g, b and a, nominally 0 to 1. Channels
// outside 0 to 1 (overbright colours) saturate at 0 and 255 when turned into
// bytes, so a tag always has exactly six hexadecimal digits.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

class HTMLHelpers {
 public:
  // A channel as a byte: the channel times 255, truncated toward zero.
  static uint8_t ChannelByte(float channel) { return ScaledByte(channel * 255.0f); }

  // A value already scaled to 0 .. 255, truncated toward zero and saturated.
  static uint8_t ScaledByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v);
  }

  // "[RRGGBB]"; alpha is ignored.
  template <class C>
  static std::string ColourTagStart(const C& colour) {
    std::string tag = "[";
    AppendHex(tag, ChannelByte(colour.r));
    AppendHex(tag, ChannelByte(colour.g));
    AppendHex(tag, ChannelByte(colour.b));
    tag += ']';
    return tag;
  }

  template <class C>
  static std::string Colour(std::string_view text, const C& colour) {
    std::string out = ColourTagStart(colour);
    out += text;
    out += ColourTagEnd();
    return out;
  }

  static std::string ColourTagEnd() { return "[-]"; }

 private:
  static void AppendHex(std::string& out, uint8_t value) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    out += digits[value >> 4];
    out += digits[value & 0x0F];
  }
};

class ColourHelpers {
 public:
  // Each channel, alpha included, times 255 times scale, truncated toward
  // zero into a byte. Color32 is the engine's four-byte colour (any aggregate
  // of four bytes r, g, b, a).
  template <class Color32, class Colour>
  static Color32 ToColor32(const Colour& colour, float scale) {
    return Color32{HTMLHelpers::ScaledByte(colour.r * 255.0f * scale), HTMLHelpers::ScaledByte(colour.g * 255.0f * scale),
                   HTMLHelpers::ScaledByte(colour.b * 255.0f * scale), HTMLHelpers::ScaledByte(colour.a * 255.0f * scale)};
  }

  // The ITU-R BT.709 luminance.
  template <class Colour>
  static float Luminance(const Colour& colour) {
    return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
  }

  // Red, green and blue times scale; alpha unchanged.
  template <class Colour>
  static Colour ScaleRGB(Colour colour, float scale) {
    colour.r *= scale;
    colour.g *= scale;
    colour.b *= scale;
    return colour;
  }
};
