/*
 * Checks how the ticker's service windows lay themselves out and react to input: the energy layout
 * rules, the expanded ad bubble, the clock window and its popup placement, the energy window, and
 * the energy service that turns a services section into a button, a refresh timer and local file
 * names. The fixture writes real pictures and minimal movie files into a temporary folder, and
 * every window reads from there through the images-folder getter it is given. A fake shell records
 * each address or file handed to the desktop, so clicks can be checked without opening anything.
 */
#include "FakeShell.h"
#include "PictureBombs.h"
#include "service/EnergyLayout.h"
#include "windows/EnergyService.h"
#include "windows/ServicePopups.h"
#include "windows/ClockWindow.h"
#include "windows/EnergyWindow.h"
#include "windows/ExpandedAdWindow.h"
#include "windows/ClockFace.h"
#include "ticker/MoviePlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Builds the smallest uncompressed movie file whose header gives a stage of w by h pixels. Pixels
// are stored as twips, 20 per pixel, so a 320-pixel width becomes 6400.
QByteArray movieFile(int w, int h) {
    // "FWS", version, length, then a 16-bit-field stage rectangle in twips and the frame fields.
    QByteArray body;
    // The rectangle is written as x-min, x-max, y-min, y-max, with both minimums at zero.
    const quint32 fields[] = {0u, quint32(w * 20), 0u, quint32(h * 20)};
    // The five-bit prefix 10000 is 16, which is the number of bits written for each of the four
    // fields below.
    std::vector<bool> bits = {1, 0, 0, 0, 0};
    for (const quint32 f : fields)
        for (int i = 15; i >= 0; --i)
            bits.push_back((f >> i) & 1u);
    // 5 + 4 × 16 = 69 bits, padded with zeros to 72 so the rectangle fills exactly nine whole
    // bytes.
    while (bits.size() % 8)
        bits.push_back(false);
    // Packs the bits most significant first, eight to a byte, in the order they were pushed.
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        int byte = 0;
        for (std::size_t j = 0; j < 8; ++j)
            byte = (byte << 1) | int(bits[i + j]);
        body.append(char(byte));
    }
    body.append("\x00\x0c\x01\x00\x00\x00", 6);
    // Signature and version take 4 bytes and the length field takes 4 more, so the length of 8
    // plus the body counts the whole file. A 15-byte body gives 23.
    QByteArray out("FWS\x06", 4);
    const quint32 length = quint32(8 + body.size());
    // The length is written least significant byte first.
    for (int i = 0; i < 4; ++i)
        out.append(char((length >> (8 * i)) & 0xFF));
    return out + body;
}

// Each test gets a fresh temporary folder, a fake shell and an edge setting that tests can change
// between calls.
class ServiceWindows : public testing::Test {
protected:
    // The trailing slash lets file names be appended directly to the folder path.
    void SetUp() override { images = dir.path() + u"/"_s; }
    // Always saves PNG data whatever the extension, so names such as big.png.jpg or top.gif still
    // load as pictures.
    QString picture(const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(images + name, "PNG"));
        return images + name;
    }
    // ASSERT_TRUE can only be used in a void function, which is why this helper returns nothing
    // and callers build the path themselves.
    void movie(const QString& name, QSize size) {
        QFile file(images + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(movieFile(size.width(), size.height()));
    }
    // The lambdas read the fixture's edge and images members at call time, so a later change to
    // edge affects windows that were already built. Each resume call bumps the counter, and the
    // last member is left empty.
    ExpandedAdWindow::Context expContext() {
        return {[this] { return edge; }, [this] { return images; }, [this] { ++resumed; }, {}};
    }

    QTemporaryDir dir;
    QString images;
    QString edge = u"Up"_s;
    int resumed = 0;
    test::FakeShell shell;
};

} // namespace

TEST(EnergyLayoutRules, picturesStackWithTheMeterOrTheLoadingLabel) {
    // Expected values show a 10-pixel margin on each side (248 + 20 = 268) and 5-pixel gaps: the
    // top picture ends at 10 + 28, so the meter starts at 43; the meter ends at 43 + 124 = 167, so
    // the bottom starts at 172. The narrower bottom picture is centred at (268 − 200) / 2 = 34.
    const EnergyLayout full = planEnergyLayout(QSize(248, 28), QSize(248, 124), QSize(200, 28), QSize(60, 14));
    EXPECT_EQ(full.window, QSize(268, 28 + 124 + 28 + 30));
    EXPECT_EQ(full.top, QRect(10, 10, 248, 28));
    EXPECT_EQ(full.meter, QRect(10, 43, 248, 124));
    EXPECT_EQ(full.bottom, QRect(34, 172, 200, 28));
    EXPECT_TRUE(full.loading.isEmpty());

    // An empty meter size stands for a meter that has not arrived yet. The loading label takes the
    // meter's place, and the window is sized to the label, 60 + 20 = 80 wide, rather than to the
    // top picture.
    const EnergyLayout loading = planEnergyLayout(QSize(248, 28), QSize(), QSize(), QSize(60, 14));
    EXPECT_EQ(loading.window, QSize(80, 28 + 14 + 30));
    EXPECT_EQ(loading.loading, QRect(10, 43, 60, 14));
    EXPECT_TRUE(loading.meter.isEmpty());
    EXPECT_EQ(loading.bottom.height(), 0);
    // (80 − 248) / 2 gives −84, so the top picture overhangs both sides equally.
    EXPECT_EQ(loading.top.left(), (80 - 248) / 2) << "a top picture wider than the label is centred";

    // With no top picture the meter moves up to y 15, the 10-pixel margin plus one 5-pixel gap,
    // and the window is 100 + 20 by 50 + 30.
    const EnergyLayout noFrames = planEnergyLayout(QSize(), QSize(100, 50), QSize(), QSize(60, 14));
    EXPECT_EQ(noFrames.window, QSize(120, 80));
    EXPECT_EQ(noFrames.meter, QRect(10, 15, 100, 50));
}

TEST_F(ServiceWindows, theBubbleShowsAPictureAMovieOrThePlaceholder) {
    // Saved under the last path segment of the ad's address, which is how the bubble is expected
    // to find it locally.
    picture(u"big.png.jpg"_s, QSize(200, 100));
    movie(u"ad.swf"_s, QSize(320, 240));
    ExpandedAdWindow exp(shell, expContext());
    EXPECT_EQ(exp.windowTitle(), u"QuarraNews expanded ad"_s);
    EXPECT_TRUE(exp.windowFlags() & Qt::WindowDoesNotAcceptFocus);

    AdItem ad;
    ad.subexp = u"http://s/pics/big.png.jpg"_s;
    ad.subexpText = u"Caption"_s;
    ad.subexpWidth = u"300"_s;
    ad.subexpHeight = u"150"_s;
    ad.subexpLink = u"http://shop.example.com"_s;
    ad.redirectSubexp = u"no"_s;
    exp.fillFrom(ad);
    EXPECT_TRUE(exp.isVisible());
    // 300 + 20 by 150 + 60: the declared size, not the 200 × 100 file size, plus the bubble's
    // frame.
    EXPECT_EQ(exp.size(), QSize(320, 210));
    EXPECT_EQ(exp.pictureLabel->geometry().size(), QSize(300, 150)) << "stretched to the sizes given";
    EXPECT_TRUE(exp.pictureLabel->hasScaledContents());
    EXPECT_EQ(exp.textLabel->text(), u"Caption"_s);
    // With the edge set to Up the bubble's point is at the top, so the text sits lower (25) than
    // it does for Down (5) further on.
    EXPECT_EQ(exp.textLabel->y(), 25);
    EXPECT_TRUE(exp.mask().contains(QPoint(160, 3))) << "the point at the top, towards the strip";
    EXPECT_FALSE(exp.mask().contains(QPoint(10, 3)));

    // A release over the picture opens the link.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Sent to the picture label itself, so the test does not depend on where the label sits inside
    // the window.
    QCoreApplication::sendEvent(exp.pictureLabel, &release);
    EXPECT_EQ(shell.opened, QStringList{u"http://shop.example.com"_s});

    ad.subexp = u"ad.swf"_s;
    // Only the height is left declared, so the movie falls back to the default 400 × 200 and the
    // window grows to 420 × 260.
    ad.subexpWidth.clear();
    exp.fillFrom(ad);
    EXPECT_TRUE(exp.adMovie->isVisibleTo(&exp));
    EXPECT_FALSE(exp.pictureLabel->isVisibleTo(&exp));
    EXPECT_EQ(exp.adMovie->size(), QSize(400, 200)) << "one size only: the default";
    EXPECT_TRUE(exp.adMovie->playing());
    EXPECT_EQ(exp.size(), QSize(420, 260));

    // Hiding empties the movie.
    exp.hideAndStop();
    // hideAndStop both hides the window and unloads the movie, so hasMovie turns false.
    EXPECT_FALSE(exp.isVisible());
    EXPECT_FALSE(exp.adMovie->hasMovie());

    // The edge is read again on this fill, so the point and the text position flip for a bubble at
    // the bottom.
    edge = u"Down"_s;
    ad.subexp = u"gone.swf"_s;
    exp.fillFrom(ad);
    EXPECT_TRUE(exp.pictureLabel->isVisibleTo(&exp)) << "a missing movie shows the placeholder";
    // The placeholder is shown at its own pixmap size, not stretched to the declared size.
    EXPECT_EQ(exp.pictureLabel->geometry().size(), exp.noImageLabel->pixmap().size());
    EXPECT_EQ(exp.textLabel->y(), 5);
    EXPECT_TRUE(exp.linkLabel->text().isEmpty());
    EXPECT_TRUE(exp.mask().contains(QPoint(exp.width() / 2, exp.height() - 3))) << "the point at the bottom";
}

TEST_F(ServiceWindows, leavingTheBubbleHidesItAndResumesTheRow) {
    picture(u"big.jpg"_s, QSize(200, 100));
    ExpandedAdWindow exp(shell, expContext());
    AdItem ad;
    ad.subexp = u"big.jpg"_s;
    exp.fillFrom(ad);
    // Moved far off, so the pointer cannot be over the bubble when the leave event arrives.
    exp.move(4000, 4000); // the pointer is elsewhere
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&exp, &leave);
    EXPECT_FALSE(exp.isVisible());
    // One leave hides the bubble and resumes the row exactly once.
    EXPECT_EQ(resumed, 1);

    // Back on the ad whose view shows: it stays.
    ExpandedAdWindow::Context back = expContext();
    // With backOnItsAd returning true, the leave is treated as the pointer going back to its ad:
    // the bubble stays and the counter does not move.
    back.backOnItsAd = [](QPoint) { return true; };
    ExpandedAdWindow kept(shell, back);
    kept.fillFrom(ad);
    kept.move(4000, 4000);
    QCoreApplication::sendEvent(&kept, &leave);
    EXPECT_TRUE(kept.isVisible());
    EXPECT_EQ(resumed, 1);
}

// The movie cannot play here, so the window draws the time itself, ticking only while it is seen.
TEST_F(ServiceWindows, theClockWindowShowsTheTimeAndTicksEachSecondWhileOpen) {
    // The file only has to exist with a readable header; the face draws the time on its own.
    movie(u"clock.swf"_s, QSize(115, 106));
    ClockWindow clock(images + u"clock.swf"_s);
    auto* face = clock.findChild<ClockFace*>();
    ASSERT_NE(face, nullptr);
    QTime now(9, 5, 7);
    // The captured now is read on every tick, so changing it below controls what the face shows.
    face->setTimeSource([&now] { return now; });
    EXPECT_FALSE(face->ticker().isActive()) << "hidden: no ticks";
    clock.show();
    EXPECT_TRUE(face->isVisible());
    EXPECT_TRUE(face->ticker().isActive());
    EXPECT_EQ(face->ticker().interval(), 1000);
    // The cases cover the 12-hour display: 13:00 becomes 1 PM, hour 0 becomes 12 AM, and only the
    // minutes and seconds are zero-padded.
    const std::pair<QTime, QString> ticks[] = {
        {QTime(9, 5, 8), u"9:05:08 AM"_s}, {QTime(13, 0, 0), u"1:00:00 PM"_s}, {QTime(0, 0, 59), u"12:00:59 AM"_s}};
    for (const auto& [time, shown] : ticks) {
        now = time;
        face->tick();
        EXPECT_EQ(face->shownText(), shown);
    }
    // The grab is compared as an image, so this checks the painted pixels and not just the stored
    // text.
    const QImage before = face->grab().toImage();
    now = QTime(13, 0, 1);
    face->tick();
    EXPECT_NE(face->grab().toImage(), before) << "the drawing follows the time";
    clock.hide();
    EXPECT_FALSE(face->ticker().isActive());
}

TEST_F(ServiceWindows, theClockShowsAtTheStripsRightEndOnlyWithItsMovie) {
    // The strip's rectangle is fixed at 1280 × 30 at the origin, so placements below can be
    // checked as exact numbers.
    ServicePopups popups(shell, {[this] { return edge; }, [this] { return images; },
                                 [] { return QRect(0, 0, 1280, 30); }, [] {}, {}});
    // With no clock.swf in the images folder, no clock window is created.
    popups.clockClick();
    EXPECT_EQ(popups.clock(), nullptr) << "no clock.swf: nothing";

    movie(u"clock.swf"_s, QSize(115, 106));
    popups.clockClick();
    ASSERT_NE(popups.clock(), nullptr);
    ClockWindow& clock = *popups.clock();
    EXPECT_TRUE(clock.isVisible());
    // 115 × 106 from the movie header plus 15 in each direction.
    EXPECT_EQ(clock.size(), QSize(130, 121));
    // Its right edge is flush with the strip's right end (1280 − 130 = 1150) and its top is just
    // below the strip at y 30.
    EXPECT_EQ(clock.pos(), QPoint(1150, 30));
    EXPECT_EQ(clock.windowTitle(), u"QuarraNews clock"_s);
    EXPECT_TRUE(clock.clockMovie->hasMovie());
    EXPECT_TRUE(clock.clockMovie->playing());
    // The corner lies outside the mask, so the window is not a plain rectangle.
    EXPECT_FALSE(clock.mask().contains(QPoint(0, 0)));

    // Dragged elsewhere, a second click leaves it there.
    clock.move(600, 300);
    // A window that is already open keeps the position it was dragged to.
    popups.clockClick();
    EXPECT_EQ(clock.pos(), QPoint(600, 300));
    popups.hideClock();
    EXPECT_FALSE(clock.isVisible());
}

TEST_F(ServiceWindows, theEnergyWindowShowsLoadingUntilTheMeterArrives) {
    ServicePopups popups(shell, {[this] { return edge; }, [this] { return images; },
                                 [] { return QRect(0, 0, 1280, 30); }, [] {}, {}});
    // The meter path points to a file that does not exist yet, which keeps the window in its
    // loading state.
    const EnergyWindow::Files files{picture(u"top.gif"_s, QSize(248, 28)), images + u"meter.jpg"_s,
                                  picture(u"bottom.gif"_s, QSize(200, 28))};
    popups.showEnergy(files, u"http://energy.example.com"_s, QPoint(500, 10));
    ASSERT_NE(popups.energy(), nullptr);
    EnergyWindow& energy = *popups.energy();
    // The expected x is 500 − 134 = 366: a full 268-pixel width centred on the given point, with
    // the top just below the strip.
    EXPECT_EQ(energy.pos(), QPoint(500 - 268 / 2, 30)) << "placed by its first size";
    EXPECT_TRUE(energy.loadingLabel->isVisibleTo(&energy));
    EXPECT_EQ(energy.loadingLabel->text(), u"Loading..."_s);
    EXPECT_EQ(energy.width(), energy.loadingLabel->width() + 20);

    picture(u"meter.jpg"_s, QSize(248, 124));
    // While the window is showing, a second call only moves it and does not reload the pictures,
    // so the newly written meter is not picked up yet.
    popups.showEnergy(files, u"http://energy.example.com"_s, QPoint(700, 10));
    EXPECT_TRUE(energy.loadingLabel->isVisibleTo(&energy)) << "showing already: only moved";
    energy.hide();
    // Once hidden, the next call reloads the files and finds the meter, so the window takes the
    // full layout size.
    popups.showEnergy(files, u"http://energy.example.com"_s, QPoint(700, 10));
    EXPECT_FALSE(energy.loadingLabel->isVisibleTo(&energy));
    EXPECT_EQ(energy.size(), QSize(268, 28 + 124 + 28 + 30));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A click on the meter opens the service's website.
    QCoreApplication::sendEvent(energy.meterPicture, &release);
    EXPECT_EQ(shell.opened, QStringList{u"http://energy.example.com"_s});
}

TEST_F(ServiceWindows, windowPicturesThatDeclareMoreThanAScreenAreNotShown) {
    // The file only declares 5600 × 5600 in its header, and the window must refuse it by that
    // declared size alone.
    const QString bomb = test::writeFile(images + u"bomb.jpg"_s, test::jpegDeclaring(QSize(5600, 5600)));
    ExpandedAdWindow exp(shell, expContext());
    AdItem ad;
    ad.subexp = u"http://s/pics/bomb.jpg"_s;
    exp.fillFrom(ad);
    // The bubble falls back to its placeholder, just as it does for a missing file.
    EXPECT_TRUE(exp.pictureLabel->isVisibleTo(&exp));
    EXPECT_EQ(exp.pictureLabel->pixmap().size(), exp.noImageLabel->pixmap().size()) << "the placeholder";

    ServicePopups popups(shell, {[this] { return edge; }, [this] { return images; },
                                 [] { return QRect(0, 0, 1280, 30); }, [] {}, {}});
    const EnergyWindow::Files files{picture(u"top.gif"_s, QSize(248, 28)), bomb,
                                  picture(u"bottom.gif"_s, QSize(200, 28))};
    popups.showEnergy(files, u"http://energy.example.com"_s, QPoint(500, 10));
    ASSERT_NE(popups.energy(), nullptr);
    // The oversized meter is treated as not arrived, so the loading label stays and the window
    // keeps its small size.
    EXPECT_TRUE(popups.energy()->loadingLabel->isVisibleTo(popups.energy())) << "no meter to show";
    EXPECT_LT(popups.energy()->height(), 200);
}

TEST_F(ServiceWindows, theEnergySectionOffersTheServiceAndFetchesOnlyOnline) {
    // Starts hidden, so the test can see the service show it once the service is offered.
    QWidget panel;
    panel.resize(100, 24);
    panel.hide();
    int relayouts = 0;
    EnergyDownloadContext context;
    // Offline, so applying a section sets up the service and local paths without contacting the
    // unreachable loopback port.
    context.online = false;
    context.imagesDir = images;
    EnergyService service(panel, [&] { return context; }, [&] { ++relayouts; });
    // Before any section is applied, the timer interval is five minutes.
    EXPECT_EQ(service.energyTimer.interval(), 300000);

    // A meter kept from an earlier run is dropped before it is fetched again.
    const QString oldMeter = picture(u"meter.jpg"_s, QSize(10, 10));
    MoreServicesSection section;
    section.ministryOfEnergy = u"yes"_s;
    // The scheme and folder are upper case; only the last segment, Meter.jpg, decides the local
    // name.
    section.pathToMeter = u"HTTP://127.0.0.1:1/Live/Meter.jpg"_s;
    section.linkToWebsite = u"http://energy.example.com"_s;
    section.energyTopImage = u"http://127.0.0.1:1/live/top.gif"_s;
    section.energyBottomImage = u"http://127.0.0.1:1/live/bottom.gif"_s;
    section.refreshIntervalInMin = u"0"_s;
    QFile::copy(oldMeter, images + u"Meter.jpg"_s);
    service.applyEnergySection(section);
    EXPECT_TRUE(service.offered());
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.width(), service.energyButton->width());
    // The button starts one pixel left of the panel and the panel is resized to the button's
    // width, so the button fills it.
    EXPECT_EQ(service.energyButton->x(), -1);
    EXPECT_TRUE(service.energyTimer.isActive());
    // A refresh of "0" minutes is raised to one minute instead of being taken as zero.
    EXPECT_EQ(service.energyTimer.interval(), 60000) << "a zero interval would fetch without end";
    // The old meter is deleted even though offline mode fetches nothing in its place.
    EXPECT_FALSE(QFile::exists(images + u"Meter.jpg"_s));
    EXPECT_EQ(service.files().meter, images + u"Meter.jpg"_s) << "the address is used as written";
    // One relayout request for the single change from not offered to offered.
    EXPECT_EQ(relayouts, 1);

    section.ministryOfEnergy.clear();
    // Only "no" withdraws the service; an empty value leaves the earlier state as it was.
    service.applyEnergySection(section);
    EXPECT_TRUE(service.offered()) << "an empty switch changes nothing";

    section.ministryOfEnergy = u"no"_s;
    service.applyEnergySection(section);
    EXPECT_FALSE(service.offered());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(service.energyTimer.isActive());
}

TEST_F(ServiceWindows, anEnergyPictureNamedLikeAFileOfTheTickersOwnNeverTakesItsPlace) {
    QWidget panel;
    EnergyDownloadContext context;
    context.online = false;
    context.imagesDir = images;
    EnergyService service(panel, [&] { return context; }, [] {});
    movie(u"clock.swf"_s, QSize(20, 20));
    const QString about = picture(u"about.jpg"_s, QSize(10, 10));
    MoreServicesSection section;
    section.ministryOfEnergy = u"yes"_s;
    section.refreshIntervalInMin = u"5"_s;
    // Each address ends in a name the ticker already uses in this folder (clock.swf, about.jpg) or
    // in "..", and none of them may become a local file name.
    section.pathToMeter = u"http://127.0.0.1:1/live/clock.swf"_s;
    section.energyTopImage = u"http://127.0.0.1:1/live/about.jpg"_s;
    section.energyBottomImage = u"http://127.0.0.1:1/live/.."_s;
    service.applyEnergySection(section);
    // The existing clock.swf survives even though the meter is normally deleted before each fetch.
    EXPECT_TRUE(QFile::exists(images + u"clock.swf"_s)) << "the meter is dropped before each fetch";
    EXPECT_TRUE(QFile::exists(about));
    const EnergyWindow::Files files = service.files();
    // Every refused name leaves its path empty instead of pointing at the ticker's own file.
    EXPECT_TRUE(files.meter.isEmpty());
    EXPECT_TRUE(files.top.isEmpty());
    EXPECT_TRUE(files.bottom.isEmpty());
}
