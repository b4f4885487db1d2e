/*
 * Turns the shared mean-fitness text into a QString for the tables.
 */
#include "views/StatisticsFormat.h"

#include "app/StatisticsText.h"

namespace ornavel {

QString FormatMeanFitness(double value) {
  return QString::fromStdString(MeanFitnessText(value));
}

}  // namespace ornavel
