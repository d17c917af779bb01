/*
 * Runs the settings dialog. It previews font and scroll changes on the running ticker through
 * SettingsTarget as the user makes them. OK stores everything in the settings hives; Cancel,
 * Escape or the window's close puts the previewed values back. The constructor builds the
 * controls, and captions, lists and stored values load once on the first show, under m_loading so
 * that loading sends no previews. An optional Feeds page, added by addFeedsPage before the first
 * show, swaps places with the general controls and is committed before anything else is stored.
 * finish ends the dialog at most once and tells the target the window has closed.
 */
#include "desktop/SettingsDialog.h"

#include "desktop/FeedsPage.h"
#include "desktop/ReadingSettingsPanel.h"
#include "desktop/SpeedSlider.h"
#include "lang/ExtraLabels.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "ticker/ColorText.h"
#include "ticker/SpeedMapping.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSlider>

#include <utility>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// The colour box: the toolkit's standard colours, then its extended ones.
const QStringList& colourNames() {
    // The names are stored with their two-letter prefix. The box shows them without it and keeps
    // the full name as item data.
    static const QStringList names{u"clBlack"_s,  u"clMaroon"_s,     u"clGreen"_s,   u"clOlive"_s,   u"clNavy"_s,
                                   u"clPurple"_s, u"clTeal"_s,       u"clGray"_s,    u"clSilver"_s,  u"clRed"_s,
                                   u"clLime"_s,   u"clYellow"_s,     u"clBlue"_s,    u"clFuchsia"_s, u"clAqua"_s,
                                   u"clWhite"_s,  u"clMoneyGreen"_s, u"clSkyBlue"_s, u"clCream"_s,   u"clMedGray"_s};
    return names;
}

// A 14×14 square of the colour with a one-pixel black outline: the 13×13 rectangle drawn with a
// 1-pixel pen covers pixels 0 to 13.
QPixmap swatch(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 13, 13);
    return pixmap;
}

QLabel* label(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // captions come from the language file
    l->setGeometry(geometry);
    return l;
}

// Not editable, so only listed choices can be picked and each index and its data stay meaningful.
QComboBox* dropDown(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->setGeometry(geometry);
    return box;
}

QLineEdit* edit(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

} // namespace

const QStringList& SettingsDialog::fontNames() {
    static const QStringList names{u"Arial"_s, u"MS Sans Serif"_s, u"Tahoma"_s, u"Times New Roman"_s};
    return names;
}

// Index i of the size box stands for sizes[i]: the small, normal, large and largest captions store
// 8, 10, 12 and 15.
const QList<int>& SettingsDialog::fontSizes() {
    static const QList<int> sizes{8, 10, 12, 15};
    return sizes;
}

SettingsDialog::SettingsDialog(const Labels& labels, SettingsStore& settings, Prompter& prompter,
                               SettingsTarget& target, QWidget* parent)
    // The desktop's frame, as every dialog has, with a title and no buttons of its own: OK and Cancel
    // are in the dialog, and Escape cancels.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_labels(labels),
      m_settings(settings), m_prompter(prompter), m_target(target) {
    setObjectName(u"settingsDialog"_s);
    // The ticker window owns the process; a question closing must not end it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(u"QuarraNews settings"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // A fixed grey window with white text, whatever the desktop theme.
    palette.setColor(QPalette::Window, QColor(105, 105, 105));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    QFont font(u"Tahoma"_s);
    font.setPointSize(8);
    setFont(font);
    // Fixed at 340×400 here; the reading panel then adds 230 below. The dialog ends up 630 high,
    // and OK and Cancel move from y 370 to 600.
    setFixedSize(340, 400);
    createControls();
    // Motion, notifications and the word lists below the rest, the buttons moved down past them.
    readingPanel = new ReadingSettingsPanel(this);
    readingPanel->setGeometry(10, 365, 320, ReadingSettingsPanel::kHeight);
    setFixedHeight(height() + ReadingSettingsPanel::kHeight);
    for (QPushButton* button : {okButton, cancelButton})
        button->move(button->x(), button->y() + ReadingSettingsPanel::kHeight);
    // Matched by finish, or by the destructor when the dialog is destroyed without finish.
    m_target.settingsWindowOpen(true);
}

SettingsDialog::~SettingsDialog() {
    // finish sets m_closeChoice after telling the target, so the closing is reported only once.
    if (m_closeChoice.isEmpty())
        m_target.settingsWindowOpen(false);
}

void SettingsDialog::createControls() {
    titleLabel = label(this, u"titleLabel"_s, QRect(1, 1, 338, 22));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(u"QLabel { background: black; color: white; font-weight: bold; }"_s);

    fontGroup = new QGroupBox(this);
    fontGroup->setObjectName(u"fontGroup"_s);
    fontGroup->setGeometry(10, 30, 320, 112);
    fontNameLabel = label(fontGroup, u"fontNameLabel"_s, QRect(10, 22, 80, 20));
    fontNameBox = dropDown(fontGroup, u"fontNameBox"_s, QRect(95, 20, 215, 24));
    fontSizeLabel = label(fontGroup, u"fontSizeLabel"_s, QRect(10, 52, 80, 20));
    fontSizeBox = dropDown(fontGroup, u"fontSizeBox"_s, QRect(95, 50, 215, 24));
    fontColorLabel = label(fontGroup, u"fontColorLabel"_s, QRect(10, 82, 80, 20));
    fontColorBox = dropDown(fontGroup, u"fontColorBox"_s, QRect(95, 80, 215, 24));

    speedLabel = label(this, u"speedLabel"_s, QRect(10, 150, 120, 20));
    speedSlider = new QSlider(Qt::Horizontal, this);
    speedSlider->setObjectName(u"speedSlider"_s);
    // With a page step of 1, each key press or click in the groove moves one speed position.
    speedSlider->setRange(kSliderMinimum, kSliderMaximum);
    speedSlider->setTickInterval(1);
    speedSlider->setTickPosition(QSlider::TicksBelow);
    speedSlider->setPageStep(1);
    speedSlider->setGeometry(135, 148, 195, 24);
    // The marks name the ends and the middle in every language; the bar itself is never mirrored.
    speedSlider->setLayoutDirection(Qt::LeftToRight);
    for (const QString& text : {u"L"_s, u"P"_s, u"R"_s}) {
        // Object names speedMarkL, speedMarkP and speedMarkR; their order in m_marks is the order
        // placeMarks uses.
        QLabel* mark = label(this, u"speedMark"_s + text, QRect(0, 0, 12, 14));
        mark->setText(text);
        m_marks << mark;
    }
    // Placed now from the slider's geometry, and again after mirroring.
    placeMarks();

    startUpLabel = label(this, u"startUpLabel"_s, QRect(10, 192, 180, 20));
    startUpBox = dropDown(this, u"startUpBox"_s, QRect(195, 190, 135, 24));
    defaultNewsLanguageLabel = label(this, u"defaultNewsLanguageLabel"_s, QRect(10, 222, 180, 20));
    defaultNewsLanguageLabel->setWordWrap(true);
    defaultNewsBox = dropDown(this, u"defaultNewsBox"_s, QRect(195, 220, 135, 24));

    // A screen reader names each field by its caption (the label relation), not only by its value.
    for (const auto& [caption, field] : {std::pair<QLabel*, QWidget*>{fontNameLabel, fontNameBox},
                                         {fontSizeLabel, fontSizeBox},
                                         {fontColorLabel, fontColorBox},
                                         {speedLabel, speedSlider},
                                         {startUpLabel, startUpBox},
                                         {defaultNewsLanguageLabel, defaultNewsBox}})
        caption->setBuddy(field);
    // With a caption, Orca reads a drop-down by it and leaves out the value shown: the value
    // follows as its description.
    for (QComboBox* box : {fontNameBox, fontSizeBox, fontColorBox, startUpBox, defaultNewsBox})
        connect(box, &QComboBox::currentTextChanged, box, &QWidget::setAccessibleDescription);

    useProxyBox = new QCheckBox(this);
    useProxyBox->setObjectName(u"useProxyBox"_s);
    useProxyBox->setGeometry(10, 252, 200, 20);
    // Rows 24 pixels apart from y 276: server, port, user and password at 276, 300, 324 and 348,
    // each caption a buddy of its field.
    const auto proxyRow = [this](const QString& name, int row, QLabel*& caption, QLineEdit*& field) {
        const int top = 276 + row * 24;
        caption = label(this, name + u"Label"_s, QRect(20, top + 2, 120, 20));
        field = edit(this, name + u"Edit"_s, QRect(145, top, 185, 22));
        caption->setBuddy(field);
    };
    proxyRow(u"proxyServer"_s, 0, proxyServerLabel, proxyServerEdit);
    proxyRow(u"proxyPort"_s, 1, proxyPortLabel, proxyPortEdit);
    proxyRow(u"proxyUser"_s, 2, proxyUserLabel, proxyUserEdit);
    proxyRow(u"proxyPassword"_s, 3, proxyPasswordLabel, proxyPasswordEdit);
    proxyPasswordEdit->setEchoMode(QLineEdit::Password);
    // Digits only, with empty allowed; onOkClicked refuses an empty port while the proxy is on.
    proxyPortEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), proxyPortEdit));

    okButton = new QPushButton(this);
    okButton->setObjectName(u"okButton"_s);
    okButton->setGeometry(170, 370, 75, 24);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(u"cancelButton"_s);
    cancelButton->setGeometry(255, 370, 75, 24);

    // These also fire while loadValues sets the controls; the slots ignore them while m_loading is
    // true.
    connect(speedSlider, &QSlider::valueChanged, this, &SettingsDialog::onSpeedChanged);
    connect(fontNameBox, &QComboBox::currentIndexChanged, this, &SettingsDialog::onFontNameChanged);
    connect(fontSizeBox, &QComboBox::currentIndexChanged, this, &SettingsDialog::onFontSizeChanged);
    connect(fontColorBox, &QComboBox::currentIndexChanged, this, &SettingsDialog::onFontColorChanged);
    connect(useProxyBox, &QCheckBox::toggled, this, &SettingsDialog::onUseProxyClicked);
    connect(okButton, &QPushButton::clicked, this, &SettingsDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &SettingsDialog::onCancelClicked);
}

// Runs once per dialog, from showEvent. Captions and lists come before values, because loadValues
// selects items that fillLists adds.
void SettingsDialog::prepareToShow() {
    if (m_shown)
        return;
    m_shown = true;
    m_loading = true;
    setCaptions();
    fillLists();
    loadValues();
    readingPanel->setCaptions(m_labels);
    setAccessibleName(m_labels.text(u"settings-title"_s));
    // The desktop callback is asked only when no motion choice is stored. The result is also the
    // baseline that ReadingSettings::write compares against on OK.
    m_readingAtOpen = ReadingSettings::read(m_settings, [this] { return m_target.desktopReducedMotion(); });
    readingPanel->setValues(m_readingAtOpen);
    // Mirrored last, once every control, the feeds page included, has its place.
    if (layoutDirection() == Qt::RightToLeft)
        mirrorControls();
    m_loading = false;
}

// Call this before the dialog is first shown. prepareToShow runs once, and its setCaptions and
// mirrorControls reach the page buttons and the page only if they already exist. A second call
// does nothing.
void SettingsDialog::addFeedsPage(FeedsTarget& feeds) {
    if (feedsPage)
        return;
    // Collected before the page buttons and the feeds page exist. The general page is therefore
    // every direct child except the title, OK and Cancel, and it includes the reading panel.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child != titleLabel && child != okButton && child != cancelButton)
            m_generalPage.append(child);
    }
    // The page buttons share the row of OK and Cancel, so the general page keeps every place.
    const int row = okButton->y();
    generalPageButton = new QPushButton(this);
    generalPageButton->setObjectName(u"generalPageButton"_s);
    generalPageButton->setGeometry(10, row, 75, 24);
    feedsPageButton = new QPushButton(this);
    feedsPageButton->setObjectName(u"feedsPageButton"_s);
    feedsPageButton->setGeometry(90, row, 75, 24);
    for (QPushButton* button : {generalPageButton, feedsPageButton}) {
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoDefault(false); // Enter stays with OK
    }
    generalPageButton->setChecked(true);
    feedsPage = new FeedsPage(m_labels, feeds, this);
    feedsPage->move(10, 30);
    feedsPage->hide();
    connect(generalPageButton, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(feedsPageButton, &QPushButton::clicked, this, [this] { showPage(1); });
}

void SettingsDialog::showPage(int page) {
    if (!feedsPage)
        return;
    // Any page other than 1 means the general page. The feeds page is prepared every time it is
    // shown, not only the first time.
    m_page = page == 1 ? 1 : 0;
    if (m_page == 1)
        feedsPage->prepare();
    for (QWidget* w : std::as_const(m_generalPage))
        w->setVisible(m_page == 0);
    feedsPage->setVisible(m_page == 1);
    generalPageButton->setChecked(m_page == 0);
    feedsPageButton->setChecked(m_page == 1);
    qCInfo(lcDesktop) << "settings dialog page:" << (m_page == 1 ? "feeds" : "general");
}

void SettingsDialog::placeMarks() {
    // Under the ends and the middle of the slider, which runs left to right in every language.
    const QRect bar = speedSlider->geometry();
    // Under the slider at (135, 148, 195, 24), the marks go to x 137, 228 and 319 at y 172. xs has
    // three places, one for each mark made in createControls.
    const int xs[] = {bar.left() + 2, bar.center().x() - 4, bar.right() - 10};
    for (qsizetype i = 0; i < m_marks.size(); ++i)
        m_marks[i]->move(xs[i], bar.bottom() + 1);
}

void SettingsDialog::mirrorControls() {
    // The controls have fixed places; a right-to-left language reads them from the right.
    const auto mirror = [](QWidget* parent) {
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                continue;
            QRect g = child->geometry();
            // Mirrors within the parent. In the 340-wide dialog, the OK button at x 170, 75 wide
            // with its right edge at 244, moves to x 95.
            g.moveLeft(parent->width() - g.right() - 1);
            child->setGeometry(g);
        }
    };
    mirror(this);
    // Only direct children of the dialog and of the font group move; a container such as the
    // reading panel moves as a whole.
    mirror(fontGroup);
    // The slider itself was mirrored but still runs left to right, so the marks are placed again
    // from its new geometry.
    placeMarks();
    if (feedsPage)
        feedsPage->mirror();
}

void SettingsDialog::setCaptions() {
    const auto t = [this](const char16_t* key) { return m_labels.text(QString::fromUtf16(key)); };
    titleLabel->setText(t(u"settings-title"));
    fontGroup->setTitle(t(u"font"));
    fontNameLabel->setText(t(u"font-name"));
    fontSizeLabel->setText(t(u"font-size"));
    fontColorLabel->setText(t(u"font-color"));
    speedLabel->setText(t(u"scroll-speed"));
    startUpLabel->setText(t(u"start-at-startup"));
    defaultNewsLanguageLabel->setText(t(u"default-news"));
    useProxyBox->setText(t(u"use-proxy"));
    proxyServerLabel->setText(t(u"proxy-server"));
    proxyPortLabel->setText(t(u"proxy-port"));
    proxyUserLabel->setText(t(u"proxy-username"));
    proxyPasswordLabel->setText(t(u"proxy-password"));
    okButton->setText(t(u"cmd-ok"));
    cancelButton->setText(t(u"cmd-cancel"));
    // The page buttons exist only after addFeedsPage.
    if (feedsPage) {
        generalPageButton->setText(ExtraLabels::text(m_labels, u"general-page"_s));
        feedsPageButton->setText(ExtraLabels::text(m_labels, u"feeds-page"_s));
    }
}

void SettingsDialog::fillLists() {
    // The four fixed faces come first, then a separator at index 4. A stored face that is also
    // installed is found at its fixed entry, since findText returns the first match.
    fontNameBox->addItems(fontNames());
    // A Linux user's favourite face is rarely one of the four: the installed families follow.
    fontNameBox->insertSeparator(fontNameBox->count());
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        // Private families are left out of the list.
        if (!QFontDatabase::isPrivateFamily(family))
            fontNameBox->addItem(family);
    }
    fontSizeBox->addItems({m_labels.text(u"font-small"_s), m_labels.text(u"font-normal"_s),
                           m_labels.text(u"font-large"_s), m_labels.text(u"font-largest"_s)});
    for (const QString& name : colourNames()) {
        const QColor colour = colorFromText(name);
        // The item data is what findData in loadValues matches and what chosenFont turns back into
        // a colour.
        fontColorBox->addItem(QIcon(swatch(colour)), name.mid(2), name);
    }
    startUpBox->addItems({m_labels.text(u"start-on"_s), m_labels.text(u"start-off"_s)});
}

// The raw stored strings are kept as fallbacks, which chosenFont uses when a box ends up with no
// selection.
void SettingsDialog::loadValues() {
    m_fontSize = m_settings.read(Hive::User, u"FontSize"_s);
    m_fontColor = m_settings.read(Hive::User, u"FontColor"_s);
    m_fontName = m_settings.read(Hive::User, u"FontName"_s);
    m_speed = m_settings.read(Hive::User, u"Speed"_s);
    m_direction = m_settings.read(Hive::User, u"Direction"_s);
    m_startup = m_settings.read(Hive::User, u"Startup"_s);
    m_speedAtOpen = m_speed;
    m_fontAtOpen = m_target.font();
    m_scrollAtOpen = m_target.scroll();

    // Cleared first, so a size not in fontSizes leaves no selection: "10" selects index 1, while
    // "11" selects none.
    fontSizeBox->setCurrentIndex(-1);
    for (int i = 0; i < fontSizes().size(); ++i) {
        if (m_fontSize == QString::number(fontSizes()[i]))
            fontSizeBox->setCurrentIndex(i);
    }

    // MatchFixedString ignores case. A stored colour that is not in the list but that
    // colorFromText can read is appended with its own swatch.
    int colour = fontColorBox->findData(m_fontColor, Qt::UserRole, Qt::MatchFixedString);
    if (colour < 0 && colorFromText(m_fontColor).isValid()) {
        // A colour of its own (a "$00BBGGRR" value) stays choosable as it is.
        fontColorBox->addItem(QIcon(swatch(colorFromText(m_fontColor))), m_fontColor, m_fontColor);
        colour = fontColorBox->count() - 1;
    }
    // Failing both, white is shown, at index 15 of the list.
    fontColorBox->setCurrentIndex(colour >= 0 ? colour : int(colourNames().indexOf(u"clWhite"_s)));

    // An empty or unknown name leaves no selection, and chosenFont then keeps the stored name.
    fontNameBox->setCurrentIndex(m_fontName.isEmpty() ? -1 : fontNameBox->findText(m_fontName, Qt::MatchExactly));

    // A stored speed that is no position: the running strip's own direction and step tell it.
    int position = sliderPosition(m_speed);
    if (position < 0)
        position = sliderPosition(speedForStep(m_scrollAtOpen.direction, m_scrollAtOpen.speedStep));
    // When neither gives a position, the middle one is shown.
    speedSlider->setValue(position >= 0 ? position : (kSliderMinimum + kSliderMaximum) / 2);
    // "1" selects the on entry and "0" the off entry. Any other stored value leaves no selection,
    // and store then writes it back unchanged.
    startUpBox->setCurrentIndex(m_startup == u"1"_s ? 0 : m_startup == u"0"_s ? 1 : -1);

    // The server's list is cut as the default-news question cuts it; a stored feed choice is found
    // by its key, never by a text a category could share.
    m_defaultLanguage = m_settings.read(Hive::User, u"DefaultLanguage"_s);
    m_defaultNews = DefaultNewsChoices::entries(m_defaultNewsOffer, m_settings.read(Hive::Machine, u"Categories"_s));
    for (const DefaultNewsChoices::Entry& entry : std::as_const(m_defaultNews))
        defaultNewsBox->addItem(entry.text);
    defaultNewsBox->setCurrentIndex(DefaultNewsChoices::storedEntry(
        m_defaultNews, m_defaultLanguage,
        m_settings.read(Hive::User, QString::fromUtf16(DefaultNewsChoices::kOwnFeedSetting))));

    const TickerProxy proxy = m_target.proxy();
    const QString useProxy = proxy.useProxy.trimmed();
    // The proxy is on only for "yes", in any case and with spaces around it allowed.
    useProxyBox->setChecked(useProxy.compare(u"yes"_s, Qt::CaseInsensitive) == 0);
    proxyServerEdit->setText(proxy.values.server);
    proxyPortEdit->setText(proxy.values.port);
    proxyUserEdit->setText(proxy.values.user);
    proxyPasswordEdit->setText(proxy.values.password);
    // Called directly because setChecked emits toggled only on a change; otherwise an unchecked
    // box would leave the fields enabled.
    onUseProxyClicked();
}

TickerFont SettingsDialog::chosenFont() const {
    TickerFont font;
    font.name = fontNameBox->currentIndex() >= 0 ? fontNameBox->currentText() : m_fontName;
    const int size = fontSizeBox->currentIndex();
    font.size = size >= 0 ? QString::number(fontSizes()[size]) : m_fontSize;
    // A chosen list colour goes through colorFromText and colorToText, so what is stored is
    // colorToText's form, not the box's name.
    font.color = fontColorBox->currentIndex() >= 0 ? colorToText(colorFromText(fontColorBox->currentData().toString()))
                                                   : m_fontColor;
    return font;
}

// Only a preview: the call is skipped while loading, and the font is stored only on OK.
void SettingsDialog::onFontNameChanged() {
    if (!m_loading)
        m_target.setFont(chosenFont());
}

void SettingsDialog::onFontSizeChanged() {
    if (!m_loading)
        m_target.setFont(chosenFont());
}

void SettingsDialog::onFontColorChanged() {
    if (!m_loading)
        m_target.setFont(chosenFont());
}

void SettingsDialog::onSpeedChanged() {
    if (m_loading)
        return;
    // The preview sends only direction and step; the stored speed value goes with them on OK.
    const SliderSetting setting = sliderSetting(speedSlider->value());
    m_target.setScroll(TickerScroll{setting.direction, setting.speedStep});
}

void SettingsDialog::onUseProxyClicked() {
    const bool on = useProxyBox->isChecked();
    for (QLabel* caption : {proxyServerLabel, proxyPortLabel, proxyUserLabel, proxyPasswordLabel})
        caption->setEnabled(on);
    // Disabled, not only read-only: they look unused and the focus passes them by.
    for (QLineEdit* field : {proxyServerEdit, proxyPortEdit, proxyUserEdit, proxyPasswordEdit}) {
        field->setReadOnly(!on);
        field->setEnabled(on);
    }
}

void SettingsDialog::onOkClicked() {
    // Both server and port must be filled, after trimming, before the confirmation is even asked.
    if (useProxyBox->isChecked() &&
        (proxyServerEdit->text().trimmed().isEmpty() || proxyPortEdit->text().trimmed().isEmpty())) {
        m_prompter.inform(m_labels.text(u"proxy-include"_s) + u'\n' + m_labels.text(u"proxy-include-port"_s));
        return;
    }
    // Declining leaves the dialog open with every edit in place.
    if (!m_prompter.confirm(m_labels.text(u"want-to-save"_s)))
        return;
    // The feeds first: when they cannot be written the dialog stays open with the edits, and
    // nothing else is stored as if all had gone well.
    if (feedsPage) {
        if (const QString why = feedsPage->commit(); !why.isEmpty()) {
            m_prompter.inform(ExtraLabels::text(m_labels, u"feeds-not-saved"_s).arg(why));
            return;
        }
    }
    // Everything is stored first; then the target gets the final font and scroll; then the dialog
    // closes.
    store();
    m_target.setFont(chosenFont());
    // The in-memory copy follows the hive, or the next layout from the cache would take the old speed.
    const SliderSetting slider = sliderSetting(speedSlider->value());
    m_target.setScroll(TickerScroll{slider.direction, slider.speedStep, slider.speed});
    finish(u"Ok"_s);
}

void SettingsDialog::store() {
    const TickerFont font = chosenFont();
    const SliderSetting slider = sliderSetting(speedSlider->value());
    const int startIndex = startUpBox->currentIndex();
    // With no start-up choice, the stored value is written back unchanged and auto-start is not
    // touched.
    const QString startup = startIndex == 0 ? u"1"_s : startIndex == 1 ? u"0"_s : m_startup;

    // Font, speed and start-up settings go to the user hive.
    m_settings.write(Hive::User, u"Direction"_s, slider.direction);
    m_settings.write(Hive::User, u"FontColor"_s, font.color);
    m_settings.write(Hive::User, u"FontSize"_s, font.size);
    m_settings.write(Hive::User, u"FontName"_s, font.name);
    m_settings.write(Hive::User, u"Speed"_s, slider.speed);
    m_settings.write(Hive::User, u"Startup"_s, startup);
    if (startIndex == 0)
        m_settings.setAutoStart();
    else if (startIndex == 1)
        m_settings.clearAutoStart();

    // With no entry chosen (the stored one is no longer offered) the stored choice stays.
    const int news = defaultNewsBox->currentIndex();
    // Checked against the entry list, so index -1 or an index past the end stores nothing.
    if (news >= 0 && news < m_defaultNews.size())
        DefaultNewsChoices::store(m_settings, m_defaultNews[news]);

    // Starts from the target's proxy. When the proxy is off, only UseProxy changes: the typed
    // values are dropped and the stored server, port and credentials stay.
    TickerProxy proxy = m_target.proxy();
    if (useProxyBox->isChecked()) {
        proxy.useProxy = u"yes"_s;
        proxy.values = ProxySettings{proxyServerEdit->text(), proxyPortEdit->text(), proxyUserEdit->text(),
                                     proxyPasswordEdit->text()};
        // Server and port go to the machine hive, next to UseProxy.
        m_settings.write(Hive::Machine, u"UseProxy"_s, proxy.useProxy);
        m_settings.write(Hive::Machine, u"ProxyServerName"_s, proxy.values.server);
        m_settings.write(Hive::Machine, u"ProxyPort"_s, proxy.values.port);
        // The credentials are this user's own: in the user's hive (mode 0600), never the machine's.
        m_settings.write(Hive::User, u"ProxyUsername"_s, proxy.values.user);
        m_settings.write(Hive::User, u"ProxyPassword"_s, proxy.values.password);
    } else {
        proxy.useProxy = u"no"_s;
        m_settings.write(Hive::Machine, u"UseProxy"_s, proxy.useProxy);
    }
    m_target.setProxy(proxy);

    const ReadingSettings reading = readingPanel->values();
    ReadingSettings::write(m_settings, reading, m_readingAtOpen);
    // The ticker gets the chosen reading settings whether or not any of them was written.
    m_target.setReadingSettings(reading);
    qCInfo(lcDesktop) << "settings stored";
}

void SettingsDialog::onCancelClicked() {
    undoPreview();
    finish(u"Cancel"_s);
}

// Escape and every other reject go through Cancel, so the preview is always undone.
void SettingsDialog::reject() { onCancelClicked(); }

void SettingsDialog::undoPreview() {
    m_target.setFont(m_fontAtOpen);
    // The speed at open is mapped back to a slider position when it is one; otherwise the scroll
    // read from the ticker at load is restored.
    const int position = sliderPosition(m_speedAtOpen);
    if (position >= 0) {
        const SliderSetting setting = sliderSetting(position);
        m_target.setScroll(TickerScroll{setting.direction, setting.speedStep});
    } else {
        m_target.setScroll(m_scrollAtOpen);
    }
}

void SettingsDialog::finish(const QString& choice) {
    // Only the first close counts; a later OK, Cancel or close event does nothing here.
    if (!m_closeChoice.isEmpty())
        return;
    m_closeChoice = choice;
    m_target.settingsWindowOpen(false);
    qCInfo(lcDesktop) << "settings dialog closed:" << choice;
    // Only "Ok" accepts; every other choice rejects.
    done(choice == u"Ok"_s ? QDialog::Accepted : QDialog::Rejected);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // The window manager's close counts as Cancel.
    if (m_closeChoice.isEmpty()) {
        undoPreview();
        finish(u"Cancel"_s);
    }
    // Always accepted, so the window closes even when finish has already run.
    event->accept();
}

void SettingsDialog::showEvent(QShowEvent* event) {
    prepareToShow();
    // Centred on the primary screen on every show, not only the first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
    qCInfo(lcDesktop) << "settings dialog shown";
}

// The offset from the frame's corner keeps the grabbed point under the pointer while
// mouseMoveEvent moves the dialog.
void SettingsDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void SettingsDialog::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void SettingsDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    // Shrunk by one pixel so the right and bottom edges of the outline fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zavnews
