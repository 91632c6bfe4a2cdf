#pragma once

#include <cstdint>

namespace toolkit {

// A 24-bit colour word: red in the low byte, green in the middle, blue in the high byte.
class Colour {
public:
    constexpr explicit Colour(std::uint32_t word)
        : word_(word & 0xFFFFFFu) {}

    static constexpr Colour fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Colour(std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16);
    }

    constexpr std::uint32_t word() const { return word_; }
    constexpr std::uint8_t red() const { return word_ & 0xFFu; }
    constexpr std::uint8_t green() const { return (word_ >> 8) & 0xFFu; }
    constexpr std::uint8_t blue() const { return (word_ >> 16) & 0xFFu; }

    friend constexpr bool operator==(Colour, Colour) = default;

private:
    std::uint32_t word_;
};

namespace colours {
inline constexpr Colour Red{255};
inline constexpr Colour Green{65280};
inline constexpr Colour Blue{0xFF0000};
inline constexpr Colour Yellow{0x00FFFF};
inline constexpr Colour Gray{0x808080};
} // namespace colours

} // namespace toolkit
