/*
 * Turns numbers into text by working on strings of decimal digits. FormatFloat lays out seven
 * significant digits itself; the fixed, grouped and pattern forms share RoundFixed for the digits
 * and Join for sign, separators and point. FormatNumber tries the general form, then F, N and a
 * custom pattern, and falls back to FormatFloat with a warning. The set of warnings already given
 * is the only shared state, guarded by a mutex.
 */
#include "platform/math/format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/core/log.h"

namespace {
// A bad format in a per-frame text would flood the log: each distinct complaint is logged once.
void WarnOnce(const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  {
    std::lock_guard lock(mutex);
    if (!seen.insert(text).second) return;
  }
  // Logged after the lock is released, so other threads do not wait on the log.
  Log::Warning(text);
}

// Null means finite, so callers can test and return in one step.
const char* NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

// Adds one to a string of decimal digits ("199" -> "200", "99" -> "100").
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached when every digit was 9 and became 0, so the number gains a digit.
  digits.insert(digits.begin(), '1');
}

// Goes from right to left so that an insertion does not shift the positions still to come:
// "1234567" gets commas at 4 and then 1. Stopping at 0 avoids a leading comma.
void GroupThousands(std::string& integerPart) {
  for (int i = static_cast<int>(integerPart.size()) - 3; i > 0; i -= 3) {
    integerPart.insert(static_cast<std::size_t>(i), 1, ',');
  }
}

struct Fixed {
  bool negative = false;
  std::string integerPart;   // at least one digit
  std::string fractionPart;  // exactly `decimals` digits
};

// |v| rounded to `decimals` places, halves away from zero, on the exact binary value.
Fixed RoundFixed(double v, int decimals) {
  // 1074 places hold every double exactly, so truncating this text is exact.
  constexpr int kExactPlaces = 1074;
  // Rounding the magnitude up at a half is what makes halves go away from zero for negative
  // values.
  const double magnitude = std::fabs(v);
  // Largest double: 309 integer digits, the point and the places.
  std::array<char, 1400> buffer;
  // At most 309 + 1 + 1074 = 1384 characters are written, so the buffer suffices and the error
  // code needs no test.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::fixed, kExactPlaces);
  const std::string text(buffer.data(), result.ptr);

  const std::size_t point = text.find('.');
  const std::string integerDigits = text.substr(0, point);
  const std::string fraction = text.substr(point + 1);
  const std::size_t places = static_cast<std::size_t>(decimals);

  std::string digits = integerDigits + fraction.substr(0, places);
  // As the text is exact, the first dropped digit alone decides. 0.125 to 2 places has digits
  // "012" and next digit '5', giving "013".
  if (fraction[places] >= '5') IncrementDigits(digits);

  Fixed out;
  // Split from the end because a carry can lengthen the digits: 9.996 to 2 places goes from "999"
  // to "1000", then "10" and "00".
  out.integerPart = digits.substr(0, digits.size() - places);
  out.fractionPart = digits.substr(digits.size() - places);
  // A value that rounds to zero shows no sign.
  out.negative = v < 0 && digits.find_first_not_of('0') != std::string::npos;
  return out;
}

// An empty integer part stays empty, which lets patterns produce ".5"; an empty fraction drops the
// point too.
std::string Join(const Fixed& f, bool group) {
  std::string integerPart = f.integerPart;
  if (group) GroupThousands(integerPart);
  std::string out = f.negative ? "-" : "";
  out += integerPart;
  if (!f.fractionPart.empty()) out += "." + f.fractionPart;
  return out;
}

int ClampDecimals(int decimals) {
  if (decimals >= 0 && decimals <= 99) return decimals;
  WarnOnce("FormatFixed: decimals out of range 0..99: " + std::to_string(decimals));
  return decimals < 0 ? 0 : 99;
}

// Standard form: a letter and up to two digits. Returns false when `format` is not one.
bool ParseStandard(const std::string& format, char letter, int& decimals) {
  // letter must be passed in upper case; the offset yields its lower-case form.
  if (format.empty() || (format[0] != letter && format[0] != letter + ('a' - 'A'))) return false;
  if (format.size() == 1) {
    decimals = 2;
    return true;
  }
  // Caps decimals at 99: "F12" means 12 places, while "F123" is refused.
  if (format.size() > 3) return false;
  for (std::size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return false;
  }
  decimals = std::atoi(format.c_str() + 1);
  return true;
}

// Custom digit pattern such as "0", "00", "0.00", "#,##0.0", "0.##".
struct Pattern {
  // "#,##0.0#" gives one integer digit, one required and one optional decimal, and grouping.
  int minIntegerDigits = 0;
  int requiredDecimals = 0;
  int optionalDecimals = 0;
  bool group = false;
};

// Counts are added to p, so it must arrive default-built; after a false return it may be partly
// filled.
bool ParsePattern(const std::string& format, Pattern& p) {
  if (format.empty()) return false;
  const std::size_t point = format.find('.');
  const std::string integerPart = format.substr(0, point);
  const std::string fractionPart = point == std::string::npos ? "" : format.substr(point + 1);
  bool anyDigit = false;
  for (char c : integerPart) {
    if (c == '0') {
      ++p.minIntegerDigits;
      anyDigit = true;
    } else if (c == '#') {
      anyDigit = true;
    } else if (c == ',') {
      p.group = true;
    } else {
      return false;
    }
  }
  // A trailing "," divides by 1000 in the engine; not needed here, so refused.
  if (!integerPart.empty() && integerPart.back() == ',') return false;
  // A second point ends up here and is refused like any other character.
  for (char c : fractionPart) {
    if (c == '0' && p.optionalDecimals == 0) {
      ++p.requiredDecimals;
    } else if (c == '#') {
      ++p.optionalDecimals;
    } else {
      return false;  // also a '0' after a '#', which the engine treats in ways not needed here
    }
    anyDigit = true;
  }
  // A lone "." has no placeholder and is refused.
  return anyDigit;
}

std::string FormatPattern(double v, const Pattern& p) {
  // Rounds to the most places allowed, then drops optional zeros: 1.5 with "0.0##" goes from
  // "1.500" to "1.5".
  Fixed f = RoundFixed(v, p.requiredDecimals + p.optionalDecimals);
  while (f.fractionPart.size() > static_cast<std::size_t>(p.requiredDecimals) &&
         f.fractionPart.back() == '0') {
    f.fractionPart.pop_back();
  }
  // Leading zeros beyond the placeholders' minimum go ("#.##" shows 0.5 as ".5").
  std::size_t firstKept = f.integerPart.find_first_not_of('0');
  // Zero loses all its integer digits and is padded back to the minimum: "0" shows "0", but "#"
  // shows nothing.
  if (firstKept == std::string::npos) firstKept = f.integerPart.size();
  f.integerPart.erase(0, firstKept);
  while (f.integerPart.size() < static_cast<std::size_t>(p.minIntegerDigits)) {
    f.integerPart.insert(f.integerPart.begin(), '0');
  }
  const bool anyNonZero =
      (f.integerPart + f.fractionPart).find_first_not_of('0') != std::string::npos;
  if (!anyNonZero) f.negative = false;
  return Join(f, p.group);
}
}  // namespace

std::string FormatFloat(float v) {
  if (const char* special = NonFinite(v)) return special;
  if (v == 0.f) return "0";

  // Seven significant digits, correctly rounded: "d.dddddde+XX".
  char buffer[32];
  // Rounding comes before the exponent is read, so a carry is already in it: 0.01f is stored just
  // below 0.01 yet prints as "1.000000e-02".
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(static_cast<double>(v)));
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  // Skips index 1, the decimal point, whichever single character the C locale uses for it.
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  const int exponent = std::atoi(text.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = v < 0 ? "-" : "";
  if (exponent >= 7 || exponent <= -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int absExponent = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (absExponent < 10) out += "0";
    out += std::to_string(absExponent);
  } else if (exponent >= 0) {
    // 1200 has digits "12" and exponent 3, so four integer digits are needed and two zeros are
    // appended.
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
      out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
  } else {
    // 0.00012 has exponent -4, so three zeros go between the point and "12".
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

std::string FormatFixed(double v, int decimals) {
  // RoundFixed needs a finite value, since it splits the text at a decimal point.
  if (const char* special = NonFinite(v)) return special;
  return Join(RoundFixed(v, ClampDecimals(decimals)), false);
}

std::string FormatNumber(double v, const std::string& format) {
  // The narrowing means a double shows no more than float precision here.
  if (format.empty() || format == "G" || format == "g") return FormatFloat(static_cast<float>(v));
  if (const char* special = NonFinite(v)) return special;
  int decimals = 0;
  if (ParseStandard(format, 'F', decimals)) return Join(RoundFixed(v, decimals), false);
  if (ParseStandard(format, 'N', decimals)) return Join(RoundFixed(v, decimals), true);
  Pattern pattern;
  if (ParsePattern(format, pattern)) return FormatPattern(v, pattern);
  WarnOnce("FormatNumber: unsupported format \"" + format + "\"");
  return FormatFloat(static_cast<float>(v));
}

std::string FormatInt(long long v) {
  return std::to_string(v);
}
