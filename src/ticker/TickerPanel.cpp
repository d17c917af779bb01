#include "TickerPanel.h"

#include "TImageFLASH.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zavnews {

namespace {

// Shown where the strip background is empty; the panel paints every pixel it owns.
const QColor kEmptyBackground(0x1d, 0x2a, 0x3d);

} // namespace

TickerPanel::TickerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picTickerPanel"));
    // Opaque: Qt may then move the panel by copying what is already on screen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    resize(0, kHeight);
    m_background.setHeight(kHeight);
}

TickerPanel::~TickerPanel() = default;

int TickerPanel::left() const {
    const QWidget* parent = parentWidget();
    if (!parent || parent->isWindow())
        return x();
    return x() + parent->x();
}

void TickerPanel::setLeft(int windowX) {
    const QWidget* parent = parentWidget();
    if (!parent || parent->isWindow())
        move(windowX, 1);
    else
        move(windowX - parent->x(), 0);
}

void TickerPanel::setPanelWidth(int width) {
    resize(std::max(0, width), kHeight);
    m_background.setWidth(std::max(0, width));
    update();
}

void TickerPanel::setLabelStyle(const QFont& font, const QColor& colour) {
    m_font = font;
    m_colour = colour;
    for (TickerItem& item : m_items) {
        if (item.kind == TickerItem::Kind::NewsLabel)
            item.geometry.setWidth(labelWidth(item.text));
    }
    forgetRendered();
    update();
}

int TickerPanel::labelWidth(const QString& text) const { return QFontMetrics(m_font).horizontalAdvance(text); }

void TickerPanel::clearItems() {
    for (TickerItem& item : m_items)
        delete item.movie.data();
    m_items.clear();
    forgetRendered();
    update();
}

int TickerPanel::addLabel(int tag, const QString& text, int x) {
    TickerItem item;
    item.kind = TickerItem::Kind::NewsLabel;
    item.tag = tag;
    item.text = text;
    item.geometry = QRect(x, 0, labelWidth(text), kHeight);
    m_items.push_back(std::move(item));
    m_rendered.emplace_back();
    return int(m_items.size()) - 1;
}

int TickerPanel::addPicture(TickerItem::Kind kind, int tag, const QImage& picture, const QPoint& position) {
    TickerItem item;
    item.kind = kind;
    item.tag = tag;
    item.picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    item.geometry = QRect(position, picture.size());
    m_items.push_back(std::move(item));
    m_rendered.emplace_back();
    return int(m_items.size()) - 1;
}

int TickerPanel::addMovie(int tag, TImageFLASH* movie) {
    TickerItem item;
    item.kind = TickerItem::Kind::FlashAd;
    item.tag = tag;
    item.movie = movie;
    item.geometry = movie->geometry();
    m_items.push_back(std::move(item));
    m_rendered.emplace_back();
    return int(m_items.size()) - 1;
}

void TickerPanel::setItemLeft(int index, int x) {
    TickerItem& item = m_items.at(std::size_t(index));
    item.geometry.moveLeft(x);
    if (item.movie)
        item.movie->move(x, item.geometry.top());
    update();
}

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

const QImage& TickerPanel::renderedLabel(int index) {
    QImage& image = m_rendered[std::size_t(index)];
    if (!image.isNull())
        return image;
    const TickerItem& item = m_items[std::size_t(index)];
    const QFontMetrics metrics(m_font);
    const int height = std::min(kHeight, metrics.height());
    if (item.geometry.width() <= 0 || height <= 0)
        return image;
    image = QImage(item.geometry.width(), height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.drawText(QRect(0, 0, image.width(), height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     item.text);
    m_renderedBytes += image.sizeInBytes();
    return image;
}

void TickerPanel::dropFarLabels(const QRect& keep) {
    for (std::size_t i = 0; i < m_rendered.size() && m_renderedBytes > kLabelCacheBytes; ++i) {
        if (!m_rendered[i].isNull() && !m_items[i].geometry.intersects(keep)) {
            m_renderedBytes -= m_rendered[i].sizeInBytes();
            m_rendered[i] = QImage();
        }
    }
}

void TickerPanel::forgetRendered() {
    m_rendered.assign(m_items.size(), QImage());
    m_renderedBytes = 0;
}

void TickerPanel::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QPainter painter(this);
    if (!m_background.paint(painter, area))
        painter.fillRect(area, kEmptyBackground);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const TickerItem& item = m_items[i];
        if (item.kind == TickerItem::Kind::FlashAd || !item.geometry.intersects(area))
            continue;
        if (item.kind == TickerItem::Kind::NewsLabel) {
            const QImage& text = renderedLabel(int(i));
            if (text.isNull())
                continue;
            const QRect target(QPoint(item.geometry.left(), (kHeight - text.height()) / 2), text.size());
            const QRect part = target.intersected(area);
            painter.drawImage(part, text, part.translated(-target.topLeft()));
        } else {
            const QRect part = item.geometry.intersected(area);
            painter.drawImage(part, item.picture, part.translated(-item.geometry.topLeft()));
        }
    }
    if (m_renderedBytes > kLabelCacheBytes) {
        // Keep what is in view and a window's width either side of it.
        const QRect seen = visibleRegion().boundingRect();
        dropFarLabels(seen.adjusted(-seen.width() - 1, 0, seen.width() + 1, 0));
    }
}

} // namespace zavnews
