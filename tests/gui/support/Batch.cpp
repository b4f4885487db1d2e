/*
 * Runs the batch program as a blocking child process for a window test.
 */
#include "tests/gui/support/Batch.h"

#include <QDebug>
#include <QProcess>

namespace ornavel::test {

int RunBatch(const QStringList& arguments, const QString& folder) {
  QProcess batch;
  if (!folder.isEmpty()) batch.setWorkingDirectory(folder);
  batch.start(ORNAVEL_BATCH, arguments);
  // Also false when the program could not start, which reports -1 too.
  if (!batch.waitForFinished(120000)) return -1;
  if (batch.exitCode() != 0) qWarning() << batch.readAllStandardError();
  return batch.exitCode();
}

}  // namespace ornavel::test
