// Archives made from plain tables of numbers, for the graph tests with and without a screen.
#pragma once

#include <memory>
#include <vector>

#include "core/BirdFeatures.h"

namespace ornavel::test {

using TSeries = std::vector<std::vector<double>>;

// The series' colours, in turn; they outlive every archive that refers to them.
extern const TRGBColor kPalette[4];

// series[i][g] is the value of series "s<i>" in generation g; every series has the same length.
std::unique_ptr<TArchive> MakeArchive(const TSeries& series);

}  // namespace ornavel::test
