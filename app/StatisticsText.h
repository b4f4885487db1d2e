// Number texts of the statistics views, alike in every front end.
#pragma once

#include <string>

namespace ornavel {

// A mean fitness: rounded to 4 significant digits, but never to more than 2 decimals, shown in
// fixed point with 2 decimals and a blank between groups of three digits: 12.3456 → "12.35",
// 1234.6 → "1 235.00", 0.123456 → "0.12", 0 → "0.00". One rounding from the exact value, ties to
// the even digit (12.125 → "12.12"). "NAN", "INF", "-INF" for what is not a number.
std::string MeanFitnessText(double value);

}  // namespace ornavel
