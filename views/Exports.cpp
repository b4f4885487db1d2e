/*
 * Saves the pictures and tables the views export, and asks the user where to put them. Both savers
 * end in SaveBytes, which writes through SaveTextFile and rewraps its Error as a TUserError naming
 * the file. The Ask functions pick a name, ask through AskFileToSave and run the save inside
 * ShowingErrors, so a failure becomes an error box instead of an escaping exception.
 */
#include "views/Exports.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "ui/FileKinds.h"
#include "ui/Prompts.h"
#include "core/Utilities.h"
#include "app/Messages.h"
#include "views/Graph.h"
#include "views/MapView.h"
#include "views/Module.h"

namespace ornavel {

namespace {

void SaveBytes(std::string_view bytes, const QString& fileName) {
  try {
    SaveTextFile(fileName.toStdString(), bytes);
  } catch (const Error& error) {
    throw TUserError(
        ("Soubor " + fileName + " se nepodařilo uložit. ").toStdString() + UserMessage(error).text,
        error.what());
  }
}

}  // namespace

void SavePicture(const QImage& picture, const QString& fileName) {
  // The PNG is encoded into memory first, so a picture that cannot be encoded throws before any
  // file is written.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (picture.isNull() || !picture.save(&buffer, "PNG")) {
    throw TUserError(("Obrázek pro soubor " + fileName + " nelze vytvořit.").toStdString());
  }
  SaveBytes(std::string_view(png.constData(), static_cast<std::size_t>(png.size())), fileName);
}

void SaveCsv(const std::string& csv, const QString& fileName) { SaveBytes(csv, fileName); }

// A map names itself, a graph adds its last generation, any other view gives its title, and null
// gives an empty name.
QString ExportName(const TModule* view) {
  if (const auto* map = qobject_cast<const TMMap*>(view)) return map->ExportName();
  if (const auto* graph = qobject_cast<const TMGraph*>(view)) {
    // The last generation of the series is the right end of the X axis.
    return graph->windowTitle() + QStringLiteral(" - generace ") +
           QString::number(graph->Data().MaxX());
  }
  return view != nullptr ? view->windowTitle() : QString();
}

void AskAndSavePicture(const QImage& picture, const QString& offeredName) {
  // Said before the file dialog, which may already ask whether to overwrite a file.
  if (picture.isNull()) {
    Prompts().Message(QStringLiteral("Žádný obrázek k uložení"));
    return;
  }
  const QString name = offeredName.isEmpty() ? ExportName(TModule::Asking()) : offeredName;
  const QString fileName = AskFileToSave(TFileKind::Picture, name);
  // Capturing by reference holds because ShowingErrors runs the lambda at once.
  if (!fileName.isEmpty()) ShowingErrors([&] { SavePicture(picture, fileName); });
}

void AskAndSaveCsv(const std::string& csv, const QString& offeredName) {
  const QString name = offeredName.isEmpty() ? ExportName(TModule::Asking()) : offeredName;
  const QString fileName = AskFileToSave(TFileKind::Csv, name);
  if (!fileName.isEmpty()) ShowingErrors([&] { SaveCsv(csv, fileName); });
}

}  // namespace ornavel
