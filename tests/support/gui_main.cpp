// The main of every GUI test: one QApplication, offscreen unless told
// otherwise, with a fixed base font and the C locale, so geometry and texts
// are the same everywhere.
#include <QApplication>
#include <QFont>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(9);
    QApplication::setFont(base);
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
