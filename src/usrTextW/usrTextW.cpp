// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "usrTextW.h"

#include "EditWindow.h"
#include "FontSubstitutions.h"
#include "OleColor.h"
#include "PropertyBag.h"
#include "RuntimeError.h"
#include "TextBoxStyle.h"
#include "Twips.h"
#include "modUsrTextW.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace entiform {

namespace {

// Runs a text box control around one replaceable edit window. Setters of stored properties keep
// the value and notify the container; those that concern the edit window change it in place or,
// for styles fixed at its creation, have CreateTextBox build a new one. ReadProperties fills the
// fields and then builds the window; while there is none, members that need it skip it or return
// empty values. Gutter and ruler live on m_surface, which paintEvent shows with the two caret
// markers laid over it.
const QString kEditFontFace = QStringLiteral("ＭＳ ゴシック");
// Colours are 0x00BBGGRR, so blue sits in the high byte of the three.
constexpr qint32 kBlue = 0x00FF0000;
constexpr qint32 kWhite = 0x00FFFFFF;

// Any list of URLs counts, not just local files; null data counts as no files.
bool hasFiles(const QMimeData* mime) { return mime && mime->hasUrls(); }

} // namespace

// Makes the surface and markers but no edit window. The font substitutions go in before the first
// font is named. WA_OpaquePaintEvent tells Qt not to clear the background, so paintEvent has to
// fill the whole exposed area itself.
usrTextW::usrTextW(QWidget* parent)
    : QWidget(parent)
    , m_shpRuler { Shape(0, 0, twipsToPixelsX(285), twipsToPixelsY(240), kBlue),
        Shape(0, twipsToPixelsY(240), twipsToPixelsX(600), twipsToPixelsY(240), kBlue) }
{
    installFontSubstitutions();
    QFont surfaceFont(kEditFontFace);
    surfaceFont.setPointSizeF(9);
    m_surface.setFont(surfaceFont);
    m_surface.setBackColor(Qt::white);
    m_surface.setForeColor(QApplication::palette().color(QPalette::ButtonText));
    m_surface.Resize(width(), height());
    m_surface.Cls();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The edit window is a child, deleted only in QWidget's destructor, when this class's members are
// already gone. Without the disconnect, an event sent during that deletion would run the hook on
// them.
usrTextW::~usrTextW()
{
    if (m_hText)
        m_hText->disconnect(this);
}

QSize usrTextW::sizeHint() const { return QSize(twipsToPixelsX(4800), twipsToPixelsY(3600)); }

// --- edit window -------------------------------------------------------------------------

void usrTextW::CreateTextBox()
{
    // Taken before the old window is hidden, because hiding it drops the focus.
    const bool hadFocus = m_hText && m_hText->hasFocus();
    EditWindow* previous = m_hText;
    const quint32 style = textBoxStyle(m_Locked, m_MultiLine, m_ScrollBars);
    const quint32 exStyle = textBoxExStyle(m_BorderStyle);
    m_hText = new EditWindow(style, exStyle, this);
    if (previous) {
        // Typed text lives only in the window, so it is fetched here before the old window goes;
        // m_Text otherwise holds the last value assigned. Selection and scroll position are not
        // carried over.
        m_Text = previous->text();
        // The new window takes the old one's place in the focus chain and its accessible name.
        QWidget::setTabOrder(previous, m_hText);
        m_hText->setAccessibleName(previous->accessibleName());
        m_hText->setAccessibleDescription(previous->accessibleDescription());
        // The hook's lambdas look up m_hText when they run, and that is already the new window.
        // Disconnecting before hide() keeps the old window's last events from being handled as the
        // new one's. deleteLater keeps the old window alive until the event loop runs again, since
        // this call may come from inside one of its events.
        previous->disconnect(this);
        previous->hide();
        previous->deleteLater();
    }
    m_hText->setGeometry(0, 0, width(), height());
    SetFont(m_hText, fontPoints(FontSize()), kEditFontFace);
    m_hText->setLimit(m_MaxLength);
    setAcceptDrops(true);
    measureMarkers();
    connect(m_hText, &EditWindow::eventArriving, this,
        [this](QEvent* event) { modUsrTextW::EditWindowProc(*this, *m_hText, event, false); });
    connect(m_hText, &EditWindow::eventHandled, this,
        [this](QEvent* event) { modUsrTextW::EditWindowProc(*this, *m_hText, event, true); });
    m_hText->setEnabled(m_Enabled);
    applyTextColors();
    setFocusProxy(m_hText);
    // Fills the new window and also emits PropertyChanged for Text, so every re-creation sends
    // that notice besides the one of the setter that caused it.
    setText(m_Text);
    // Replaces the full-size geometry given above with the place for the current Mode, and draws
    // the gutter and ruler.
    UserControl_Resize();
    if (hadFocus)
        m_hText->setFocus();
}

EditWindow* usrTextW::hText() const { return m_hText; }

QString usrTextW::Text() const { return m_hText ? m_hText->text() : QString(); }

void usrTextW::setText(const QString& New_Text)
{
    m_Text = New_Text;
    if (m_hText)
        m_hText->setText(New_Text);
    emit PropertyChanged(QStringLiteral("Text"));
}

void usrTextW::SetFont(EditWindow* hwnd, qint32 nPoint, const QString& lpFontName)
{
    if (!hwnd)
        return;
    QFont font(lpFontName);
    // A FontSize of 9 gives nPoint 6 and so 12 pixels. With 0 or less the font keeps Qt's default
    // size.
    if (nPoint > 0)
        font.setPixelSize(2 * nPoint);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Like the native edit window: no kerning, no shaping where the script does not need it.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    hwnd->setFont(font);
}

float usrTextW::FontSize() const { return static_cast<float>(m_surface.FontSize()); }

void usrTextW::setFontSize(float New_FontSize)
{
    // The surface's font has to change first, because measureMarkers takes its sizes from it.
    m_surface.setFontSize(New_FontSize);
    SetFont(m_hText, fontPoints(New_FontSize), kEditFontFace);
    measureMarkers();
    emit PropertyChanged(QStringLiteral("FontSize"));
    TextBoxScroll();
}

// Fits the column marker's width and the line marker's height to the letter "a" in the surface's
// font; their other dimensions stay as the constructor set them.
void usrTextW::measureMarkers()
{
    m_shpRuler[0].setWidth(static_cast<int>(std::lrint(m_surface.TextWidth(QStringLiteral("a")))));
    m_shpRuler[1].setHeight(
        static_cast<int>(std::lrint(m_surface.TextHeight(QStringLiteral("a")))));
}

void usrTextW::applyTextColors()
{
    if (m_hText)
        m_hText->setTextColors(oleColorToQColor(TextBackColor), oleColorToQColor(TextForeColor));
}

// --- layout and events -------------------------------------------------------------------

void usrTextW::UserControl_Resize()
{
    if (!m_hText)
        return;
    const QRect place = textBoxRect(m_Mode, width(), height());
    // textBoxRect does not clamp, so a control narrower than the gutter gives a negative width: 30
    // pixels wide in Mode 1 gives -10, which becomes 0 here.
    m_hText->setGeometry(place.x(), place.y(), qMax(place.width(), 0), qMax(place.height(), 0));
    DrawRuler();
    DrawLineNumbers();
    showSurface();
}

void usrTextW::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The surface takes the new size before UserControl_Resize draws on it.
    m_surface.Resize(width(), height());
    UserControl_Resize();
}

void usrTextW::showSurface()
{
    // Leaves out the area under the edit window. Updating it could repaint that window too, and
    // its paint event leads through the hook back to TextBoxScroll.
    QRegion uncovered(rect());
    if (m_hText && m_hText->isVisible())
        uncovered -= m_hText->geometry();
    if (!uncovered.isEmpty())
        update(uncovered);
}

void usrTextW::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& drawing = m_surface.Image();
    if (!m_shpRuler[0].Visible() && !m_shpRuler[1].Visible()) {
        painter.drawImage(event->rect(), drawing, event->rect());
        return;
    }
    // The markers go onto a copy, so moving or hiding one never leaves traces in the persistent
    // drawing. With both hidden, the branch above saves the copy.
    QImage composed = drawing.copy();
    for (const Shape& shape : m_shpRuler)
        shape.drawOnto(composed);
    painter.drawImage(event->rect(), composed, event->rect());
}

void usrTextW::mousePressEvent(QMouseEvent* event)
{
    UserControl_MouseDown(event->position().x(), event->position().y());
    event->accept();
}

void usrTextW::dragEnterEvent(QDragEnterEvent* event)
{
    if (hasFiles(event->mimeData()))
        event->acceptProposedAction();
}

void usrTextW::dragMoveEvent(QDragMoveEvent* event)
{
    if (hasFiles(event->mimeData()))
        event->acceptProposedAction();
}

void usrTextW::dropEvent(QDropEvent* event)
{
    // Dropped files are taken and change nothing.
    if (hasFiles(event->mimeData()))
        event->acceptProposedAction();
}

// --- properties --------------------------------------------------------------------------

qint32 usrTextW::BackColor() const { return TextBackColor; }

void usrTextW::setBackColor(qint32 New_BackColor)
{
    TextBackColor = New_BackColor;
    emit PropertyChanged(QStringLiteral("BackColor"));
    applyTextColors();
}

qint32 usrTextW::ForeColor() const { return TextForeColor; }

void usrTextW::setForeColor(qint32 New_ForeColor)
{
    TextForeColor = New_ForeColor;
    emit PropertyChanged(QStringLiteral("ForeColor"));
    applyTextColors();
}

bool usrTextW::Enabled() const { return m_Enabled; }

void usrTextW::setEnabled(bool New_Enabled)
{
    // Set before QWidget::setEnabled(true), which calls changeEvent at once: changeEvent then
    // finds the property already equal and sends no second notice.
    m_Enabled = New_Enabled;
    emit PropertyChanged(QStringLiteral("Enabled"));
    // A control disabled through QWidget comes back with its edit window.
    if (New_Enabled && testAttribute(Qt::WA_ForceDisabled))
        QWidget::setEnabled(true);
    if (m_hText)
        m_hText->setEnabled(New_Enabled);
}

void usrTextW::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // QWidget::setEnabled on the control itself (not a disabled parent) sets the property.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != m_Enabled) {
            m_Enabled = own;
            emit PropertyChanged(QStringLiteral("Enabled"));
            if (m_hText)
                m_hText->setEnabled(own);
        }
    } else if (event->type() == QEvent::FontChange) {
        // QWidget::setFont on the control sets the stored font; an inherited one does not.
        if (testAttribute(Qt::WA_SetFont) && font() != m_Font) {
            m_Font = font();
            emit PropertyChanged(QStringLiteral("Font"));
        }
    }
}

QFont usrTextW::Font() const { return m_Font; }

void usrTextW::setFont(const QFont& New_Font)
{
    m_Font = New_Font;
    emit PropertyChanged(QStringLiteral("Font"));
}

qint16 usrTextW::BorderStyle() const { return m_BorderStyle; }

void usrTextW::setBorderStyle(qint16 New_BorderStyle)
{
    m_BorderStyle = New_BorderStyle;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
    // The border is a style given to the edit window's constructor, hence a new window instead of
    // a change in place.
    CreateTextBox();
}

void usrTextW::Refresh() { }

bool usrTextW::MultiLine() const { return m_MultiLine; }

void usrTextW::setMultiLine(bool New_MultiLine)
{
    // Checked first, so a refused call leaves the property, the window and the container
    // untouched.
    if (ambientUserMode())
        throw RuntimeError(RuntimeErrorNumber::kSetNotSupportedAtRunTime);
    m_MultiLine = New_MultiLine;
    emit PropertyChanged(QStringLiteral("MultiLine"));
    CreateTextBox();
}

void usrTextW::SelAll()
{
    if (m_hText)
        m_hText->setSelection(0, -1);
}

qint32 usrTextW::SelLength() const
{
    return m_hText ? m_hText->selectionEnd() - m_hText->selectionStart() : 0;
}

void usrTextW::setSelLength(qint32 New_Value)
{
    const qint32 start = SelStart();
    if (m_hText) {
        // Added in 64 bits, then clamped: start 10 with length 2147483647 would overflow 32 bits
        // and ends at 2147483647. A negative length puts the end before the start: 10 and -3 give
        // 7.
        const qint64 end = qint64(start) + New_Value;
        m_hText->setSelection(
            start, static_cast<qint32>(std::clamp<qint64>(end, INT32_MIN, INT32_MAX)));
    }
    emit PropertyChanged(QStringLiteral("SelLength"));
}

qint32 usrTextW::SelStart() const { return m_hText ? m_hText->selectionStart() : 0; }

// Collapses the selection to a caret, so set SelStart before SelLength; the other order loses the
// length.
void usrTextW::setSelStart(qint32 New_Value)
{
    if (m_hText)
        m_hText->setSelection(New_Value, New_Value);
    emit PropertyChanged(QStringLiteral("SelStart"));
}

QString usrTextW::SelText() const { return m_hText ? m_hText->selectionText() : QString(); }

void usrTextW::setSelText(const QString& New_SelText)
{
    if (!ambientUserMode())
        throw RuntimeError(RuntimeErrorNumber::kSetNotPermitted);
    if (m_hText)
        m_hText->replaceSelection(New_SelText, true);
    emit PropertyChanged(QStringLiteral("SelText"));
}

qint32 usrTextW::ScrollBars() const { return m_ScrollBars; }

void usrTextW::setScrollBars(qint32 New_ScrollBars)
{
    m_ScrollBars = New_ScrollBars;
    emit PropertyChanged(QStringLiteral("ScrollBars"));
    CreateTextBox();
}

bool usrTextW::Locked() const { return m_Locked; }

// Read-only can be switched on the living window, so selection and scroll position survive, unlike
// with BorderStyle, MultiLine or ScrollBars.
void usrTextW::setLocked(bool New_Locked)
{
    m_Locked = New_Locked;
    emit PropertyChanged(QStringLiteral("Locked"));
    if (m_hText)
        m_hText->setReadOnly(New_Locked);
}

qint32 usrTextW::MaxLength() const { return m_MaxLength; }

void usrTextW::setMaxLength(qint32 New_MaxLength)
{
    // Negative limits are stored as 0, so the property reads back as 0 too.
    m_MaxLength = qMax(New_MaxLength, 0);
    emit PropertyChanged(QStringLiteral("MaxLength"));
    if (m_hText)
        m_hText->setLimit(m_MaxLength);
}

qint32 usrTextW::Mode() const { return m_Mode; }

// Takes any value unchecked. Only the layout depends on it, so the window is moved, not
// re-created.
void usrTextW::setMode(qint32 New_Value)
{
    m_Mode = New_Value;
    emit PropertyChanged(QStringLiteral("Mode"));
    UserControl_Resize();
}

// Inserts at the caret or over the selection, not at the end of the text, and sends no
// PropertyChanged.
void usrTextW::AddText(const QString& strText)
{
    if (m_hText)
        m_hText->replaceSelection(strText, true);
    TextBoxScroll();
}

// --- ambient -----------------------------------------------------------------------------

bool usrTextW::ambientUserMode() const { return m_userMode; }
void usrTextW::setAmbientUserMode(bool userMode) { m_userMode = userMode; }

QFont usrTextW::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

const DrawingSurface& usrTextW::surface() const { return m_surface; }

// An index other than 0 or 1 throws std::out_of_range.
const Shape& usrTextW::shpRuler(int index) const { return m_shpRuler.at(index); }

// --- persistence -------------------------------------------------------------------------

void usrTextW::InitProperties()
{
    // Sets starting values for a new control; it builds no edit window.
    m_Font = ambientFont();
    m_fontCharset = 1;
    m_SelText = QStringLiteral("0");
}

void usrTextW::ReadProperties(const PropertyBag& bag)
{
    // Fields are set directly, not through the setters, which would send a notice each and
    // re-create the window several times. CreateTextBox comes last because it builds the window
    // from these fields.
    TextBackColor = bag.readProperty(QStringLiteral("BackColor"), kWhite).toInt();
    TextForeColor = bag.readProperty(QStringLiteral("ForeColor"), 0).toInt();
    m_Enabled = bag.readProperty(QStringLiteral("Enabled"), true).toBool();
    m_Font = bag.readProperty(QStringLiteral("Font"), ambientFont()).value<QFont>();
    m_fontCharset = bag.contains(QStringLiteral("Font")) ? bag.charset(QStringLiteral("Font")) : 1;
    m_BorderStyle = static_cast<qint16>(bag.readProperty(QStringLiteral("BorderStyle"), 0).toInt());
    m_MultiLine = bag.readProperty(QStringLiteral("MultiLine"), false).toBool();
    m_MaxLength = bag.readProperty(QStringLiteral("MaxLength"), 0).toInt();
    m_Mode = bag.readProperty(QStringLiteral("Mode"), 0).toInt();
    m_ScrollBars = bag.readProperty(QStringLiteral("ScrollBars"), 0).toInt();
    m_Text = bag.readProperty(QStringLiteral("Text"), QString()).toString();
    m_Locked = bag.readProperty(QStringLiteral("Locked"), false).toBool();
    m_SelText = bag.readProperty(QStringLiteral("SelText"), QStringLiteral("0")).toString();
    CreateTextBox();
}

void usrTextW::WriteProperties(PropertyBag& bag) const
{
    // The defaults here pair with those in ReadProperties. Change both together, or a property
    // absent from the bag reads back with a different value.
    bag.writeProperty(QStringLiteral("BackColor"), TextBackColor, kWhite);
    bag.writeProperty(QStringLiteral("ForeColor"), TextForeColor, 0);
    bag.writeProperty(QStringLiteral("Enabled"), m_Enabled, true);
    bag.writeProperty(QStringLiteral("Font"), m_Font, ambientFont());
    // The bag may hold no Font entry even after the write above, and the charset is attached only
    // to an existing one.
    if (bag.contains(QStringLiteral("Font")))
        bag.setCharset(QStringLiteral("Font"), m_fontCharset);
    bag.writeProperty(QStringLiteral("BorderStyle"), static_cast<int>(m_BorderStyle), 0);
    bag.writeProperty(QStringLiteral("MultiLine"), m_MultiLine, false);
    bag.writeProperty(QStringLiteral("MaxLength"), m_MaxLength, 0);
    bag.writeProperty(QStringLiteral("Mode"), m_Mode, 0);
    bag.writeProperty(QStringLiteral("ScrollBars"), m_ScrollBars, 0);
    bag.writeProperty(QStringLiteral("Text"), m_Text, QString());
    bag.writeProperty(QStringLiteral("Locked"), m_Locked, false);
    bag.writeProperty(QStringLiteral("SelText"), m_SelText, QStringLiteral("0"));
}

} // namespace entiform
