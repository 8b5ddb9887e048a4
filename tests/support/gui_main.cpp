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
    // On a display without a session bus, the xcb platform's accessibility
    // bridge makes libdbus fork a child to launch one. Under the sanitizers
    // that child can inherit a locked allocator and hang before its exec,
    // with the test waiting on it for good. An address that fails at once
    // leaves these tests without a bus, which none of them needs.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/skedra-test-no-session-bus", 0);
    QApplication app(argc, argv);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(9);
    QApplication::setFont(base);
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
