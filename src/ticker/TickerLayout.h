#pragma once

#include "RowOrder.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

class QFont;
class QWidget;

namespace zavnews {

class PictureCache;
class SettingsStore;
class SoundPlayer;
class ScrollTimer;
class StripPainter;
class TickerPanel;
struct DataDirectories;
struct TickerState;

// What the layout needs of the window around it.
struct LayoutHooks {
    std::function<void()> hideDownloadProgress;
    std::function<void()> hideStatusLabel;
    std::function<void(const QString& caption)> setMenuCaption; // caption, empty hint, menu re-arranged
    std::function<void(bool green, bool red, bool serverFailure)> showLamps;
    std::function<void()> liveLayoutDone; // refresh clock, cache record, hints, status
    std::function<void(int adIndex)> prefetchExpandedView;
    // The shared words, set through the window so that each change is logged and hinted.
    std::function<void(const QString&)> setDisplayMode;
    std::function<void(const QString&)> setDisplayState;
    std::function<void(const QString&)> setStatus;
    // The headline font is set on the row: the strip takes the height it needs.
    std::function<void(const QFont&)> rowFontChanged;
};

// Builds the row of the strip from the current feeds: headlines, ads with their logos, frames.
class TickerLayout {
public:
    static constexpr int kItemGap = 30;
    // The room after each item. Under reduced motion it is as wide as the strip, so that the row,
    // stepping from one item to the next, shows one at a time.
    static int itemGap(bool reducedMotion, int stripWidth) {
        return reducedMotion ? std::max(kItemGap, stripWidth) : kItemGap;
    }

    enum class Form { Live, Cache, Demo };

    // Pictures come through the shared cache: each file is decoded once, however many ads name it.
    TickerLayout(TickerState& state, SettingsStore& settings, SoundPlayer& sound, const DataDirectories& dirs,
                 TickerPanel& panel, StripPainter& painter, PictureCache& pictures, QWidget& window,
                 ScrollTimer& rowTimer, LayoutHooks hooks);

    void buildLiveRow();
    void buildCachedRow();
    void buildDemoRow();
    void reflowRow();
    // The row on screen made again from the same feeds, keeping the reader's place: after the
    // mute words change. Nothing is fetched and nothing else of a new layout happens.
    void rebuildInPlace();
    // Places the ad j (with its logos) at layoutX and advances layoutX.
    void placeAdItem(int j, Form form);

    int layoutX() const { return m_layoutX; }
    int placedLogoCount() const { return m_placedLogoCount; }
    int placedAdCount() const { return m_placedAdCount; }
    int placedFlashCount() const { return m_placedFlashCount; }

private:
    int gap() const;
    void resetRow();
    void applyLabelStyle();
    void buildRow(RowDirection direction, Form form);
    void placeDemoRow();
    void paintRowBackground();
    void placeLabel(int i);
    // Guarded: a picture that does not load is released and, when asked, deleted.
    bool placePicture(int kind, int tag, const QString& path, int top, bool deleteOnFailure, int advance);
    bool placeFrame(const QString& settingName, bool last, bool deleteOnFailure);
    bool placeLogo(const QString& path, bool deleteOnFailure);
    void startScrolling();
    void setDisplay(const QString& mode, const QString& state);
    void setStatus(const QString& statusKey);
    QString machineValue(const QString& name) const;

    TickerState& m_state;
    SettingsStore& m_settings;
    SoundPlayer& m_sound;
    const DataDirectories& m_dirs;
    TickerPanel& m_panel;
    StripPainter& m_painter;
    PictureCache& m_pictures;
    QWidget& m_window;
    ScrollTimer& m_rowTimer;
    LayoutHooks m_hooks;
    RowDirection m_rowDirection = RowDirection::None;
    std::optional<Form> m_shownForm; // the form of the row on the panel, once there is one
    bool m_rebuilding = false;

    int m_layoutX = 0;
    int m_placedLogoCount = 0;
    int m_placedAdCount = 0;
    int m_placedFlashCount = 0;
};

} // namespace zavnews
