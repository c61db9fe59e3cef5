#include "engine/base/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qm {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != b[i]) return false;
    return true;
}

enum class Kind { Invalid, Finite, Infinite, NaN };

// What the text is, with `nonZero` telling whether a finite number has a digit other than 0
// (so that a result of zero means the number was too small for the type).
Kind classify(std::string_view s, bool& nonZero) {
    nonZero = false;
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (equalsNoCase(s, "inf") || equalsNoCase(s, "infinity")) return Kind::Infinite;
    if (s.size() >= 3 && equalsNoCase(s.substr(0, 3), "nan")) {
        std::string_view rest = s.substr(3);
        if (rest.empty()) return Kind::NaN;
        if (rest.front() != '(' || rest.back() != ')') return Kind::Invalid;
        for (char c : rest.substr(1, rest.size() - 2))
            if (!isDigit(c) && !(lower(c) >= 'a' && lower(c) <= 'z') && c != '_')
                return Kind::Invalid;
        return Kind::NaN;
    }
    std::size_t i = 0, digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits) nonZero |= s[i] != '0';
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits) nonZero |= s[i] != '0';
    if (digits == 0) return Kind::Invalid;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i == start) return Kind::Invalid;
    }
    return i == s.size() ? Kind::Finite : Kind::Invalid;
}

template <class T>
bool parse(std::string_view text, T& out) {
    bool nonZero = false;
    Kind kind = classify(text, nonZero);
    if (kind == Kind::Invalid) return false;
    // strtod reads this syntax the same way; the game never changes the C locale.
    std::string s(text);
    T v;
    if constexpr (sizeof(T) == sizeof(float)) v = std::strtof(s.c_str(), nullptr);
    else v = std::strtod(s.c_str(), nullptr);
    if (kind == Kind::Finite && (std::isinf(v) || (v == 0 && nonZero))) return false;
    out = v;
    return true;
}

// `digits` (no leading zero) times 10^(exponent - digits + 1): d.ddd x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

bool readsBack(const Decimal& d, float value) {
    std::string s = d.digits + "e" + std::to_string(d.exponent - int(d.digits.size()) + 1);
    return std::strtof(s.c_str(), nullptr) == value;
}

// The decimal of `precision` significant digits nearest to `value`, from printf's exact rounding.
Decimal nearest(float value, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, double(value));
    Decimal d;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The next decimal above with the same number of digits: 1.29 -> 1.30, 9.99 -> 1.00 x 10.
Decimal nextUp(Decimal d) {
    std::string& s = d.digits;
    int i = int(s.size()) - 1;
    while (i >= 0 && s[i] == '9') s[i--] = '0';
    if (i < 0) {
        s.insert(s.begin(), '1');
        s.pop_back();
        ++d.exponent;
    } else {
        ++s[i];
    }
    return d;
}

// The fewest digits that read back; of those, the nearest to the value. Just above a power of
// two the gap to the float below is half the gap to the float above, so the nearest decimal of
// a length may lie below, out of reach, while the next one above still reads back. (When the
// nearest lies above and misses, the one below is farther still, within a smaller gap.)
Decimal shortest(float value) {
    for (int precision = 1; precision < 9; ++precision) {
        Decimal d = nearest(value, precision);
        if (readsBack(d, value)) return d;
        Decimal up = nextUp(d);
        if (readsBack(up, value)) return up;
    }
    return nearest(value, 9);
}

// A whole number in fixed notation is written with its exact digits (2^28 is 268435456, not
// the shortest 268435460): the same length, so the choice of notation stays the same.
std::string fixed(const Decimal& d, float value) {
    const int n = int(d.digits.size());
    if (d.exponent >= n - 1) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", double(value));
        return buf;
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
}

std::string scientific(const Decimal& d) {
    std::string s = d.digits.substr(0, 1);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return s + exponent;
}

}  // namespace

bool parseFloat(std::string_view text, float& out) { return parse(text, out); }

bool parseDouble(std::string_view text, double& out) { return parse(text, out); }

std::string formatFloat(float value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const float magnitude = std::fabs(value);
    const Decimal d = shortest(magnitude);
    const std::string f = fixed(d, magnitude), e = scientific(d);
    return sign + (e.size() < f.size() ? e : f);
}

}  // namespace qm
