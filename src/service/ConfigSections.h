#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace zavnews {

// The sections of the server configuration, one struct each, with the values as the reader
// leaves them: plain values trimmed, keys also lower-cased, URLs also made absolute against the
// live directory ("no" and empty stay as they are). Element names are in the comments.

struct UpdatesSection {
    QString version;     // version (key)
    QString updateType;  // update-type (key)
    QString newVerUrl;   // new-ver-url (URL)
    QString newVerExe;   // new-ver-exe (URL)
    QString releaseDate; // release-date
    // new-ver-sha256 (key): the installer's SHA-256 in hexadecimal, optional; when given, an
    // installer that does not match it is never opened.
    QString newVerSha256;
};

struct ServiceSection {
    QString runNewsService; // run-news-service (key): "no" suspends the service
    QString message;
};

struct BackgroundsSection {
    QString bgcolorVer; // bgcolor-ver (key)
    QString bgcolor;    // URL
};

struct SoundsSection {
    QString soundVer;     // sound-ver (key)
    QString startupSound; // startup-sound (URL)
    QString closeSound;   // close-sound (URL)
    QString alertSound;   // alert-sound (URL)
};

struct LogosSection {
    QString logoVer;  // logo-ver (key)
    QString logoname; // URL
    QString logoLink; // logo-link (key)
};

struct WelcomeImageSection {
    QString imageVer;       // image-ver (key)
    QString imagename;      // URL
    QString displaySeconds; // display-seconds
};

struct FlashNewsSection {
    QString flashVersion;     // flash-version (key)
    QString displayFlashNews; // display-flash-news (key)
    QString fTitle;
    QString fMessage;
    QString fLink;
    QString fDisplaySeconds;  // always a decimal number: "5" when empty or malformed
    QString fIntervalMinutes; // always a decimal number: "5" when empty or malformed
    QString fSound;           // URL
};

struct DeleteCacheImagesSection {
    QString deleteCacheVersion; // key
};

struct ServerSection {
    QString serverVer; // server-ver (key)
    QString pathToLiveDir;
    QString pathToRedirect;
    QString pathToTouch;
    QString serverCountries;
    std::array<QString, 5> servers; // primary, secondary, third, fourth, fifth
};

struct ConfigLabelFilesSection {
    // One address per title file, "lang1" first; a missing "langN" child gives an empty address.
    QStringList addresses;
};

struct FrameImageSection {
    QString frameImgVer; // frame-img-ver (key)
    QString beginImg;    // URL
    QString endImg;      // URL
};

struct DefaultNewsSection {
    QString forceCategory;  // force-category
    QString forceCatNumber; // force-cat-number
    QString defaultCatVer;  // default-cat-ver (key)
    QString categories;     // "$"-separated category titles
};

struct AboutImageSection {
    QString aboutImageVer;  // about-image-ver (key)
    QString aboutImagePath; // about-image-path (URL)
};

struct MoreServicesSection {
    QString ministryOfEnergy;     // ministry-of-energy (key)
    QString pathToMeter;          // path-to-meter (plain, not resolved)
    QString linkToWebsite;        // link-to-website
    QString energyTopImage;       // URL
    QString energyBottomImage;    // URL
    QString refreshIntervalInMin; // always a decimal number: "5" when empty or malformed
};

// The six settings named after the sixteen slots. Defaults are already applied.
struct NamedSettings {
    QString refresh;        // minutes between configuration refreshes, "15" by default
    QString tellAFriend;    // empty when not given
    QString userAgent;      // empty: the built-in user agent is used
    QString archiveMinDate; // dd-mm-yyyy, "01-06-2009" by default
    QString borderColor;    // empty: the border colour is left alone
    QString closeSec;       // seconds of the closing sequence, "5" by default
};

} // namespace zavnews
