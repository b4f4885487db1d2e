// Where the program looks for its help and task files: beside itself in the build tree, under
// ../share/ornavel/ when installed or unpacked anywhere.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/DataPaths.h"

namespace ornavel {

class DataPathsTest : public QObject {
  Q_OBJECT

 private slots:
  void lookup_data() {
    QTest::addColumn<QStringList>("folders");  // what exists below the tree's root
    QTest::addColumn<QString>("expected");     // relative to the root
    QTest::newRow("build tree") << QStringList{"bin/help"} << "bin/help";
    QTest::newRow("installed") << QStringList{"share/ornavel/help"} << "share/ornavel/help";
    QTest::newRow("beside wins") << QStringList{"bin/help", "share/ornavel/help"} << "bin/help";
    QTest::newRow("neither") << QStringList{} << "bin/help";
  }

  void lookup() {
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QDir(root.path()).mkpath("bin");
    for (const QString& folder : folders) QDir(root.path()).mkpath(folder);
    QCOMPARE(DataFolder(root.filePath("bin"), "help"), root.filePath(expected));
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::DataPathsTest)
#include "DataPathsTest.moc"
