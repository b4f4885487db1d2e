// Where the program finds the data it ships with (help page, task scenarios).
#pragma once

#include <QString>

namespace ornavel {

// The folder `name` beside the program, or, in an installed tree, ../share/ornavel/name
// relative to it; the one beside the program when neither exists.
QString DataFolder(const QString& programFolder, const QString& name);

// DataFolder for the running program.
QString ProgramDataFolder(const QString& name);

}  // namespace ornavel
