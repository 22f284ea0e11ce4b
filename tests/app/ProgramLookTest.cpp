#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <map>

#include "ItemDetailsWindow.h"
#include "MainWindowFixture.h"
#include "ProgramLook.h"
#include "RecordSaleWindow.h"
#include "SaleDetailsWindow.h"
#include "ShopGrid.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_RecordSaleWindow.h"
#include "ui_SaleDetailsWindow.h"

namespace {

// The program's look, set up once for the whole test program as main() sets it up. The session's
// locale is left as it is (C.UTF-8 here, as on a fresh Debian machine): Qt reads it once.
void UseProgramLook() {
    static bool done = false;
    if (done) return;
    SetUpProgramLook(*qApp);
    done = true;
}

// The standard buttons of the next message box shown, read from inside its own loop; the box
// is then answered with Esc.
using ButtonTexts = std::map<QMessageBox::StandardButton, QString>;
void ReadButtonsOfNextBox(ButtonTexts& texts) {
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons())
            texts[box->standardButton(button)] = button->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

// WCAG relative luminance and contrast ratio.
double Luminance(QColor colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background of a box's text field as drawn (its commonest colour) and the darkest pixel
// there, the text. A date box's field is its editor, left of the drop-down button.
struct DrawnBox {
    QColor background;
    QColor darkest;
};
DrawnBox Draw(QWidget& box) {
    const QImage image = box.grab().toImage();
    auto* editor = qobject_cast<QLineEdit*>(&box);
    if (!editor) editor = box.findChild<QLineEdit*>();
    const QRect field = editor == &box ? box.rect() : editor->geometry();
    const QRect inside = field.adjusted(3, 3, -3, -3);
    std::map<QRgb, int> counts;
    QColor darkest = Qt::white;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++counts[pixel.rgb()];
            if (Luminance(pixel) < Luminance(darkest)) darkest = pixel;
        }
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](auto& a, auto& b) { return a.second < b.second; });
    return {QColor(commonest->first), darkest};
}

// The message boxes show as a user sees them, so that their buttons can be read.
class ProgramLookTest : public MainWindowFixture {
protected:
    ProgramLookTest() : MainWindowFixture(MessageBoxes::Shown) {}
    void SetUp() override { UseProgramLook(); }
    void open() { openMainWindow(); }
    // Opens a window from the main window and runs `action` in it while it shows.
    template <typename Window>
    void inWindow(const std::function<void()>& opening,
                  const std::function<void(Window&)>& action) {
        inNextWindow<Window>(action);
        opening();
    }
};

TEST_F(ProgramLookTest, MessageBoxButtonsAreChinese) {
    file->addStock({"A1", "茶杯", "12.5", "3", "37.5", "2013年1月1日", "cb", "大号"});
    open();
    window->StockGrid().GridSetCursorCell(1, 0);

    // The deletion question; Cancel deletes nothing.
    ButtonTexts question;
    ReadButtonsOfNextBox(question);
    window->DeleteSelectedItems();
    // "&" marks the letter shown underlined: 是(Y), 否(N).
    EXPECT_EQ(question, (ButtonTexts{{QMessageBox::Yes, QStringLiteral("是(&Y)")},
                                     {QMessageBox::No, QStringLiteral("否(&N)")},
                                     {QMessageBox::Cancel, QStringLiteral("取消")}}));
    EXPECT_EQ(file->count(QStringLiteral("存货记录")), 1);

    // An information box: a sale without a quantity.
    ButtonTexts information;
    inWindow<RecordSaleWindow>([&] { doubleClickRow(window->StockGrid(), 1); },
                               [&](RecordSaleWindow& sale) {
                                   sale.controls().数量编辑框->clear();
                                   ReadButtonsOfNextBox(information);
                                   sale.controls().按钮1->click();
                               });
    EXPECT_EQ(information, (ButtonTexts{{QMessageBox::Ok, QStringLiteral("确定")}}));
}

TEST_F(ProgramLookTest, DateBoxesKeepTheirDateFormAndHaveAChineseCalendar) {
    file->addStock({"A1", "茶杯", "12.5", "3", "37.5", "2013年1月1日", "cb", "大号"});
    open();
    inWindow<RecordSaleWindow>([&] { doubleClickRow(window->StockGrid(), 1); },
                               [&](RecordSaleWindow& sale) {
                                   QDateTimeEdit* box = sale.controls().日期框1;
                                   box->setDate(QDate(2014, 3, 5));
                                   EXPECT_EQ(box->text(), QStringLiteral("2014年3月5日"));
                                   const QLocale calendar = box->calendarWidget()->locale();
                                   EXPECT_EQ(calendar.language(), QLocale::Chinese);
                                   EXPECT_EQ(calendar.territory(), QLocale::China);
                               });
}

TEST_F(ProgramLookTest, DisabledBoxesAreReadableAndLookDisabled) {
    file->addStock({"A1", "茶杯", "12.5", "3", "37.5", "2013年1月1日", "cb", "大号"});
    file->addSales({"B7", "茶杯", "12.5", "3", "30", "-7.5", "2014年3月5日", "chb", "大号"});
    open();
    std::vector<std::pair<QString, DrawnBox>> drawn;
    const auto draw = [&](QWidget* box) {
        ASSERT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        drawn.emplace_back(box->objectName(), Draw(*box));
    };
    window->SetCurrentPage(SalesPage);
    inWindow<SaleDetailsWindow>([&] { doubleClickRow(window->SalesGrid(), 1); },
                                [&](SaleDetailsWindow& details) {
                                    draw(details.controls().货号编辑框);
                                    draw(details.controls().利润编辑框);
                                });
    // The item details window opens with its date box disabled.
    window->SetCurrentPage(StockPage);
    window->StockGrid().GridSetCursorCell(1, 0);
    inWindow<ItemDetailsWindow>([&] { window->OpenItemDetails(); },
                                [&](ItemDetailsWindow& details) {
                                    draw(details.controls().名称编辑框);
                                    draw(details.controls().日期框);
                                });
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& [name, box] : drawn) {
        EXPECT_GE(Contrast(box.darkest, box.background), 4.5)
            << name.toStdString() << ": " << box.darkest.name().toStdString() << " on "
            << box.background.name().toStdString();
        EXPECT_NE(box.background, QColor(Qt::white)) << name.toStdString();
    }
}

}  // namespace
