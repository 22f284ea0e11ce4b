// The stock item and the sales record: what their write puts into the file's fields and what
// their read takes back.
#include <gtest/gtest.h>

#include "NameInitials.h"
#include "RecordSet.h"
#include "SaleRecord.h"
#include "ShopSchema.h"
#include "StockItem.h"
#include "TestDatabase.h"

namespace {

using Row = std::vector<QString>;

class RecordTypesTest : public ::testing::Test {
protected:
    // The connection has to be made before the set opens a table on it. A failed ASSERT returns
    // from this helper only.
    void open(const QString& table) {
        ASSERT_TRUE(connection.connect(file.path()));
        RecordSetSetConnection(set, connection);
        ASSERT_TRUE(set.openTable(table));
    }

    TestDatabase file;
    DBConnection connection;
    RecordSet set;
};

TEST_F(RecordTypesTest, AStockItemIsWrittenWithTheInitialsOfItsNameAndReadBack) {
    open(ShopSchema::StockTable);
    const StockItem item{.number = "A1",
                         .name = " 红 茶杯 ",
                         .unitPrice = "12.5",
                         .quantity = "3 pieces",
                         .totalValue = "37.5",
                         .entryDate = "2012年12月28日",
                         .model = "大号"};
    // No update stands between the two AddNew calls: starting the second record stores the first,
    // and the update at the end stores the second.
    RecordSetAddNew(set);
    item.write(set);
    // An empty text stores Null, the integer column too.
    RecordSetAddNew(set);
    StockItem numberOnly;
    numberOnly.number = "A2";
    numberOnly.write(set);
    ASSERT_TRUE(RecordSetUpdate(set));

    // The name as it stands, spaces included, gives the initials; the quantity text is stored
    // as the integer it spells.
    const QString initials = NameInitials(" 红 茶杯 ");
    // The expected initials come from the same function, so this check makes sure there is
    // something to compare.
    ASSERT_FALSE(initials.isEmpty());
    // Fields follow the order of the file, not of the struct: the initials are field 6 and the
    // model field 7. The quantity "3 pieces" is stored as 3, the integer at its start.
    const std::vector<Row> stored{
        {"A1", " 红 茶杯 ", "12.5", "3", "37.5", "2012年12月28日", initials, "大号"},
        {"A2", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>"}};
    EXPECT_EQ(file.rows(ShopSchema::StockTable), stored);

    RecordSetMoveFirst(set);
    const StockItem whole = StockItem::read(set);
    // Seven texts are compared against eight stored fields, because the item has no member for the
    // initials; they are worked out on writing.
    EXPECT_EQ((Row{whole.number, whole.name, whole.unitPrice, whole.quantity, whole.totalValue,
                   whole.entryDate, whole.model}),
              (Row{"A1", " 红 茶杯 ", "12.5", "3", "37.5", "2012年12月28日", "大号"}));

    RecordSetMoveNext(set);
    // A quantity of Null comes back as an empty text, not as "0", so an unset quantity stays
    // distinct from zero.
    EXPECT_EQ(StockItem::read(set).quantity, "");
}

TEST_F(RecordTypesTest, ASaleRecordIsWrittenFieldByFieldWithItsQuantityAsAnInteger) {
    open(ShopSchema::SalesTable);
    // The quantity is the smallest 32-bit integer. It is written as a subtraction because
    // 2147483648 does not fit an int, so its negation would not be an int constant. The empty
    // model is stored as Null.
    const SaleRecord sale{.number = "A1",
                          .name = "茶杯",
                          .unitPrice = "12.5",
                          .quantity = -2147483647 - 1,
                          .amount = "100",
                          .profit = "10",
                          .saleDate = "2012年12月28日",
                          .initials = "chb",
                          .model = ""};
    RecordSetAddNew(set);
    sale.write(set);
    ASSERT_TRUE(RecordSetUpdate(set));
    EXPECT_EQ(file.rows(ShopSchema::SalesTable),
              (std::vector<Row>{{"A1", "茶杯", "12.5", "-2147483648", "100", "10", "2012年12月28日",
                                 "chb", "<null>"}}));
}

}  // namespace
