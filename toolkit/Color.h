#pragma once

#include <cstdint>

namespace toolkit {

// A colour as the layout names it: plain RGB, or one of the system colours,
// which the layer resolves to the platform's own.
class TColor {
public:
    enum class System { None, ButtonFace, ScrollBar, WindowText, Window };

    static constexpr TColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return TColor(System::None, (r << 16) | (g << 8) | b);
    }
    static constexpr TColor FromSystem(System s) { return TColor(s, 0); }

    System SystemColor() const { return system_; }
    std::uint32_t Rgb24() const { return rgb_; } // 0xRRGGBB; meaningless for a system colour

    constexpr bool operator==(const TColor&) const = default;

private:
    constexpr TColor(System s, std::uint32_t rgb) : system_(s), rgb_(rgb) {}
    System system_;
    std::uint32_t rgb_;
};

inline constexpr TColor clBlack = TColor::Rgb(0, 0, 0);
inline constexpr TColor clWhite = TColor::Rgb(255, 255, 255);
inline constexpr TColor clRed = TColor::Rgb(255, 0, 0);
inline constexpr TColor clSilver = TColor::Rgb(192, 192, 192);
inline constexpr TColor clBtnFace = TColor::FromSystem(TColor::System::ButtonFace);
inline constexpr TColor clScrollBar = TColor::FromSystem(TColor::System::ScrollBar);
inline constexpr TColor clWindowText = TColor::FromSystem(TColor::System::WindowText);
inline constexpr TColor clWindow = TColor::FromSystem(TColor::System::Window);

} // namespace toolkit
