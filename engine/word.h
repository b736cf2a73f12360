// A 4-character blank-padded word: card kinds, keywords, remarks and
// title text. Words compare as whole 4-character words, case-sensitive.
#pragma once

#include <array>
#include <string_view>

namespace dg {

struct Word {
    std::array<char, 4> c{' ', ' ', ' ', ' '};

    Word() = default;
    // Left-justified, blank-padded; characters past the fourth are dropped.
    constexpr Word(std::string_view s) {
        for (std::size_t i = 0; i < 4; ++i) c[i] = i < s.size() ? s[i] : ' ';
    }
    constexpr Word(const char* s) : Word(std::string_view(s)) {}

    friend constexpr bool operator==(const Word&, const Word&) = default;
    std::string_view view() const { return {c.data(), 4}; }
};

}  // namespace dg
