#include "numtext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "fault_watch.h"

namespace dg {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Compacts a field: blanks are not characters of the number.
std::string withoutBlanks(std::string_view field) {
    std::string s;
    s.reserve(field.size());
    for (char c : field)
        if (c != ' ') s.push_back(c);
    return s;
}

// Exact decimal expansion of |v| (finite) with every fractional digit.
// A double has at most 1074 fractional digits, so precision 1100 is exact.
std::string exactDigits(double v) {
    static thread_local char buf[1500];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 1100);
    return std::string(buf, r.ptr);
}

// Rounds the exact expansion to d decimals, half away from zero.
std::string roundedMagnitude(double v, int d) {
    std::string s = exactDigits(v);
    std::size_t point = s.find('.');
    std::size_t keep = point + (d > 0 ? 1 + d : 0);
    bool up = s[point + 1 + d] >= '5';
    std::string out = s.substr(0, keep);
    if (up) {
        int i = static_cast<int>(out.size()) - 1;
        for (; i >= 0; --i) {
            if (out[i] == '.') continue;
            if (out[i] == '9') { out[i] = '0'; continue; }
            ++out[i];
            break;
        }
        if (i < 0) out.insert(out.begin(), '1');
    }
    return out;
}

}  // namespace

std::optional<double> parseCardReal(std::string_view field, int implied) {
    std::string s = withoutBlanks(field);
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    std::string mant;
    bool point = false;
    int fracDigits = 0, digits = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (isDigit(c)) {
            mant.push_back(c);
            ++digits;
            if (point) ++fracDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exp = 0;
    if (i < s.size()) {
        // Exponent: E or D and a signed whole number, or a bare sign.
        if (digits == 0) return std::nullopt;
        char c = s[i];
        if (c == 'E' || c == 'D') ++i;
        else if (c != '+' && c != '-') return std::nullopt;
        bool eneg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
        if (i >= s.size()) return std::nullopt;
        for (; i < s.size(); ++i) {
            if (!isDigit(s[i])) return std::nullopt;
            if (exp < 100000) exp = exp * 10 + (s[i] - '0');
        }
        if (eneg) exp = -exp;
    }
    // A field of blanks only is 0; a sign or a point without digits is no number.
    if (digits == 0) return s.empty() ? std::optional<double>(0.0) : std::nullopt;
    long long scale = exp - (point ? fracDigits : implied);
    std::string text = mant + "e" + std::to_string(scale);
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a number the engine can use.
        bool tiny = scale < 0;
        if (!tiny) return std::nullopt;
        v = 0;
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    return neg ? -v : v;
}

std::optional<int> parseCardInt(std::string_view field) {
    std::string s = withoutBlanks(field);
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size() && !s.empty()) return std::nullopt;  // a sign without digits
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return std::nullopt;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return std::nullopt;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

std::string formatFixed(double v, int w, int d) {
    if (w <= 0) return {};
    if (!std::isfinite(v)) {
        watchPrintedNonFinite();
        return std::string(w, '*');
    }
    std::string mag = roundedMagnitude(v, d);
    if (d == 0) mag += '.';  // Fw.0 still prints its point
    bool zero = mag.find_first_not_of("0.") == std::string::npos;
    bool neg = std::signbit(v) && !zero;
    // Drop the leading zero of "0.xxx" only when the field has no room.
    if (mag.size() > 1 && mag[0] == '0' && mag[1] == '.') {
        std::size_t need = mag.size() + (neg ? 1 : 0);
        if (need > static_cast<std::size_t>(w)) mag.erase(0, 1);
    }
    std::string s = neg ? "-" + mag : mag;
    if (s.size() > static_cast<std::size_t>(w)) return std::string(w, '*');
    return std::string(w - s.size(), ' ') + s;
}

std::string formatInt(long long v, int w) {
    if (w <= 0) return {};
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.size() > static_cast<std::size_t>(w)) return std::string(w, '*');
    return std::string(w - s.size(), ' ') + s;
}

double roundHalfAway(double v, int d) {
    if (!std::isfinite(v)) return v;
    std::string mag = roundedMagnitude(v, d);
    double r = 0;
    std::from_chars(mag.data(), mag.data() + mag.size(), r);
    return std::signbit(v) ? -r : r;
}

}  // namespace dg
