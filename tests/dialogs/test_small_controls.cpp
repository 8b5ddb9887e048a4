/*
 * Drives the number field with simulated key events and the icon list through its own calls, then
 * checks the resulting text, item order, selection and painted pixels. Typing passes through the
 * field's filter and length limit, whereas text set by the program bypasses both. In the list an
 * item's text is its icon id in decimal, and that text is what selecting or deleting by id
 * compares. Each case builds its own widgets, so nothing carries over between them.
 */
#include "dialogs/icon_combo_box.h"
#include "dialogs/numeric_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(NumericEdit, TypedCharactersOtherThanDigitsAndBackspaceAreDropped)
{
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"12", "12"}, {"1a2", "12"}, {"-5", "5"}, {"+7", "7"}, {" 3 ", "3"}, {"1.5", "15"}, {"1,5", "15"}, {"e3", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new field for each row, otherwise the digits of earlier rows would still be in the
        // text.
        CNumericEdit edit;
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.expected);
    }
}

TEST(NumericEdit, BackspaceAndDeleteWorkButClipboardShortcutsAreDropped)
{
    CNumericEdit edit;
    QTest::keyClicks(&edit, "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12");
    // Home puts the cursor before the 1, so Delete takes the character to its right: "12" becomes
    // "2".
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "2");

    // The clipboard holds digits on purpose: a paste that got through would pass as valid input
    // and show up as "177".
    QGuiApplication::clipboard()->setText("77");
    edit.setText("1");
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "1");
}

TEST(NumericEdit, ProgramTextIsNotFilteredAndTheLimitStopsOnlyTyping)
{
    CNumericEdit edit;
    edit.SetLimitText(4);
    edit.setText("-12345x");
    EXPECT_EQ(edit.text(), "-12345x");
    edit.setText("123");
    edit.end(false);
    // Three characters are present and the limit is four, so the 4 fits and the 5 and 6 are
    // dropped.
    QTest::keyClicks(&edit, "456");
    EXPECT_EQ(edit.text(), "1234");
    edit.selectAll();
    QTest::keyClicks(&edit, "9");  // typing over a selection replaces it
    EXPECT_EQ(edit.text(), "9");
}

std::vector<QString> Texts(const QComboBox& box)
{
    std::vector<QString> texts;
    for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i));
    return texts;
}

TEST(IconComboBox, ItemsAreTheDecimalIdsOfIconsThatLoad)
{
    CIconComboBox box;
    EXPECT_EQ(box.AddIcon(185), 0);
    EXPECT_EQ(box.AddIcon(184), 1);
    EXPECT_EQ(box.AddIcon(999), -1);  // names no icon: nothing added
    // Inserting at 0 moves 185 and 184 down one place; items keep the order they were given and
    // are not sorted.
    EXPECT_EQ(box.InsertIcon(0, 191), 0);
    EXPECT_EQ(box.AddString("text"), -1);
    EXPECT_EQ(box.InsertString(0, "text"), -1);
    EXPECT_EQ(Texts(box), (std::vector<QString>{"191", "185", "184"}));
    EXPECT_EQ(box.currentIndex(), -1);  // adding selects nothing
    EXPECT_FALSE(box.itemIcon(0).isNull());
    EXPECT_EQ(box.MeasureItem(), box.IconHeight() + 2);
}

TEST(IconComboBox, SelectAndDeleteByIdMatchTheWholeText)
{
    CIconComboBox box;
    for (int id = 184; id <= 191; ++id) box.AddIcon(id);
    // Ids 184 to 191 sit at indexes 0 to 7, so 188 is at 188 - 184 = 4.
    EXPECT_EQ(box.SelectIcon(188), 4);
    EXPECT_EQ(box.SelectIcon(18), 0);  // not a prefix match: the first item instead
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.DeleteIcon(18), CIconComboBox::CB_ERR);
    EXPECT_EQ(box.count(), 8);
    // The result is the number of items left, not an index: 8 - 1 = 7, which makes 6 the last
    // valid index below.
    EXPECT_EQ(box.DeleteIcon(186), 7);
    EXPECT_EQ(box.SetCurSel(6), 6);
    // An index past the end reports the error and also clears the selection made just before.
    EXPECT_EQ(box.SetCurSel(7), CIconComboBox::CB_ERR);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.DeleteString(7), CIconComboBox::CB_ERR);

    // With no items there is no first one to fall back on, so selecting an unknown id fails here.
    CIconComboBox empty;
    EXPECT_EQ(empty.SelectIcon(184), CIconComboBox::CB_ERR);
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST(IconComboBox, IconsAreDrawnOnlyOnceSomethingIsSelected)
{
    CIconComboBox box;
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    box.AddIcon(184);
    // Without a selection the call returns -1 and leaves the white image as it was, even though
    // item 0 exists.
    EXPECT_EQ(box.DrawItemIcon(painter, image.rect(), 0), -1);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
    box.SetCurSel(0);
    EXPECT_EQ(box.DrawItemIcon(painter, image.rect(), 0), 1);
    painter.end();
    EXPECT_NE(image.pixelColor(20, 20), QColor(Qt::white));
    // Every symbol has its own picture.
    std::vector<QImage> pictures;
    for (int id = 184; id <= 191; ++id) pictures.push_back(LoadIconResource(id).pixmap(32, 32).toImage());
    // Starting j at i + 1 compares each pair once: 28 comparisons for 8 pictures.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
}

} // namespace
