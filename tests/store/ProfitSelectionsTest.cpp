/*
 * Checks which sales the two profit selections pick, one by item texts and one by a range of
 * dates. Each test stores sales under short labels, then runs a table of cases through selected(),
 * which opens the selection and joins the labels of its records into one string. The expected
 * strings therefore fix both the choice of records and their order, which here is the order of
 * adding.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "FieldText.h"
#include "RecordSet.h"
#include "Selections.h"
#include "TestDatabase.h"

namespace {

class ProfitSelectionsTest : public ::testing::Test {
protected:
    // A sale known by its label, kept in its initials field; an empty text stores Null.
    void addSale(const QString& label, const QString& number, const QString& name,
                 const QString& model) {
        file.addSales({number, name, "10", "1", "20", "10", "2013年1月1日", label, model});
    }
    // For the date test: the item texts are the same in each sale, so the date alone decides what
    // is selected.
    void addSale(const QString& label, const QString& date) {
        file.addSales({"A1", "茶杯", "10", "1", "20", "10", date, label, "M1"});
    }
    // The labels of the selected sales, in their order.
    QString selected(const Selection& selection) {
        // Connects at the first call, after the test has added its sales; later cases reuse the
        // connection and the set. EXPECT is used because ASSERT needs a function that returns
        // void.
        if (!connection.isOpen()) {
            EXPECT_TRUE(DBConnectionConnect(connection, file.path()));
            RecordSetSetConnection(set, connection);
        }
        // The marker equals no expected string, so a selection that fails to open cannot pass for
        // one that selects nothing.
        if (!set.openSelection(selection))
            return QStringLiteral("<closed: %1>").arg(set.lastError());
        QStringList labels;
        // The position turns negative once the set has moved past its last record. Field 7 is the
        // label, the eighth value given to addSales.
        for (RecordSetMoveFirst(set); set.currentPosition() >= 0; RecordSetMoveNext(set))
            labels << FieldText(set, 7);
        return labels.join(u' ');
    }

    TestDatabase file;
    DBConnection connection;
    RecordSet set;
};

struct ItemCase {
    const char* number;
    const char* name;
    const char* model;
    const char* selected;
};

TEST_F(ProfitSelectionsTest, ItemTextsAreContainedAsPlainCharactersAndNullCountsAsEmpty) {
    addSale("a1", "A1", "茶杯", "M1");
    addSale("a10", "A10", "茶杯大", "M1");
    addSale("xa1", "XA1", "小茶杯", "XM1");
    addSale("b2", "B2", "茶杯", "");  // no model: stored as Null
    addSale("p%1", "P%1", "5%折", "a_b");
    addSale("p21", "P21", "5x折", "axb");
    addSale("q1", "Q1", "引号", "it's");
    addSale("none", "", "无号", "M9");

    // The filled-in texts must all be contained, and an empty one does not restrict. "M1"
    // therefore finds XM1 as well, and "茶杯" alone finds b2 although its model is Null. As a LIKE
    // pattern "%折" would also match 5x折, and "a_b" would match axb, so p21 must stay out.
    const ItemCase cases[] = {
        {"A1", "", "", "a1 a10 xa1"},
        {"A1", "茶杯", "M1", "a1 a10 xa1"},
        {"A1", "茶杯", "", "a1 a10 xa1"},
        {"", "茶杯", "", "a1 a10 xa1 b2"},
        {"B2", "", "", "b2"},
        {"", "", "", "a1 a10 xa1 b2 p%1 p21 q1 none"},
        {"", "无号", "", "none"},
        {"%", "", "", "p%1"},
        {"", "%折", "", "p%1"},
        {"", "", "a_b", "p%1"},
        {"", "", "_", "p%1"},
        {"", "", "'", "q1"},
        {"", "", "it's", "q1"},
        {"C", "", "", ""},
        {"A1", "碗", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selected(ProfitItemSelection(c.number, c.name, c.model)), c.selected)
            << c.number << " / " << c.name << " / " << c.model;
    }
}

struct DateCase {
    QDate from;
    QDate to;
    const char* selected;
};

TEST_F(ProfitSelectionsTest, SaleDatesAreComparedAsDatesBothEndsIncluded) {
    addSale("N30", "2013年11月30日");
    addSale("D1", "2013年12月1日");
    addSale("D4", "2013年12月4日");
    addSale("D9", "2013年12月9日");
    addSale("D10", "2013年12月10日");
    addSale("D31", "2013年12月31日");
    addSale("J1", "2014年1月1日");
    addSale("S30", "2013年9月30日");
    addSale("O1", "2013年10月1日");
    addSale("O5", "2013年10月5日");
    addSale("T", "2013年12月4日10时30分");
    // This text, the 30th of February and the Null date are no dates, so even the widest range
    // below leaves them out.
    addSale("W", "上周");
    addSale("F30", "2013年2月30日");
    addSale("Z", "");

    // As plain text "2013年12月10日" sorts before "2013年12月4日", and "2013年9月30日" after "2013年10月1日";
    // these ranges give the right labels only when dates are compared. T counts as the 4th despite
    // its time of day. The range from 2 October to 29 November stops one day short of O1 and N30
    // and so leaves only O5.
    const DateCase cases[] = {
        {QDate(2013, 12, 1), QDate(2013, 12, 31), "D1 D4 D9 D10 D31 T"},
        {QDate(2013, 9, 30), QDate(2013, 10, 1), "S30 O1"},
        {QDate(2013, 12, 4), QDate(2013, 12, 4), "D4 T"},
        {QDate(2013, 12, 31), QDate(2014, 1, 1), "D31 J1"},
        {QDate(2013, 10, 2), QDate(2013, 11, 29), "O5"},
        // A from-date after the to-date selects nothing, whatever the texts' order.
        {QDate(2013, 10, 1), QDate(2013, 9, 30), ""},
        {QDate(2013, 12, 31), QDate(2013, 12, 1), ""},
        {QDate(2000, 1, 1), QDate(2001, 1, 1), ""},
        {QDate(100, 1, 1), QDate(9999, 12, 31), "N30 D1 D4 D9 D10 D31 J1 S30 O1 O5 T"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selected(ProfitDateSelection(c.from, c.to)), c.selected)
            << c.from.toString(Qt::ISODate).toStdString() << " - "
            << c.to.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
