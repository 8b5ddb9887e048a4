// The toolbar's pictures: every command shows one, drawn for 16 pixels and
// again for 32 (a display at twice the density), none blank, no two alike.
#include "frame_fixture.h"

#include <QAction>
#include <QImage>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>

namespace {

// Any pixel that is not fully transparent.
bool Drawn(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

TEST(ToolBarIcons, EveryCommandHasItsOwnPictureAt16And32Pixels)
{
    CFrameFixture f;
    auto* toolBar = f.frame->findChild<QToolBar*>("toolBar");
    ASSERT_NE(toolBar, nullptr);
    std::map<QByteArray, QString> seen;  // the 16 pixel picture's bytes, by whose it is
    int commands = 0;
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator()) continue;
        ++commands;
        const QString name = action->toolTip();
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(action->statusTip().isEmpty());
        const QIcon icon = action->icon();
        ASSERT_FALSE(icon.isNull());
        for (int size : {16, 32}) {
            // A picture smaller than asked would be shown blown up and blurred.
            const QPixmap pixmap = icon.pixmap(QSize(size, size));
            ASSERT_FALSE(pixmap.isNull()) << size;
            EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
            EXPECT_TRUE(Drawn(pixmap.toImage())) << size;
        }
        const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(twice.size(), QSize(32, 32));
        const QImage image = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        const auto [at, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << "looks like " << at->second.toStdString();
    }
    EXPECT_EQ(commands, 28);
}

} // namespace

