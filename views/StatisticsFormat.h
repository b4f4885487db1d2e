// Number texts of the statistics views.
#pragma once

#include <QString>

namespace ornavel {

// MeanFitnessText (app/StatisticsText.h) for the window's tables.
QString FormatMeanFitness(double value);

}  // namespace ornavel
