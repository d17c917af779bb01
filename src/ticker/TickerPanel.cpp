/*
 * Draws the ticker row as one picture shifted horizontally inside its view: items live in m_items
 * in row coordinates, and the shift maps them onto the view. Without a RowStage the shift is
 * m_shift, and Qt paints through paintEvent and scroll. With a stage attached to a native window,
 * the stage owns the shift and the presenting, so every change goes through invalidate and moveTo
 * instead of a Qt paint. Headline text is drawn once into images in m_rendered, which stays as
 * long as m_items and is trimmed past a byte limit. Pictures grown for a taller row are shared in
 * m_grownPictures. Movie ads are hidden widgets drawn into the row, and the mouse events over them
 * are passed on in the movie's own coordinates.
 */
#include "TickerPanel.h"

#include "StripAccessible.h"

#include "MovieItem.h"
#include "RowOrder.h"
#include "StripHeight.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zavnews {

namespace {

// Shown where the strip background is empty; the panel paints every pixel it owns.
const QColor kEmptyBackground(0x1d, 0x2a, 0x3d);

} // namespace

// The filter on the view keeps the panel as large as the view and restages it when the view moves.
TickerPanel::TickerPanel(QWidget* view) : QWidget(view) {
    setObjectName(QStringLiteral("rowPanel"));
    // Opaque: Qt may then scroll by copying what is already on screen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt does not clear the panel before painting, so paintView covers the whole area it is given,
    // with the row or with what is behind it.
    setAttribute(Qt::WA_NoSystemBackground);
    // Needed so that hovering over a movie changes the cursor without a button held.
    setMouseTracking(true);
    m_background.setHeight(kHeight);
    m_lineHeight = tallestLine(m_font);
    // A change of the strip background counts as a change of the row.
    m_background.setOnChange([this] { rowChanged(); });
    if (view) {
        setGeometry(view->rect());
        view->installEventFilter(this);
    }
}

TickerPanel::~TickerPanel() {
    if (m_stage)
        m_stage->detach();
}

// Any earlier stage is detached first. A null stage, or a scaled screen, leaves Qt painting and
// returns false.
bool TickerPanel::useStage(RowStage* stage) {
    if (m_stage)
        m_stage->detach();
    m_stage = nullptr;
    // The stage copies device pixels; on a scaled screen Qt keeps the row.
    if (!stage || devicePixelRatioF() != 1.0)
        return false;
    // A window of its own for the stage to draw in; the rest of the strip stays as it is.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    // The stage starts at the shift Qt painted with, so the row does not jump.
    return attachStage(stage, m_shift);
}

// On failure m_stage is not set: in useStage and in event() it is null by then, so Qt goes on
// painting.
bool TickerPanel::attachStage(RowStage* stage, int rowShift) {
    if (!stage->attach(winId(), size(), *this))
        return false;
    m_stage = stage;
    m_stage->moveTo(rowShift);
    return true;
}

void TickerPanel::setBehindPainter(std::function<void(QPainter&, const QRect&)> paint) {
    m_paintBehind = std::move(paint);
    behindChanged();
}

// The window behind the row changed: Qt repaints and the stage is presented again.
void TickerPanel::behindChanged() {
    update();
    restage();
}

void TickerPanel::restage() {
    if (!m_stage)
        return;
    m_stage->resize(size());
    // Moving to its own shift makes the stage present the row again at the new size.
    m_stage->moveTo(m_stage->shift());
}

QPoint TickerPanel::viewOrigin() const {
    const QWidget* top = window();
    // Zero when the panel is itself the window.
    return top == this ? QPoint() : mapTo(top, QPoint(0, 0));
}

int TickerPanel::viewX() const { return viewOrigin().x(); }

int TickerPanel::shift() const { return m_stage ? m_stage->shift() : m_shift; }

// The row's left edge in window coordinates: a view at x 20 with a shift of -300 gives -280.
int TickerPanel::left() const { return viewX() + shift(); }

void TickerPanel::setLeft(int windowX) {
    const int next = windowX - viewX();
    if (m_stage) {
        m_stage->moveTo(next);
        return;
    }
    // Without a stage a small move scrolls the pixels already on screen. A move of the whole width
    // or more repaints, since no pixel on screen can be kept.
    const int dx = next - m_shift;
    m_shift = next;
    if (dx == 0)
        return;
    if (std::abs(dx) < width())
        scroll(dx, 0, rect()); // the items are drawn, not child widgets: nothing else moves
    else
        update();
}

void TickerPanel::runAhead(int step, int ticks) {
    // The limit callback may lower the tick count, and it is only asked when a stage is attached.
    if (m_stage && m_runAheadLimit)
        ticks = m_runAheadLimit(step, ticks);
    if (m_stage)
        m_stage->runAhead(step, ticks);
}

void TickerPanel::endRun() {
    if (m_stage)
        m_stage->endRun();
}

void TickerPanel::setPanelWidth(int width) {
    // A negative width is clamped to 0.
    m_rowWidth = std::max(0, width);
    m_background.setWidth(m_rowWidth);
    rowChanged();
}

void TickerPanel::setRowHeight(int height) {
    // The row is never lower than kHeight, and an unchanged height does nothing.
    height = std::max(kHeight, height);
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    m_background.setHeight(height);
    // Grown pictures are sized for the old height, so all are dropped before refitting.
    m_grownPictures.clear();
    for (TickerItem& item : m_items) {
        // Labels take the full height, movies are centred again at their own size, and pictures
        // are fitted again.
        if (item.kind == TickerItem::Kind::NewsLabel)
            item.geometry.setHeight(height);
        else if (item.movie)
            item.geometry.moveTop(centredTop(height, item.geometry.height()));
        else
            fitPicture(item);
        if (item.movie)
            item.movie->move(item.geometry.topLeft());
    }
    // Text images depend on the row height, so all are drawn again.
    forgetRendered();
    rowChanged();
}

void TickerPanel::fitPicture(TickerItem& item) {
    // shown stays empty when no scaling is needed, and the painter then falls back to picture.
    const QSize size = rowPictureSize(item.picture.size(), m_rowHeight);
    if (size == item.picture.size()) {
        item.shown = QImage();
    } else {
        // Keyed by the source's cache key and the target size, so items with the same image and
        // size share one scaled copy.
        QImage& grown = m_grownPictures[{item.picture.cacheKey(), size.width(), size.height()}];
        if (grown.isNull())
            grown = item.picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        item.shown = grown;
    }
    item.geometry.setSize(size);
    // Only pictures placed as centred move. Others keep the top they were given.
    if (item.centred)
        item.geometry.moveTop(centredTop(m_rowHeight, size.height()));
}

void TickerPanel::setLabelStyle(const QFont& font, const QColor& colour) {
    m_font = font;
    m_colour = colour;
    // Marks above and below the letters may reach beyond the font's own height: they are kept.
    m_lineHeight = tallestLine(font);
    // Only widths change here. Positions stay where they were until the caller lines the items up
    // again.
    for (TickerItem& item : m_items) {
        if (item.kind == TickerItem::Kind::NewsLabel)
            item.geometry.setWidth(labelWidth(item.text));
    }
    forgetRendered();
    rowChanged();
}

int TickerPanel::labelWidth(const QString& text) const { return QFontMetrics(m_font).horizontalAdvance(text); }

void TickerPanel::clearItems() {
    // The panel deletes the movie widgets it was given.
    for (TickerItem& item : m_items)
        delete item.movie.data();
    m_items.clear();
    m_grownPictures.clear();
    // The generation goes up with each clear.
    ++m_generation;
    // The highlight index would point at an item that is gone.
    m_highlighted = -1;
    forgetRendered();
    rowChanged();
}

int TickerPanel::addLabel(int tag, const QString& text, int x) {
    TickerItem item;
    item.kind = TickerItem::Kind::NewsLabel;
    item.tag = tag;
    item.text = text;
    item.geometry = QRect(x, 0, labelWidth(text), m_rowHeight);
    m_items.push_back(std::move(item));
    // Each add puts an empty slot in m_rendered, keeping it as long as m_items so that an index
    // means the same item in both.
    m_rendered.emplace_back();
    rowChanged();
    return int(m_items.size()) - 1;
}

int TickerPanel::addPicture(TickerItem::Kind kind, int tag, const QImage& picture, const QPoint& position) {
    TickerItem item;
    item.kind = kind;
    item.tag = tag;
    item.picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // kCentred as y asks for centring. The top is set to 0 here and fitPicture centres the
    // picture.
    item.centred = position.y() == kCentred;
    item.geometry = QRect(QPoint(position.x(), item.centred ? 0 : position.y()), picture.size());
    fitPicture(item);
    m_items.push_back(std::move(item));
    m_rendered.emplace_back();
    rowChanged();
    return int(m_items.size()) - 1;
}

int TickerPanel::addMovie(int tag, MovieItem* movie) {
    // The row is one picture on screen; the panel draws the movie into it where the row has it
    // and passes it its clicks. Shown as a widget of its own, it would leave a still copy at its
    // layout position, which never scrolls, and catch the clicks there.
    movie->setAttribute(Qt::WA_DontShowOnScreen);
    movie->hide();
    // The movie is drawn into the row, so a change of its look is a change of the row.
    connect(movie, &MoviePlayer::lookChanged, this, &TickerPanel::rowChanged);
    TickerItem item;
    item.kind = TickerItem::Kind::FlashAd;
    item.tag = tag;
    item.movie = movie;
    item.geometry = movie->geometry();
    item.geometry.moveTop(centredTop(m_rowHeight, item.geometry.height()));
    // The hidden widget is kept at the item's place, so that rendering and mouse positions agree.
    movie->move(item.geometry.topLeft());
    m_items.push_back(std::move(item));
    m_rendered.emplace_back();
    rowChanged();
    return int(m_items.size()) - 1;
}

void TickerPanel::setItemLeft(int index, int x) {
    // at() throws on an index out of range.
    TickerItem& item = m_items.at(std::size_t(index));
    item.geometry.moveLeft(x);
    if (item.movie)
        item.movie->move(x, item.geometry.top());
    rowChanged();
}

// p is in row coordinates, not view coordinates. The first item containing it wins, and -1 means
// none.
int TickerPanel::itemAt(const QPoint& p) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].geometry.contains(p))
            return int(i);
    }
    return -1;
}

int TickerPanel::renderedLabelCount() const {
    return int(std::count_if(m_rendered.cbegin(), m_rendered.cend(), [](const QImage& i) { return !i.isNull(); }));
}

void TickerPanel::setHighlighted(int index) {
    if (index == m_highlighted)
        return;
    // Both the old and the new highlighted index lose their text images, so they are drawn again
    // with or without the black ground. Indexes that are -1 or out of range are skipped.
    for (const int i : {std::exchange(m_highlighted, index), index}) {
        if (i < 0 || std::size_t(i) >= m_rendered.size())
            continue;
        m_renderedBytes -= m_rendered[std::size_t(i)].sizeInBytes();
        m_rendered[std::size_t(i)] = QImage();
    }
    StripAccessible::highlightChanged(this);
    if (!m_stage) {
        update();
        return;
    }
    // Only the stage draws: a Qt paint would land in its window at a shift the clock has left.
    // A stopped row is not presented again by itself.
    m_stage->invalidate();
    m_stage->moveTo(m_stage->shift());
}

void TickerPanel::rowChanged() {
    if (!m_stage) {
        update();
        return;
    }
    // As for a highlight: no Qt paint, which would land at a shift the stage's clock has left, and
    // the row shown again, since a paused row is not presented by itself. A layout changes the row
    // once per item; it is shown once, after the last.
    m_stage->invalidate();
    // The row is invalidated every time but presented once per turn of the event loop: a layout
    // that adds 50 items queues a single moveTo.
    if (m_presentPending)
        return;
    m_presentPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_presentPending = false;
            if (m_stage)
                m_stage->moveTo(m_stage->shift());
        },
        Qt::QueuedConnection);
}

QRect TickerPanel::textLine(int width) const {
    // The font's line, at most the row's height, is centred in the row: a 40-pixel row and a
    // 28-pixel font give a top of 6.
    const int height = std::min(m_rowHeight, QFontMetrics(m_font).height());
    return QRect(0, (m_rowHeight - height) / 2, width, height);
}

// Cached per item. A zero width or height returns the empty image, which is not counted in the
// byte total.
const QImage& TickerPanel::renderedLabel(int index) {
    QImage& image = m_rendered[std::size_t(index)];
    if (!image.isNull())
        return image;
    const TickerItem& item = m_items[std::size_t(index)];
    // The image uses the taller line height, which keeps marks above and below. With a row of 40,
    // a line of 34 and a font height of 28, the image is 34 high, and the text is moved up by 3
    // inside it so that it lands at row y 6.
    const int height = std::min(m_rowHeight, m_lineHeight);
    if (item.geometry.width() <= 0 || height <= 0)
        return image;
    const bool highlighted = index == m_highlighted;
    image = QImage(item.geometry.width(), height, QImage::Format_ARGB32_Premultiplied);
    image.fill(highlighted ? QColor(Qt::black) : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setFont(m_font);
    painter.setPen(highlighted ? QColor(Qt::white) : m_colour);
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    // The letters stand where the font's own line in the middle of the row puts them; the picture
    // reaches further for the marks above and below them.
    const QRect line = textLine(item.geometry.width()).translated(0, -(m_rowHeight - height) / 2);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    m_renderedBytes += image.sizeInBytes();
    return image;
}

// Used for labels too wide to keep as an image. The text is drawn straight into the painter,
// clipped to the area, and nothing is cached.
void TickerPanel::paintLabelPart(QPainter& painter, int index, const QRect& area) const {
    const TickerItem& item = m_items[std::size_t(index)];
    const int height = std::min(m_rowHeight, m_lineHeight);
    const QRect target(item.geometry.left(), (m_rowHeight - height) / 2, item.geometry.width(), height);
    const QRect part = target.intersected(area);
    if (part.isEmpty())
        return;
    const bool highlighted = index == m_highlighted;
    painter.save();
    painter.setClipRect(part, Qt::IntersectClip);
    if (highlighted)
        painter.fillRect(part, Qt::black);
    painter.setFont(m_font);
    painter.setPen(highlighted ? QColor(Qt::white) : m_colour);
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.drawText(textLine(item.geometry.width()).translated(item.geometry.left(), 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    painter.restore();
}

void TickerPanel::dropFarLabels(const QRect& keep) {
    // Stops as soon as the total is under the limit, and never drops a label that meets keep.
    for (std::size_t i = 0; i < m_rendered.size() && m_renderedBytes > kLabelCacheBytes; ++i) {
        if (!m_rendered[i].isNull() && !m_items[i].geometry.intersects(keep)) {
            m_renderedBytes -= m_rendered[i].sizeInBytes();
            m_rendered[i] = QImage();
        }
    }
}

void TickerPanel::forgetRendered() {
    // Every slot is emptied, and the vector again matches the item count.
    m_rendered.assign(m_items.size(), QImage());
    m_renderedBytes = 0;
}

void TickerPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintView(painter, event->rect(), shift());
}

void TickerPanel::paintView(QPainter& painter, const QRect& area, int rowShift) {
    // The row's rectangle in view coordinates: a shift of 100, a row width of 500 and an area from
    // 0 to 799 give the window behind at 0 to 99 and 600 to 799, and the row at 100 to 599.
    const QRect rowOnView = QRect(rowShift, 0, m_rowWidth, height()).intersected(area);
    // Around the row, the window shows through.
    if (rowOnView.isEmpty()) {
        paintBehind(painter, area);
    } else {
        if (area.left() < rowOnView.left())
            paintBehind(painter, QRect(area.left(), area.top(), rowOnView.left() - area.left(), area.height()));
        if (rowOnView.right() < area.right())
            paintBehind(painter,
                        QRect(rowOnView.right() + 1, area.top(), area.right() - rowOnView.right(), area.height()));
        painter.save();
        painter.translate(rowShift, 0);
        // The row is painted in row coordinates.
        paintRow(painter, rowOnView.translated(-rowShift, 0));
        painter.restore();
    }
    if (m_renderedBytes > kLabelCacheBytes) {
        // Keep what is in view and a view's width either side of it.
        const QRect seen = rect().translated(-rowShift, 0);
        dropFarLabels(seen.adjusted(-seen.width() - 1, 0, seen.width() + 1, 0));
    }
}

void TickerPanel::paintRow(QPainter& painter, const QRect& area) {
    // When the background paints nothing, the fixed colour fills the area.
    if (!m_background.paint(painter, area))
        painter.fillRect(area, kEmptyBackground);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const TickerItem& item = m_items[i];
        if (!item.geometry.intersects(area))
            continue;
        if (item.kind == TickerItem::Kind::FlashAd) {
            if (item.movie)
                item.movie->render(&painter, item.geometry.topLeft(), QRegion(), QWidget::RenderFlags());
        } else if (item.kind == TickerItem::Kind::NewsLabel) {
            // Past this width no picture of the text is made.
            if (item.geometry.width() > kWidestLabelPicture) {
                paintLabelPart(painter, int(i), area);
                continue;
            }
            const QImage& text = renderedLabel(int(i));
            if (text.isNull())
                continue;
            // Centred by the image's own height, which may be lower than the row's.
            const QRect target(QPoint(item.geometry.left(), (m_rowHeight - text.height()) / 2), text.size());
            const QRect part = target.intersected(area);
            painter.drawImage(part, text, part.translated(-target.topLeft()));
        } else {
            const QRect part = item.geometry.intersected(area);
            // The scaled copy is used when there is one.
            painter.drawImage(part, item.shown.isNull() ? item.picture : item.shown,
                              part.translated(-item.geometry.topLeft()));
        }
    }
}

void TickerPanel::paintBehind(QPainter& painter, const QRect& area) {
    const QWidget* top = window();
    // The window's palette comes first, so the area is covered even without a painter for what is
    // behind.
    painter.fillRect(area, top->palette().window());
    if (!m_paintBehind)
        return;
    const QPoint offset = viewOrigin();
    painter.save();
    painter.setClipRect(area);
    // The callback draws in window coordinates, so the area is moved by the view's origin.
    painter.translate(-offset);
    m_paintBehind(painter, area.translated(offset));
    painter.restore();
}

// rowArea is in row coordinates, and the image is opaque.
QImage TickerPanel::renderRow(const QRect& rowArea) {
    QImage image(rowArea.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(-rowArea.topLeft());
    paintRow(painter, rowArea);
    // The stage keeps the pixels; text pictures far from this part are not needed again soon.
    if (m_renderedBytes > kLabelCacheBytes)
        dropFarLabels(rowArea.adjusted(-width() - 1, 0, width() + 1, 0));
    return image;
}

QImage TickerPanel::renderBehind(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintBehind(painter, QRect(QPoint(), size));
    return image;
}

void TickerPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    restage();
}

bool TickerPanel::eventFilter(QObject* watched, QEvent* event) {
    // The panel follows the view's size.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A view that moves shows another part of the window behind the row.
    if (watched == parentWidget() && event->type() == QEvent::Move)
        restage();
    return QWidget::eventFilter(watched, event);
}

bool TickerPanel::event(QEvent* event) {
    // Qt may make the native window again (a change of window flags does); the stage follows.
    if (event->type() == QEvent::WinIdChange && m_stage) {
        // The stage is taken off the panel before attaching again, and the shift is copied so that
        // a failed attach leaves Qt at the same place.
        RowStage* stage = std::exchange(m_stage, nullptr);
        // Should the new window not suit the stage, Qt goes on from where the row is.
        m_shift = stage->shift();
        attachStage(stage, m_shift);
    }
    return QWidget::event(event);
}

MovieItem* TickerPanel::movieAt(const QPoint& viewPosition, QPoint* moviePosition) const {
    // View to row coordinates: at a shift of -200, a view x of 50 is row x 250.
    const QPoint rowPosition = viewPosition - QPoint(shift(), 0);
    const int index = itemAt(rowPosition);
    if (index < 0 || m_items[std::size_t(index)].kind != TickerItem::Kind::FlashAd)
        return nullptr;
    const TickerItem& item = m_items[std::size_t(index)];
    if (moviePosition)
        *moviePosition = rowPosition - item.geometry.topLeft();
    return item.movie.data();
}

void TickerPanel::forwardMouse(QMouseEvent* event) {
    QPoint local;
    MovieItem* movie = movieAt(event->position().toPoint(), &local);
    if (!movie)
        return;
    // A copy carrying the position inside the movie. Scene, global position, button and modifiers
    // are kept from the original event.
    QMouseEvent copy(event->type(), QPointF(local), event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(movie, &copy);
}

void TickerPanel::hoverMovie(MovieItem* movie) {
    // Moving within the same movie sends nothing.
    if (movie == m_hovered)
        return;
    if (m_hovered) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_hovered, &leave);
    }
    m_hovered = movie;
    if (movie) {
        // The enter event is built from the cursor's place on screen, mapped into the movie.
        const QPointF at = movie->mapFromGlobal(QCursor::pos());
        QEnterEvent enter(at, at, QCursor::pos());
        QCoreApplication::sendEvent(movie, &enter);
        // The panel takes the movie's cursor, since the hidden widget cannot show it.
        setCursor(movie->cursor());
    } else {
        unsetCursor();
    }
}

void TickerPanel::mousePressEvent(QMouseEvent* event) {
    forwardMouse(event);
    QWidget::mousePressEvent(event);
}

void TickerPanel::mouseReleaseEvent(QMouseEvent* event) {
    forwardMouse(event);
    QWidget::mouseReleaseEvent(event);
}

void TickerPanel::mouseMoveEvent(QMouseEvent* event) {
    // Hover is tracked on every move, and null when over no movie.
    hoverMovie(movieAt(event->position().toPoint(), nullptr));
    QWidget::mouseMoveEvent(event);
}

void TickerPanel::leaveEvent(QEvent* event) {
    // Leaving the panel also leaves any hovered movie.
    hoverMovie(nullptr);
    QWidget::leaveEvent(event);
}

} // namespace zavnews
