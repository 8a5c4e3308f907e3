// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Construction, Load, Unload and the window's own events.
#include "frmMain.h"

#include "AppIcon.h"
#include "CommandButtons.h"
#include "ControlTabFocus.h"
#include "FocusFrameStyle.h"
#include "KeyCodes.h"
#include "KeyPreview.h"
#include "LeftButtonFocus.h"
#include "MenuItems.h"
#include "MouseUpRelay.h"
#include "PopupFocusFilter.h"
#include "PopupKeyRelay.h"
#include "ProgramFolder.h"
#include "SplitterBar.h"
#include "StatusAnnouncer.h"
#include "TransientNotice.h"
#include "Twips.h"
#include "TwipsGeometry.h"

#include "PreviewHost.h"
#include "PropertyBag.h"
#include "TextBox.h"
#include "mod_ini.h"
#include "usrTextW.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace entiform {

namespace {

// Builds the main window, restores its settings and saves them when it closes. The constructor
// creates controls and menus first and loads the settings last, because loading ticks a menu item
// and moves the splitter. After that the window is driven by events: a resize of the client area
// runs the layout, activation sends the focus to the input box, and show, move and resize events
// match the stored outer frame. Closing writes the settings once.
const QString kSection = QStringLiteral("Entiform");

// Places of the window definition, in twips; the layout replaces most of them at once.
Bands designedBands()
{
    // These are the starting values of m_bands. They have to be usable places, since layoutBands
    // keeps a control's current place when it refuses a move.
    Bands b;
    b.txtW = { 0, 0, 1695, 1335 };
    b.pic = { 0, 960, 615, kSplitterBarHeight };
    b.pic2 = { 0, 1320, 6855, kCommandButtonHeight };
    b.txt = { 0, 1800, 1455, 855 };
    b.wb = { 0, 1800, 1935, 1215 };
    return b;
}

// The stored properties of the input box.
PropertyBag inputBoxProperties()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    font.setWeight(QFont::Normal);
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("Font"), font);
    bag.setCharset(QStringLiteral("Font"), 128);
    bag.writeProperty(QStringLiteral("BorderStyle"), 0);
    bag.writeProperty(QStringLiteral("MultiLine"), true);
    bag.writeProperty(QStringLiteral("ScrollBars"), 2);
    return bag;
}

// The width (whole twips) a button needs to show its caption uncut: the caption, the frame the
// style puts around the contents, and a margin.
int neededWidth(const QPushButton* button)
{
    QStyleOptionButton option;
    // Fills in the button's current rectangle, state and font metrics, so the button must already
    // have its style and size when it is measured.
    option.initFrom(button);
    option.text = button->text();
    const QStyle* style = button->style();
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The width is measured as the button draws it, with an ampersand taken as a mnemonic mark and
    // not as a character of its own.
    const int pixels = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width()
        + (option.rect.width() - contents.width())
        + style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    // Rounded up, because a fraction of a twip lost here could cut the caption. At 15 twips per
    // pixel, 80 pixels give 1200 twips, which is wider than the standard 1095.
    return static_cast<int>(std::ceil(pixelsToTwipsX(pixels)));
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : frmMain(Options {}, parent)
{
}

frmMain::frmMain(const Options& options, QWidget* parent)
    : QMainWindow(parent)
    , m_options(options)
    , m_programFolder(options.programFolder.isEmpty() ? programFolder() : options.programFolder)
    , m_bands(designedBands())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Entiform"));
    setWindowIcon(appIcon());
    createControls();
    createMenus();
    m_keyPreview = new KeyPreview(this);
    // The handler expects the form runtime's codes and not Qt's, so both values are converted
    // here: F1 arrives as 112 and Ctrl as 2.
    connect(m_keyPreview, &KeyPreview::keyUp, this, [this](int key, Qt::KeyboardModifiers mods) {
        Form_KeyUp(formKeyCode(key), formShiftState(mods));
    });
    auto* controlTab = new ControlTabFocus(this);
    // focusNextPrevChild is a protected member of QWidget, so the helper only signals the
    // direction and the window itself takes the step.
    connect(controlTab, &ControlTabFocus::focusStep, this,
        [this](bool forward) { focusNextPrevChild(forward); });
    new PopupFocusFilter(this);
    // Has to come after createMenus: without the menu item, menuItem returns null and the stored
    // line break setting would not be applied.
    Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // Lets eventFilter see the client area's own resize events, which start the layout.
    client->installEventFilter(this);

    txtW = new usrTextW(client);
    txtW->setObjectName(QStringLiteral("txtW"));
    txtW->ReadProperties(inputBoxProperties());
    // The name goes on the widget that really takes the focus, as that is the one a screen reader
    // announces.
    if (QWidget* box = txtW->focusProxy())
        box->setAccessibleName(tr("入力"));

    pic = new SplitterBar(client);
    pic->setObjectName(QStringLiteral("pic"));
    connect(pic, &SplitterBar::dragMoved, this, &frmMain::pic_MouseMove);
    connect(pic, &SplitterBar::dragEnded, this, &frmMain::pic_MouseUp);
    connect(pic, &SplitterBar::keyMoved, this, &frmMain::moveSplitterOneLine);

    pic2 = new QWidget(client);
    pic2->setObjectName(QStringLiteral("pic2"));
    const auto& defs = commandButtonDefs();
    std::array<int, 6> neededWidths {};
    // setStyle does not take ownership of a style, so one instance can serve all six buttons.
    auto* buttonStyle = new FocusFrameStyle(pic2);
    for (int i = 0; i < static_cast<int>(cmd.size()); ++i) {
        const CommandButtonDef& def = defs[static_cast<std::size_t>(i)];
        auto* button = new QPushButton(commandCaption(i), pic2);
        button->setObjectName(QStringLiteral("cmd%1").arg(i));
        button->setToolTip(commandToolTip(i));
        // Style and designed size are set before neededWidth runs, because it asks this style for
        // the frame around a rectangle of this size.
        button->setStyle(buttonStyle);
        moveTwips(button, { def.left, 0, kCommandButtonWidth, kCommandButtonHeight });
        // The designed buttons hold the sources' captions; a translated one may need more.
        if (button->text() != QString::fromUtf8(def.caption))
            neededWidths[static_cast<std::size_t>(i)] = neededWidth(button);
        // A hidden button still has its caption, and cmd_Click works from the caption, so the
        // sixth command stays within reach of F6.
        button->setVisible(def.visible);
        new LeftButtonFocus(button);
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        auto* relay = new MouseUpRelay(button, i, this);
        connect(relay, &MouseUpRelay::mouseUp, this,
            [this](int index, Qt::MouseButton b, Qt::KeyboardModifiers mods, QPointF at) {
                cmd_MouseUp(index, b, formShiftState(mods), at);
            });
        // The Menu key and Shift+F10 open the same popup at the button's lower left corner.
        auto* keys = new PopupKeyRelay(button, i, this);
        connect(keys, &PopupKeyRelay::popupKey, this, &frmMain::openPopupFromKeyboard);
        cmd[static_cast<std::size_t>(i)] = button;
    }

    // A translated caption longer than its button widens it and moves the next ones.
    const std::array<TwipsRect, 6> buttonRects = commandButtonRects(neededWidths);
    // Places the buttons a second time, now that all widths are known; a button's left edge
    // depends on every button before it.
    for (std::size_t i = 0; i < cmd.size(); ++i)
        moveTwips(cmd[i], buttonRects[i]);
    // Every control shows at the least size: the window cannot be made smaller.
    client->setMinimumSize(pixelSizeHolding(leastClientWidth(buttonRects), leastClientHeight()));

    m_announcer = new StatusAnnouncer(client);
    m_announcer->setObjectName(QStringLiteral("announcer"));

    txt = new TextBox(client);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setAccessibleName(tr("変換結果"));
    txt->setLocked(true);
    connect(txt, &TextBox::keyDown, this, &frmMain::txt_KeyDown);

    // The preview fetches the input text when it needs it and keeps no copy here. The guarded
    // pointer yields an empty text if the input box is destroyed before the preview is.
    wb = new PreviewHost(
        [box = QPointer<usrTextW>(txtW)] { return box ? box->Text() : QString(); }, client);
    wb->setObjectName(QStringLiteral("wb"));
    wb->setVisible(false);
    // The bar stays on view where the output area has kept an earlier place over it.
    pic->raise();
    m_notice = new TransientNotice(client);
    m_notice->setObjectName(QStringLiteral("notice"));

    moveTwips(txtW, m_bands.txtW);
    moveTwips(pic, m_bands.pic);
    moveTwips(pic2, m_bands.pic2);
    moveTwips(txt, m_bands.txt);
    moveTwips(wb, m_bands.wb);
    m_notice->place(twipsToPixelRect(m_bands.txt));
}

void frmMain::Form_Load()
{
    // A settings file given in the options serves for both reading and writing. Otherwise the two
    // paths are chosen separately: values are read from m_settingsSource, while Form_Unload writes
    // to IniFile.
    IniFile = m_options.iniFile.isEmpty() ? settingsFilePath(m_programFolder) : m_options.iniFile;
    m_settingsSource = m_options.iniFile.isEmpty() ? settingsReadPath(m_programFolder, IniFile)
                                                   : m_options.iniFile;
    removeLeftoverSaves(IniFile);
    // Any value but 0 counts as ticked, which fits the "-1" that Form_Unload writes.
    if (QAction* breaks = menuItem(mnuOptionItem, kOptionItemBreaks))
        breaks->setChecked(GetIniInt(kSection, QStringLiteral("br"), 0, m_settingsSource) != 0);
    LoadWindowPos();
    movePic(GetIniInt(kSection, QStringLiteral("Splitbar"), 640, m_settingsSource));
    // Family comes from the application's font for this window; only size and weight are fixed.
    m_picPNGFont = QApplication::font(this);
    m_picPNGFont.setPointSize(10);
    m_picPNGFont.setBold(true);
}

void frmMain::Form_Unload()
{
    // A window can receive more than one close event, so the flag keeps later ones from writing
    // the settings again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Saves the stored top and not the place on view, so a bar pushed up by a small window keeps
    // its setting for a larger one.
    WriteIniString(kSection, QStringLiteral("Splitbar"), QString::number(m_splitbar), IniFile);
    WriteIniString(kSection, QStringLiteral("br"),
        breaksChecked() ? QStringLiteral("-1") : QStringLiteral("0"), IniFile);
    SaveWindowPos();
}

void frmMain::Form_Activate()
{
    if (txtW)
        txtW->setFocus();
}

void frmMain::Form_GotFocus() { Form_Activate(); }

bool frmMain::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        Form_Activate();
        break;
    case QEvent::Show:
        // After the platform has placed the window it shows.
        QMetaObject::invokeMethod(this, &frmMain::applyStoredFrame, Qt::QueuedConnection);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Moves and resizes made before the window is shown are passed over; the queued call from
        // Show handles the first match.
        if (isVisible())
            applyStoredFrame();
        break;
    default:
        break;
    }
    // The base class gets every event, including those handled above, or the window's normal
    // behaviour would be lost.
    return QMainWindow::event(e);
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    // Watching the client area and not the window means the layout runs when the space left by the
    // menu bar changes. The event is passed on and not consumed.
    if (watched == centralWidget() && e->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, e);
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // Settings are written before the close is accepted, while the window and its menu items still
    // exist to be read.
    Form_Unload();
    e->accept();
}

void frmMain::focusInEvent(QFocusEvent* e)
{
    QMainWindow::focusInEvent(e);
    // Focus that lands on the window itself is handed on to the input box, so typing goes there.
    Form_GotFocus();
}

} // namespace entiform
