#include <gtest/gtest.h>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <map>

#include "FaultChecks.h"
#include "TestDatabase.h"

namespace {

const QString DeletionQuestion = QStringLiteral("确实要删除本存货记录吗?");

// The boxes that the driver reported, by the step in which they were asked for.
std::map<QString, QStringList> BoxesByStep(const QByteArray& output) {
    std::map<QString, QStringList> steps;
    QString step;
    for (const QString& line : QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("step ")))
            steps[step = line.mid(5)];
        else if (line.startsWith(QStringLiteral("box ")))
            steps[step] << line.mid(4);
    }
    return steps;
}

// A read-only file: every write path of the program says so, names the file, and the file
// stays as it was. Root may write whatever the permissions say, so when the tests run as root
// the program runs as the unprivileged user 65534.
TEST(ReadOnlyFileTest, EveryWritePathSaysTheFileIsReadOnlyAndChangesNothing) {
    TestDatabase file;
    file.addStock({"A1", "茶杯", "30", "5", "150", "2013年1月1日", "chb", "大号"});
    file.addStock({"B2", "茶壶", "50", "2", "100", "2013年1月1日", "ch", ""});
    file.addSales({"A1", "茶杯", "30", "1", "40", "10", "2013年1月2日", "chb", "大号"});
    const QFileInfo info(file.path());
    // The file's folder and the fixture's temporary folder above it: 0755; the file: 0444.
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const QString& folder :
         {info.absolutePath(), QFileInfo(info.absolutePath()).absolutePath()})
        ASSERT_TRUE(QFile::setPermissions(folder, readable | enterable | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(file.path(), readable));
    const QByteArray before = FileBytes(file.path());

    QStringList arguments;
    if (geteuid() == 0) arguments << QStringLiteral("--as-nobody");
    arguments << QStringLiteral("write-everything") << file.path();
    QProcess driver;
    driver.start(DriverPath(), arguments);
    ASSERT_TRUE(driver.waitForFinished(120000)) << driver.errorString().toStdString();
    ASSERT_EQ(driver.exitStatus(), QProcess::NormalExit)
        << driver.readAllStandardError().toStdString();
    ASSERT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();

    const std::map<QString, QStringList> steps = BoxesByStep(driver.readAllStandardOutput());
    // Opening a read-only file is no fault: both lists show their records without a word.
    EXPECT_TRUE(steps.count(QString()) == 0 || steps.at(QString()).isEmpty());
    for (const char* step : {"entry", "sale", "details", "deletion"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(steps.count(QString::fromUtf8(step)), 1u);
        QStringList boxes = steps.at(QString::fromUtf8(step));
        boxes.removeAll(DeletionQuestion);
        ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("只读"))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(file.path())) << boxes[0].toStdString();
    }
    EXPECT_EQ(FileBytes(file.path()), before);
    EXPECT_EQ(IntegrityCheck(file.path()), "ok");
}

}  // namespace
