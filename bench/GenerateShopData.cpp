/*
 * Fills a new shop database with invented but consistent records. A seeded Generator makes the
 * stock items, which are inserted and also kept in memory; sales are then drawn from those kept
 * items, so each copies the number, name, price and model of a real entry. Everything goes through
 * one transaction, and errors come back as text.
 */
#include "GenerateShopData.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Conversions.h"
#include "NameInitials.h"
#include "ShopSchema.h"

namespace {

const QStringList Goods = {
    "茶杯",   "电饭煲", "运动鞋", "洗衣粉", "牙膏",   "牙刷",   "毛巾",   "香皂",   "洗发水",
    "雨伞",   "台灯",   "电风扇", "热水瓶", "保温杯", "饭盒",   "菜刀",   "炒锅",   "蒸锅",
    "水壶",   "拖把",   "扫帚",   "垃圾桶", "衣架",   "床单",   "枕头",   "被子",   "凉席",
    "拖鞋",   "皮鞋",   "袜子",   "手套",   "围巾",   "帽子",   "衬衫",   "毛衣",   "外套",
    "裤子",   "书包",   "笔记本", "铅笔",   "钢笔",   "圆珠笔", "橡皮",   "文具盒", "电池",
    "灯泡",   "插座",   "电线",   "剪刀",   "胶带",   "肥皂",   "洗洁精", "卫生纸", "餐巾纸",
    "酱油",   "食醋",   "白糖",   "食盐",   "大米",   "面粉",   "食用油", "饼干",   "方便面",
    "矿泉水", "啤酒",   "茶叶",   "咖啡",   "奶粉",   "闹钟",   "镜子",   "梳子",   "脸盆",
    "水桶",   "篮子",   "电水壶", "豆浆机", "吹风机", "收音机", "手电筒", "暖水袋"};
// Empty entries leave the part out of the name, and repeating them makes that likelier: 2 of these
// 9 give no kind.
const QStringList Kinds = {"", "", "新款", "精品", "经典", "加厚", "简约", "家用", "高级"};
const QStringList Colours = {"",     "红色", "蓝色", "白色", "黑色", "绿色", "黄色",
                             "灰色", "粉色", "紫色", "棕色", "银色", "金色"};
const QStringList Sizes = {"", "", "大号", "中号", "小号", "加大", "迷你", "特大", "标准"};
const QStringList ModelLetters = {"A", "B", "C", "D", "E", "F",  "G",  "H", "K",
                                  "M", "P", "S", "T", "X", "XL", "YD", "JY"};

const QDate FirstDay(2014, 1, 1);
// Both end days count, which makes 3652 days with the leap days of 2016 and 2020.
const QDate LastDay(2023, 12, 31);

struct StockItem {
    QString number;
    QString name;
    QString price;
    QString initials;
    QString model;
    qint64 entryDay;  // days from FirstDay
};

// The date texts of the days, as the program writes them: the date part of a date-time at some
// time of that day, "%d年%d月%d日". Made once per day, since date-times are slow to build.
std::vector<QString> DateTexts(qint64 days) {
    std::vector<QString> texts;
    texts.reserve(std::size_t(days));
    for (qint64 day = 0; day < days; ++day)
        texts.push_back(ToText(DatePart(QDateTime(FirstDay.addDays(day), QTime(15, 30)))));
    return texts;
}

// Holds the one random engine that all draws share, so adding, removing or reordering a draw
// changes all the data after it for the same seed.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    // Gives 0 to count - 1; count must be at least 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    // The number is unique for each index: 0 gives A10000, 25 gives Z10000 and 26 gives A10001.
    // The price is drawn evenly on a logarithmic scale, so about half the prices lie below 45
    // yuan, and 12.34 becomes 12.5.
    StockItem stockItem(int index, qint64 entryDay) {
        StockItem item;
        item.number = QString(QChar(u'A' + index % 26)) + QString::number(10000 + index / 26);
        item.name = Kinds[pick(int(Kinds.size()))] + Colours[pick(int(Colours.size()))] +
                    Goods[pick(int(Goods.size()))] + Sizes[pick(int(Sizes.size()))];
        // Prices from one to two thousand yuan, most of them low, in half yuan.
        const double price = std::round(std::exp(uniform(0.0, std::log(2000.0))) * 2) / 2;
        item.price = ToText(price);
        item.initials = initialsOf(item.name);
        // One item in twenty, on average, has no model.
        if (pick(20) != 0)
            item.model = ModelLetters[pick(int(ModelLetters.size()))] + u'-' +
                         QString::number(100 + pick(900));
        item.entryDay = entryDay;
        return item;
    }

private:
    // Keeps the initials of each name already seen, as names recur in a large stock.
    QString initialsOf(const QString& name) {
        auto it = initials_.find(name);
        if (it == initials_.end()) it = initials_.insert(name, NameInitials(name));
        return *it;
    }

    std::mt19937 random_;
    QHash<QString, QString> initials_;
};

// Stores an empty text as NULL. Parameters count from 1.
void BindText(SQLite::Statement& statement, int index, const QString& text) {
    if (text.isEmpty())
        statement.bind(index);
    else
        statement.bind(index, text.toStdString());
}

}  // namespace

QString GenerateShopData(const QString& path, int stockCount, int salesCount, unsigned seed) {
    // Checked before the file is created, so a refusal leaves nothing behind.
    if (stockCount < 1 && salesCount > 0) return QStringLiteral("没有存货，就不能有销售记录。");
    const QString created = CreateShopDatabase(path);
    if (!created.isEmpty()) return created;
    const qint64 days = FirstDay.daysTo(LastDay) + 1;
    const std::vector<QString> dateTexts = DateTexts(days);
    Generator generate(seed);
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        // Rolled back on destruction unless committed: after an exception the created file
        // remains, but without these records.
        SQLite::Transaction transaction(db);
        SQLite::Statement addStock(
            db,
            "INSERT INTO 存货记录 (货号, 货名, 进价, 数量, 总价, 入库日期, 首字母, 型号) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        SQLite::Statement addSale(
            db,
            "INSERT INTO 销售记录 (货号, 货名, 进价, 数量, 售价, 利润, 销售日期, 首字母, 型号) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

        // Items come in over the ten years in the order of their keys.
        std::vector<StockItem> stock;
        stock.reserve(std::size_t(stockCount));
        for (int i = 0; i < stockCount; ++i) {
            // Spreads the entries evenly: of 1000 items, item 500 enters on day 500 * 3652 / 1000
            // = 1826. The product is 64-bit because a million items would overflow an int. The
            // result stays below days, so it is a valid index into dateTexts.
            const StockItem item = generate.stockItem(i, qint64(i) * days / stockCount);
            const int quantity = generate.pick(301);
            addStock.reset();
            BindText(addStock, 1, item.number);
            BindText(addStock, 2, item.name);
            BindText(addStock, 3, item.price);
            addStock.bind(4, quantity);
            // Worked out from the price text as stored, so the total agrees with it.
            BindText(addStock, 5, ToText(ToNumber(item.price) * quantity));
            BindText(addStock, 6, dateTexts[std::size_t(item.entryDay)]);
            BindText(addStock, 7, item.initials);
            BindText(addStock, 8, item.model);
            addStock.exec();
            stock.push_back(item);
        }

        // About one item in a hundred has been taken off the list since, leaving gaps in the
        // keys, as deletions do.
        SQLite::Statement removeStock(db, "DELETE FROM 存货记录 WHERE 序号 = ?");
        // Fewer than 100 items lose none. A key drawn twice deletes nothing the second time. The
        // deleted items stay in the vector, so they can still have sales.
        for (int i = 0; i < stockCount / 100; ++i) {
            removeStock.reset();
            removeStock.bind(1, 1 + generate.pick(stockCount));
            removeStock.exec();
        }

        // Sales in the order of their days, each of an item that was in stock by then.
        std::vector<qint64> saleDays(std::size_t(std::max(salesCount, 0)));
        for (qint64& day : saleDays) day = generate.pick(int(days));
        // Sorting makes the sales go into the table in date order.
        std::sort(saleDays.begin(), saleDays.end());
        for (const qint64 day : saleDays) {
            // Finds the first item that entered after this day; all before it can be sold. The
            // search needs the vector ordered by entry day, which the even spread above ensures.
            const auto enteredBy =
                std::upper_bound(stock.begin(), stock.end(), day,
                                 [](qint64 d, const StockItem& item) { return d < item.entryDay; });
            const int choices = std::max(1, int(enteredBy - stock.begin()));
            const StockItem& item = stock[std::size_t(generate.pick(choices))];
            const int quantity = 1 + generate.pick(5);
            const double cost = ToNumber(item.price);
            // The amount is for the whole quantity, in whole yuan: 2 pieces at 12.5 with a factor
            // of 1.2 give 30, so 15 each and a profit of (15 - 12.5) * 2 = 5.
            const QString amount =
                QString::number(std::llround(cost * quantity * generate.uniform(1.05, 1.6)));
            const double unitSalePrice = ToNumber(amount) / quantity;
            const double profit = (unitSalePrice - cost) * quantity;
            addSale.reset();
            BindText(addSale, 1, item.number);
            BindText(addSale, 2, item.name);
            BindText(addSale, 3, item.price);
            addSale.bind(4, quantity);
            BindText(addSale, 5, amount);
            BindText(addSale, 6, ToText(profit));
            BindText(addSale, 7, dateTexts[std::size_t(day)]);
            BindText(addSale, 8, item.initials);
            BindText(addSale, 9, item.model);
            addSale.exec();
        }
        // Reached only when every insert has succeeded.
        transaction.commit();
    } catch (const std::exception& e) {
        return QStringLiteral("无法写入数据库文件“%1”：%2").arg(path, QString::fromUtf8(e.what()));
    }
    return {};
}
