// The about window: the server's picture with its frame, or the text layout.
#include "FakeShell.h"
#include "PictureBombs.h"
#include "windows/AboutWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// A 300 by 200 picture gives a 306 by 206 window, a 3-pixel frame on each side, which is why the
// picture label sits at (3, 3) while the links lie over the picture's area.
TEST(AboutWindow, PictureSizePlusTheFrameWithTheTopLineOverIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"about.jpg"_s);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // Saving as JPG needs Qt's JPEG image plugin; the assertion stops the test here when the
    // picture could not be written.
    ASSERT_TRUE(picture.save(path, "JPG"));
    test::FakeShell shell;
    // The three texts are the picture path, the web address and the close caption; the fake shell
    // records every address the window asks it to open.
    AboutWindow about({path, u"http://zavnews.example/"_s, u"Close"_s}, shell);
    EXPECT_TRUE(about.showsPicture());
    EXPECT_EQ(about.size(), QSize(306, 206));
    EXPECT_EQ(about.pictureLabel->geometry(), QRect(3, 3, 300, 200));
    EXPECT_TRUE(about.productLabel->isHidden());
    EXPECT_EQ(about.webSiteLink->pos(), QPoint(10, 15));
    EXPECT_EQ(about.versionLabel->text(), u"1.0 Final"_s);
    // The version label's x is the web link's width plus 40, and the close link ends 30 pixels
    // short of the 306-pixel right edge.
    EXPECT_EQ(about.versionLabel->x(), about.webSiteLink->width() + 40);
    EXPECT_EQ(about.closeLink->x(), 306 - about.closeLink->width() - 30);
    EXPECT_EQ(about.windowTitle(), u"About QuarraNews"_s);
    EXPECT_FALSE(about.testAttribute(Qt::WA_QuitOnClose)) << "closing it must not end the ticker";
}

// Reading fails, so the window removes the file and falls back to the 470 by 360 text layout with
// the product label shown.
TEST(AboutWindow, CorruptPictureIsDeletedAndTheTextLayoutShown) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"about.jpg"_s);
    QFile corrupt(path);
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // Two JPEG start-marker bytes followed by plain text, so the file looks like a JPEG only at
    // its head.
    corrupt.write("\xFF\xD8 not really a picture");
    corrupt.close();
    test::FakeShell shell;
    AboutWindow about({path, u"http://zavnews.example/"_s, u"Close"_s}, shell);
    EXPECT_FALSE(about.showsPicture());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(about.size(), QSize(470, 360));
    EXPECT_FALSE(about.productLabel->isHidden());
    EXPECT_EQ(about.productLabel->pos(), QPoint(48, 32));
    EXPECT_EQ(about.makerCompanyLabel->pos(), QPoint(127, 261));
}

TEST(AboutWindow, APictureDeclaringMoreThanAScreenIsDeletedUnreadAndTheTextLayoutShown) {
    QTemporaryDir dir;
    // writeFile returns the path it wrote, so the checks below look at that same file; the
    // declared size alone sends the window to the text layout.
    const QString path = test::writeFile(dir.filePath(u"about.jpg"_s), test::jpegDeclaring(QSize(5600, 5600)));
    test::FakeShell shell;
    AboutWindow about({path, u"http://zavnews.example/"_s, u"Close"_s}, shell);
    EXPECT_FALSE(about.showsPicture());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(about.size(), QSize(470, 360));
}

TEST(AboutWindow, WebAddressOpensAndCloseLinkCloses) {
    test::FakeShell shell;
    // The window is created with new and not deleted here; the DeferredDelete flush at the end
    // runs any deleteLater that closing it posted.
    auto* about = new AboutWindow({QString(), u"http://zavnews.example/"_s, u"Close"_s}, shell);
    bool closed = false;
    QObject::connect(about, &AboutWindow::closed, [&closed] { closed = true; });
    about->show();
    // A left-button release with no buttons still held, at a point inside the link; the same event
    // object goes first to the web link, then to the close link.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(about->webSiteLink, &click);
    EXPECT_EQ(shell.opened, QStringList{u"http://zavnews.example/"_s});
    QCoreApplication::sendEvent(about->closeLink, &click);
    EXPECT_TRUE(closed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Close is a button that takes the focus, and the keys people expect close the window.
TEST(AboutWindow, CloseIsAFocusableButtonAndEscapeEnterOrSpaceClose) {
    // Escape, Return and Enter go to the window itself; Space goes to the button, because a
    // focused QPushButton clicks on Space.
    const std::pair<Qt::Key, bool> keys[] = {
        {Qt::Key_Escape, false}, {Qt::Key_Return, false}, {Qt::Key_Enter, false}, {Qt::Key_Space, true}};
    for (const auto& [key, onTheButton] : keys) {
        test::FakeShell shell;
        auto* about = new AboutWindow({QString(), u"http://zavnews.example/"_s, u"Close"_s}, shell);
        bool closed = false;
        QObject::connect(about, &AboutWindow::closed, [&closed] { closed = true; });
        about->show();
        auto* button = about->findChild<QPushButton*>(u"closeLink"_s);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), u"Close"_s);
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(onTheButton ? static_cast<QWidget*>(button) : about, key);
        EXPECT_TRUE(closed) << "key " << key;
        // Closing by hand when a key failed keeps one failure from leaving a shown window behind
        // for the next key.
        if (!closed)
            about->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With ZAVNEWS_SHOTS_DIR set, keeps pictures of the window with the sample service's about picture
// and with the text layout.
TEST(AboutWindow, PicturesForTheRecord) {
    // An empty or unset variable skips the test, so ordinary runs write no files.
    const QString shots = qEnvironmentVariable("ZAVNEWS_SHOTS_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "ZAVNEWS_SHOTS_DIR not set";
    test::FakeShell shell;
    // ZAVNEWS_SAMPLE_ABOUT must expand to a string literal for QStringLiteral to accept it.
    AboutWindow withPicture({QStringLiteral(ZAVNEWS_SAMPLE_ABOUT), u"http://zavnews.example/"_s, u"Close"_s}, shell);
    EXPECT_TRUE(withPicture.showsPicture());
    withPicture.show();
    EXPECT_TRUE(withPicture.grab().save(shots + u"/about-window.png"_s));
    AboutWindow text({QString(), u"http://zavnews.example/"_s, u"Close"_s}, shell);
    text.show();
    EXPECT_TRUE(text.grab().save(shots + u"/about-window-text-layout.png"_s));
}

} // namespace
} // namespace zavnews
