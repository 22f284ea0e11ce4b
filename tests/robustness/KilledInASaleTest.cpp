#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <random>
#include <thread>

#include "FaultChecks.h"
#include "ShopSchema.h"
#include "TestDatabase.h"

namespace {

constexpr int RandomRounds = 8;
// The program dies at each of the first record changes that it makes: inside the first sales,
// whichever of their steps those changes are.
constexpr int ChangeRounds = 6;
constexpr int InitialStock = 1000000;
constexpr int WaitMs = 60000;

// Reads the driver's output until its first sale of the round; counts the sales it reported.
class SalesReport {
public:
    explicit SalesReport(QProcess& driver) : driver_(driver) {}

    bool waitForFirstSale() {
        while (sold_ == 0) {
            if (!driver_.waitForReadyRead(WaitMs)) return false;
            read();
        }
        return true;
    }
    // Everything the driver wrote before it ended.
    int soldInTheEnd() {
        read();
        return sold_;
    }
    const QString& output() const { return output_; }

private:
    void read() {
        output_ += QString::fromUtf8(driver_.readAllStandardOutput());
        sold_ = int(output_.count(QStringLiteral("sold\n")));
    }

    QProcess& driver_;
    QString output_;
    int sold_ = 0;
};

// The program is killed while it records sale after sale of one item: at random moments, and
// right after each of its first changes of a record. After each kill the file passes the
// integrity check and every sale is whole: the item's stock has gone down by exactly what the
// sales records hold, and every sale reported as stored is there.
TEST(KilledInASaleTest, EverySaleIsWholeOrAbsentAndTheFileStaysSound) {
    TestDatabase file;
    file.addStock({"A1", "茶杯", "30", QString::number(InitialStock),
                   QString::number(30 * InitialStock), "2013年1月1日", "chb", "大号"});
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killDelayMs(0, 60);
    int reported = 0;
    for (int round = 1; round <= RandomRounds + ChangeRounds; ++round) {
        const int dieAtChange = round > RandomRounds ? round - RandomRounds : 0;
        SCOPED_TRACE(dieAtChange > 0 ? "dies at change " + std::to_string(dieAtChange)
                                     : "killed at random, round " + std::to_string(round));
        QProcess driver;
        QStringList arguments;
        if (dieAtChange > 0)
            arguments << QStringLiteral("--die-at-change") << QString::number(dieAtChange);
        driver.start(DriverPath(), arguments << QStringLiteral("sell") << file.path());
        SalesReport report(driver);
        if (dieAtChange == 0) {
            ASSERT_TRUE(report.waitForFirstSale())
                << report.output().toStdString() << driver.readAllStandardError().toStdString();
            std::this_thread::sleep_for(std::chrono::milliseconds(killDelayMs(random)));
            driver.kill();
        }
        ASSERT_TRUE(driver.waitForFinished(WaitMs));
        ASSERT_EQ(driver.exitStatus(), QProcess::CrashExit) << report.output().toStdString();
        reported += report.soldInTheEnd();

        ASSERT_EQ(IntegrityCheck(file.path()), "ok");
        const auto stock = file.rows(ShopSchema::StockTable);
        ASSERT_EQ(stock.size(), 1u);
        const int onHand = stock[0][3].toInt();
        EXPECT_EQ(stock[0][4], QString::number(30 * onHand));
        int sold = 0;
        const auto sales = file.rows(ShopSchema::SalesTable);
        for (const auto& sale : sales) {
            ASSERT_EQ(sale.size(), 9u);
            EXPECT_EQ(std::vector<QString>(sale.begin(), sale.begin() + 3),
                      (std::vector<QString>{"A1", "茶杯", "30"}));
            for (const QString& field : sale) EXPECT_NE(field, "<null>");
            EXPECT_EQ(std::vector<QString>(sale.begin() + 7, sale.end()),
                      (std::vector<QString>{"chb", "大号"}));
            sold += sale[3].toInt();
        }
        EXPECT_EQ(onHand + sold, InitialStock);
        // The sale under way when the program died may be stored without having been reported.
        EXPECT_GE(int(sales.size()), reported);
        EXPECT_LE(int(sales.size()), reported + 1);
        reported = int(sales.size());
    }
}

}  // namespace
