// Running ornavel-batch beside a window test, for comparing what both write.
#pragma once

#include <QString>
#include <QStringList>

namespace ornavel::test {

// Runs ornavel-batch with the arguments in the folder (the current one when empty) and returns
// its exit status, -1 when it did not finish within two minutes. A failure's error output goes
// to the test's log.
int RunBatch(const QStringList& arguments, const QString& folder = QString());

}  // namespace ornavel::test
