// What the windows save of what they show: pictures as PNG files and numbers as CSV files. Both
// go through the core's safe save, so a failed save keeps an older file; an error names the file,
// in Czech.
#pragma once

#include <QString>
#include <string>

class QImage;

namespace ornavel {
class TModule;
}

namespace ornavel {

void SavePicture(const QImage& picture, const QString& fileName);
void SaveCsv(const std::string& csv, const QString& fileName);

// Asks for a file name with the filter and the default suffix and saves there; a cancelled box
// saves nothing. An error is shown in the error box. A picture that is null (a map view without
// a map) is not offered: a message says so before any file is asked for. The box offers the
// name given, or else one made of the view asking (its title and generation).
void AskAndSavePicture(const QImage& picture, const QString& offeredName = QString());
void AskAndSaveCsv(const std::string& csv, const QString& offeredName = QString());

// "Populační fitness - generace 40": the view's title and the generation its picture shows;
// empty for a window that is no view.
QString ExportName(const TModule* view);

}  // namespace ornavel
