/*
 * Builds a frameless, fixed-size settings dialog whose controls are placed by hand, then fills
 * them from the language labels and the settings store the first time it is shown. Font and slider
 * changes go straight to the SettingsTarget as a live preview. m_loading keeps the filling of the
 * controls from sending anything. The values captured at load let Cancel, Escape or a window close
 * put the preview back. OK checks the proxy fields, asks for confirmation, writes every value to
 * the user and machine hives, and pushes the final font, scroll and proxy to the target. finish
 * closes the dialog once and records the choice, which the destructor also reads.
 */
#include "desktop/TfrmSettings.h"

#include "desktop/SpeedSlider.h"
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

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// The colour box: the toolkit's standard colours, then its extended ones.
const QStringList& colourNames() {
    // The order matters: loadValues falls back to the clWhite entry by its index in this list, and
    // that index matches its row in the colour box because fillLists adds these names first and
    // any custom colour after them.
    static const QStringList names{
        u"clBlack"_s, u"clMaroon"_s, u"clGreen"_s,      u"clOlive"_s,   u"clNavy"_s,  u"clPurple"_s, u"clTeal"_s,
        u"clGray"_s,  u"clSilver"_s, u"clRed"_s,        u"clLime"_s,    u"clYellow"_s, u"clBlue"_s,  u"clFuchsia"_s,
        u"clAqua"_s,  u"clWhite"_s,  u"clMoneyGreen"_s, u"clSkyBlue"_s, u"clCream"_s, u"clMedGray"_s};
    return names;
}

// The swatch is 14 by 14 and filled with the colour; drawRect(0, 0, 13, 13) with a one-pixel pen
// lands on the outermost rows and columns, so the black outline stays inside the pixmap.
QPixmap swatch(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 13, 13);
    return pixmap;
}

// Each helper gives its control an object name and a fixed geometry in its parent's coordinates;
// the Qt parent owns the control and deletes it.
QLabel* label(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // captions come from the language file
    l->setGeometry(geometry);
    return l;
}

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

const QStringList& TfrmSettings::fontNames() {
    static const QStringList names{u"Arial"_s, u"MS Sans Serif"_s, u"Tahoma"_s, u"Times New Roman"_s};
    return names;
}

// The sizes are index-aligned with the four captions of the size box (small, normal, large,
// largest), so row 2 stands for 12 in both loadValues and chosenFont.
const QList<int>& TfrmSettings::fontSizes() {
    static const QList<int> sizes{8, 10, 12, 15};
    return sizes;
}

// The constructor only builds the controls; captions, lists and values wait for FormShow at the
// first show. The open notice sent here is paired with the closed notice in finish, or in the
// destructor when the dialog goes away without finishing.
TfrmSettings::TfrmSettings(const Labels& labels, SettingsStore& settings, Prompter& prompter, SettingsTarget& target,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_labels(labels), m_settings(settings),
      m_prompter(prompter), m_target(target) {
    setObjectName(u"frmSettings"_s);
    // The ticker window owns the process; a question closing must not end it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(u"QuarraNews settings"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(105, 105, 105));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    QFont font(u"Tahoma"_s);
    font.setPointSize(8);
    setFont(font);
    setFixedSize(340, 400);
    createControls();
    m_target.settingsWindowOpen(true);
}

TfrmSettings::~TfrmSettings() {
    if (m_closeChoice.isEmpty())
        m_target.settingsWindowOpen(false);
}

void TfrmSettings::createControls() {
    lblSettingsTitle = label(this, u"lblSettingsTitle"_s, QRect(1, 1, 338, 22));
    lblSettingsTitle->setAlignment(Qt::AlignCenter);
    lblSettingsTitle->setStyleSheet(u"QLabel { background: black; color: white; font-weight: bold; }"_s);

    grpFont = new QGroupBox(this);
    grpFont->setObjectName(u"grpFont"_s);
    grpFont->setGeometry(10, 30, 320, 112);
    lblName = label(grpFont, u"lblName"_s, QRect(10, 22, 80, 20));
    cmbFontName = dropDown(grpFont, u"cmbFontName"_s, QRect(95, 20, 215, 24));
    lblSize = label(grpFont, u"lblSize"_s, QRect(10, 52, 80, 20));
    cmbFontSize = dropDown(grpFont, u"cmbFontSize"_s, QRect(95, 50, 215, 24));
    lblColor = label(grpFont, u"lblColor"_s, QRect(10, 82, 80, 20));
    cmbFontColor = dropDown(grpFont, u"cmbFontColor"_s, QRect(95, 80, 215, 24));

    lblScrollSpeed = label(this, u"lblScrollSpeed"_s, QRect(10, 150, 120, 20));
    SpeedBar = new QSlider(Qt::Horizontal, this);
    SpeedBar->setObjectName(u"SpeedBar"_s);
    SpeedBar->setRange(kSliderMinimum, kSliderMaximum);
    SpeedBar->setTickInterval(1);
    SpeedBar->setTickPosition(QSlider::TicksBelow);
    // With a page step of 1, a click on the groove moves one position, the same as an arrow key.
    SpeedBar->setPageStep(1);
    SpeedBar->setGeometry(135, 148, 195, 24);
    // The marks name the ends and the middle in every language; the bar itself is never mirrored.
    SpeedBar->setLayoutDirection(Qt::LeftToRight);
    // The marks are kept in m_marks in L, P, R order, and placeMarks relies on that order to put
    // them at the left end, the middle and the right end.
    for (const QString& text : {u"L"_s, u"P"_s, u"R"_s}) {
        QLabel* mark = label(this, u"lblMark"_s + text, QRect(0, 0, 12, 14));
        mark->setText(text);
        m_marks << mark;
    }
    placeMarks();

    lblAtStartUp = label(this, u"lblAtStartUp"_s, QRect(10, 192, 180, 20));
    cmbStartUp = dropDown(this, u"cmbStartUp"_s, QRect(195, 190, 135, 24));
    lblDefaultNewsLanguage = label(this, u"lblDefaultNewsLanguage"_s, QRect(10, 222, 180, 20));
    lblDefaultNewsLanguage->setWordWrap(true);
    cmbDefaultNews = dropDown(this, u"cmbDefaultNews"_s, QRect(195, 220, 135, 24));

    chkUseProxy = new QCheckBox(this);
    chkUseProxy->setObjectName(u"chkUseProxy"_s);
    chkUseProxy->setGeometry(10, 252, 200, 20);
    // Each proxy row sits 24 pixels below the previous one, with its caption 2 pixels lower than
    // its field: row 3 (password) puts the field at y 348 and the caption at y 350.
    const auto proxyRow = [this](const QString& name, int row, QLabel*& caption, QLineEdit*& field) {
        const int top = 276 + row * 24;
        caption = label(this, u"lbl"_s + name, QRect(20, top + 2, 120, 20));
        field = edit(this, u"txt"_s + name, QRect(145, top, 185, 22));
    };
    proxyRow(u"ProxyServerName"_s, 0, lblProxyServerName, txtProxyServerName);
    proxyRow(u"ProxyPort"_s, 1, lblProxyPort, txtProxyPort);
    proxyRow(u"ProxyUsername"_s, 2, lblProxyUsername, txtProxyUsername);
    proxyRow(u"ProxyPassword"_s, 3, lblProxyPassword, txtProxyPassword);
    txtProxyPassword->setEchoMode(QLineEdit::Password);
    // The port field accepts only digits, and the empty text passes too; cmdOkClick rejects an
    // empty port when the proxy is on.
    txtProxyPort->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), txtProxyPort));

    cmdOk = new QPushButton(this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdOk->setGeometry(170, 370, 75, 24);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    cmdCancel->setGeometry(255, 370, 75, 24);

    // The change slots act only when m_loading is false, so these connections can be made before
    // any values exist.
    connect(SpeedBar, &QSlider::valueChanged, this, &TfrmSettings::SpeedBarChange);
    connect(cmbFontName, &QComboBox::currentIndexChanged, this, &TfrmSettings::cmbFontNameChange);
    connect(cmbFontSize, &QComboBox::currentIndexChanged, this, &TfrmSettings::cmbFontSizeChange);
    connect(cmbFontColor, &QComboBox::currentIndexChanged, this, &TfrmSettings::cmbFontColorChange);
    connect(chkUseProxy, &QCheckBox::toggled, this, &TfrmSettings::chkUseProxyClick);
    connect(cmdOk, &QPushButton::clicked, this, &TfrmSettings::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmSettings::cmdCancelClick);
}

// m_shown makes the work run once per dialog: fillLists and loadValues append items, so a second
// show would duplicate them. Captions and lists come before values because loadValues looks
// entries up by text and data. Mirroring comes last so it moves controls that are already placed.
// m_loading stays true throughout, so the index and value changes fired while filling do not reach
// the target.
void TfrmSettings::FormShow() {
    if (m_shown)
        return;
    m_shown = true;
    m_loading = true;
    setCaptions();
    fillLists();
    loadValues();
    if (layoutDirection() == Qt::RightToLeft)
        mirrorControls();
    m_loading = false;
}

void TfrmSettings::placeMarks() {
    // Under the ends and the middle of the slider, which runs left to right in every language.
    const QRect bar = SpeedBar->geometry();
    // Example with the slider at (135, 148) and 195 wide: its left is 135, its right 329, its
    // centre 232 and its bottom 171, so the marks go to x 137, 228 and 319 at y 172.
    const int xs[] = {bar.left() + 2, bar.center().x() - 4, bar.right() - 10};
    for (qsizetype i = 0; i < m_marks.size(); ++i)
        m_marks[i]->move(xs[i], bar.bottom() + 1);
}

void TfrmSettings::mirrorControls() {
    // The controls have fixed places; a right-to-left language reads them from the right.
    const auto mirror = [](QWidget* parent) {
        // Only direct children move, so the dialog and the font group are mirrored in two passes,
        // each within its own width: the group box moves in the first pass and its contents in the
        // second. Children that are windows of their own are skipped, since their geometry is not
        // relative to this dialog.
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                continue;
            QRect g = child->geometry();
            // The new left is the parent's width minus the old right minus one: in the 340-wide
            // dialog, the OK button at left 170 and 75 wide has its right at 244 and moves to left
            // 95.
            g.moveLeft(parent->width() - g.right() - 1);
            child->setGeometry(g);
        }
    };
    mirror(this);
    mirror(grpFont);
    // Mirroring also moved the marks; placeMarks puts them back under the slider's new place, left
    // to right.
    placeMarks();
}

void TfrmSettings::setCaptions() {
    const auto t = [this](const char16_t* key) { return m_labels.text(QString::fromUtf16(key)); };
    lblSettingsTitle->setText(t(u"settings-title"));
    grpFont->setTitle(t(u"font"));
    lblName->setText(t(u"font-name"));
    lblSize->setText(t(u"font-size"));
    lblColor->setText(t(u"font-color"));
    lblScrollSpeed->setText(t(u"scroll-speed"));
    lblAtStartUp->setText(t(u"start-at-startup"));
    lblDefaultNewsLanguage->setText(t(u"default-news"));
    chkUseProxy->setText(t(u"use-proxy"));
    lblProxyServerName->setText(t(u"proxy-server"));
    lblProxyPort->setText(t(u"proxy-port"));
    lblProxyUsername->setText(t(u"proxy-username"));
    lblProxyPassword->setText(t(u"proxy-password"));
    cmdOk->setText(t(u"cmd-ok"));
    cmdCancel->setText(t(u"cmd-cancel"));
}

void TfrmSettings::fillLists() {
    cmbFontName->addItems(fontNames());
    // A Linux user's favourite face is rarely one of the four: the installed families follow.
    cmbFontName->insertSeparator(cmbFontName->count());
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (!QFontDatabase::isPrivateFamily(family))
            cmbFontName->addItem(family);
    }
    cmbFontSize->addItems({m_labels.text(u"font-small"_s), m_labels.text(u"font-normal"_s),
                           m_labels.text(u"font-large"_s), m_labels.text(u"font-largest"_s)});
    for (const QString& name : colourNames()) {
        const QColor colour = colorFromText(name);
        // The shown text drops the first two characters of the name, so clBlack shows as Black.
        // The full name is kept as item data, and that data is what loadValues matches and
        // chosenFont reads.
        cmbFontColor->addItem(QIcon(swatch(colour)), name.mid(2), name);
    }
    // Row 0 is "on" and row 1 is "off"; loadValues and store translate these rows to and from the
    // stored "1" and "0".
    cmbStartUp->addItems({m_labels.text(u"start-on"_s), m_labels.text(u"start-off"_s)});
}

void TfrmSettings::loadValues() {
    m_fontSize = m_settings.read(Hive::User, u"FontSize"_s);
    m_fontColor = m_settings.read(Hive::User, u"FontColor"_s);
    m_fontName = m_settings.read(Hive::User, u"FontName"_s);
    m_speed = m_settings.read(Hive::User, u"Speed"_s);
    m_direction = m_settings.read(Hive::User, u"Direction"_s);
    m_startup = m_settings.read(Hive::User, u"Startup"_s);
    // undoPreview restores the speed, font and scroll captured here; the font and scroll come from
    // the running target, not from the store.
    m_speedAtOpen = m_speed;
    m_fontAtOpen = m_target.font();
    m_scrollAtOpen = m_target.scroll();

    // A size row is chosen only when the stored size is one of fontSizes: a stored "12" picks row
    // 2, and anything else leaves -1, so chosenFont then keeps the stored text.
    cmbFontSize->setCurrentIndex(-1);
    for (int i = 0; i < fontSizes().size(); ++i) {
        if (m_fontSize == QString::number(fontSizes()[i]))
            cmbFontSize->setCurrentIndex(i);
    }

    // The match is against item data and ignores case, so a stored "CLRED" finds clRed. A stored
    // value that is neither listed nor accepted by colorFromText falls back to the clWhite row.
    int colour = cmbFontColor->findData(m_fontColor, Qt::UserRole, Qt::MatchFixedString);
    if (colour < 0 && colorFromText(m_fontColor).isValid()) {
        // A colour of its own (a "$00BBGGRR" value) stays choosable as it is.
        cmbFontColor->addItem(QIcon(swatch(colorFromText(m_fontColor))), m_fontColor, m_fontColor);
        colour = cmbFontColor->count() - 1;
    }
    cmbFontColor->setCurrentIndex(colour >= 0 ? colour : int(colourNames().indexOf(u"clWhite"_s)));

    // An empty or unlisted name leaves no row chosen, and chosenFont then returns the stored name
    // unchanged.
    cmbFontName->setCurrentIndex(m_fontName.isEmpty() ? -1 : cmbFontName->findText(m_fontName, Qt::MatchExactly));

    // A stored speed that is no position: the running strip's own direction and step tell it.
    int position = sliderPosition(m_speed);
    if (position < 0)
        position = sliderPosition(speedForStep(m_scrollAtOpen.direction, m_scrollAtOpen.speedStep));
    // When neither the stored speed nor the running strip gives a position, the slider goes to the
    // middle of its range.
    SpeedBar->setValue(position >= 0 ? position : (kSliderMinimum + kSliderMaximum) / 2);
    // Any stored value other than "1" or "0" leaves no row chosen; store then writes the stored
    // value back and leaves auto-start alone.
    cmbStartUp->setCurrentIndex(m_startup == u"1"_s ? 0 : m_startup == u"0"_s ? 1 : -1);

    const QString categories = m_settings.read(Hive::Machine, u"Categories"_s);
    m_defaultLanguage = m_settings.read(Hive::User, u"DefaultLanguage"_s);
    // Row 0 is always "Last Seen", and the machine hive's '$'-separated categories follow it, so
    // row n stands for category n - 1.
    cmbDefaultNews->addItem(u"Last Seen"_s);
    if (!categories.isEmpty())
        cmbDefaultNews->addItems(categories.split(u'$'));
    cmbDefaultNews->setCurrentIndex(m_defaultLanguage.isEmpty() ? -1 : cmbDefaultNews->findText(m_defaultLanguage));

    const TickerProxy proxy = m_target.proxy();
    const QString useProxy = proxy.useProxy.trimmed();
    // Only "yes", in any case and with surrounding blanks allowed, turns the proxy on.
    chkUseProxy->setChecked(useProxy.compare(u"yes"_s, Qt::CaseInsensitive) == 0);
    txtProxyServerName->setText(proxy.values.server);
    txtProxyPort->setText(proxy.values.port);
    txtProxyUsername->setText(proxy.values.user);
    txtProxyPassword->setText(proxy.values.password);
    // setChecked emits toggled only when the state changes, so the slot is called directly to set
    // the fields' read-only state in every case.
    chkUseProxyClick();
}

TickerFont TfrmSettings::chosenFont() const {
    TickerFont font;
    // Each part falls back to the value loaded at open when its box has no row chosen. A chosen
    // colour goes through colorFromText and then colorToText, so the result is in the form
    // colorToText writes, whether the row holds a named colour or a custom value.
    font.name = cmbFontName->currentIndex() >= 0 ? cmbFontName->currentText() : m_fontName;
    const int size = cmbFontSize->currentIndex();
    font.size = size >= 0 ? QString::number(fontSizes()[size]) : m_fontSize;
    font.color = cmbFontColor->currentIndex() >= 0 ? colorToText(colorFromText(cmbFontColor->currentData().toString()))
                                                   : m_fontColor;
    return font;
}

// The three font slots share one rule: once loading is over, any change previews the whole chosen
// font on the strip.
void TfrmSettings::cmbFontNameChange() {
    if (!m_loading)
        m_target.setFont(chosenFont());
}

void TfrmSettings::cmbFontSizeChange() {
    if (!m_loading)
        m_target.setFont(chosenFont());
}

void TfrmSettings::cmbFontColorChange() {
    if (!m_loading)
        m_target.setFont(chosenFont());
}

// The preview sends only the direction and the step; cmdOkClick also sends the slider's speed
// value.
void TfrmSettings::SpeedBarChange() {
    if (m_loading)
        return;
    const SliderSetting setting = sliderSetting(SpeedBar->value());
    m_target.setScroll(TickerScroll{setting.direction, setting.speedStep});
}

// When the proxy is off, the captions are greyed and the fields made read-only rather than
// disabled, so their texts stay visible and are left as they are.
void TfrmSettings::chkUseProxyClick() {
    const bool on = chkUseProxy->isChecked();
    for (QLabel* caption : {lblProxyServerName, lblProxyPort, lblProxyUsername, lblProxyPassword})
        caption->setEnabled(on);
    for (QLineEdit* field : {txtProxyServerName, txtProxyPort, txtProxyUsername, txtProxyPassword})
        field->setReadOnly(!on);
}

// The proxy check runs before the confirmation, so a missing server or port shows a notice and
// keeps the dialog open without asking. Declining the confirmation also keeps the dialog open,
// with the preview still shown.
void TfrmSettings::cmdOkClick() {
    if (chkUseProxy->isChecked() &&
        (txtProxyServerName->text().trimmed().isEmpty() || txtProxyPort->text().trimmed().isEmpty())) {
        m_prompter.inform(m_labels.text(u"proxy-include"_s) + u'\n' + m_labels.text(u"proxy-include-port"_s));
        return;
    }
    if (!m_prompter.confirm(m_labels.text(u"want-to-save"_s)))
        return;
    store();
    m_target.setFont(chosenFont());
    // The in-memory copy follows the hive, or the next layout from the cache would take the old speed.
    const SliderSetting slider = sliderSetting(SpeedBar->value());
    m_target.setScroll(TickerScroll{slider.direction, slider.speedStep, slider.speed});
    finish(u"Ok"_s);
}

void TfrmSettings::store() {
    const TickerFont font = chosenFont();
    const SliderSetting slider = sliderSetting(SpeedBar->value());
    const int startIndex = cmbStartUp->currentIndex();
    // With no start-up row chosen, the stored value is written back unchanged and auto-start is
    // neither set nor cleared.
    const QString startup = startIndex == 0 ? u"1"_s : startIndex == 1 ? u"0"_s : m_startup;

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
    const int news = cmbDefaultNews->currentIndex();
    // Row 0 ("Last Seen") writes only its text; a category row also writes its number, so the
    // third row writes LastViewedCategoryNo "1".
    if (news >= 0) {
        m_settings.write(Hive::User, u"DefaultLanguage"_s, cmbDefaultNews->currentText());
        if (news > 0)
            m_settings.write(Hive::User, u"LastViewedCategoryNo"_s, QString::number(news - 1));
    }

    // Starting from the target's current proxy means that turning the proxy off writes only
    // UseProxy "no". The server, port and credentials already held stay as they were, in both the
    // hives and the target.
    TickerProxy proxy = m_target.proxy();
    if (chkUseProxy->isChecked()) {
        proxy.useProxy = u"yes"_s;
        proxy.values = ProxySettings{txtProxyServerName->text(), txtProxyPort->text(), txtProxyUsername->text(),
                                     txtProxyPassword->text()};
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
    qCInfo(lcDesktop) << "settings stored";
}

void TfrmSettings::cmdCancelClick() {
    undoPreview();
    finish(u"Cancel"_s);
}

// Escape and any other rejection take the same path as the Cancel button, so the preview is
// undone.
void TfrmSettings::reject() { cmdCancelClick(); }

// The font goes back to the one the target had at open. The scroll comes from the stored speed
// when that names a slider position, and otherwise from the scroll the target had at open.
void TfrmSettings::undoPreview() {
    m_target.setFont(m_fontAtOpen);
    const int position = sliderPosition(m_speedAtOpen);
    if (position >= 0) {
        const SliderSetting setting = sliderSetting(position);
        m_target.setScroll(TickerScroll{setting.direction, setting.speedStep});
    } else {
        m_target.setScroll(m_scrollAtOpen);
    }
}

// The first call wins: a later Cancel, close event or second OK returns here. A non-empty choice
// also keeps the destructor from telling the target a second time that the window closed.
void TfrmSettings::finish(const QString& choice) {
    if (!m_closeChoice.isEmpty())
        return;
    m_closeChoice = choice;
    m_target.settingsWindowOpen(false);
    qCInfo(lcDesktop) << "settings dialog closed:" << choice;
    // done hides the dialog and ends exec with Accepted for "Ok" and Rejected for anything else.
    done(choice == u"Ok"_s ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmSettings::closeEvent(QCloseEvent* event) {
    // The window manager's close counts as Cancel.
    if (m_closeChoice.isEmpty()) {
        undoPreview();
        finish(u"Cancel"_s);
    }
    // The close is accepted in both cases. Once finish has run, a close does nothing else, so a
    // close that follows OK does not undo the stored font and speed.
    event->accept();
}

// The lists are filled before the first show. The dialog is centred on the primary screen at each
// show, and with no primary screen it stays where it is.
void TfrmSettings::showEvent(QShowEvent* event) {
    FormShow();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
    qCInfo(lcDesktop) << "settings dialog shown";
}

// The frameless dialog is dragged by its body: the press records the pointer's offset from the
// frame's top-left corner, and each move with the left button held keeps that offset.
void TfrmSettings::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void TfrmSettings::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

// The one-pixel black border is drawn over the base painting. Adjusting the rect by -1 puts the
// right and bottom lines on the last pixel column and row, 339 and 399 for the 340 by 400 dialog.
void TfrmSettings::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zavnews
