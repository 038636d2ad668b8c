#pragma once
// Numbers as text in the engine's invariant culture ("." decimal point, "," thousands).
#include <string>

// Default text of a float: 7 significant digits with trailing zeros dropped ("3", "0.1",
// "0.5"); exponent form below 1e-4 and from 1e7 on ("1E+07", "1E-05"). Negative zero shows "0";
// "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float v);

// Fixed decimals like "F2": halves round away from zero on the exact value stored, so 0.125
// with 2 gives "0.13" but 2.675 (stored as 2.67499...) gives "2.67". A result that rounds to zero
// has no minus sign. decimals is clamped to 0..99 (logged).
std::string FormatFixed(double v, int decimals);

// Format strings of the engine: "" and "G" (as FormatFloat of the value as a float), "F"/"f"
// with 0..9 digits (no digit means 2), "N"/"n" likewise with "," thousands separators, and the
// custom forms "0", "0.0", "0.00", ... (fixed decimals, one per "0" after the point), optionally
// with a "#,#" group prefix such as "#,0" or "#,##0.00". Anything else is logged and formatted
// as "".
std::string FormatNumber(double v, const std::string& format);

std::string FormatInt(long long v);
