// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "DrawingSurface.h"
#include "Shape.h"

#include <QFont>
#include <QWidget>
#include <array>

namespace entiform {

class EditWindow;
class PropertyBag;

// The Unicode text box: a control hosting one edit window, with persisted properties,
// selection access, line and caret queries and, in Modes 1 and 2, a line-number gutter and a
// column ruler drawn on the control's own surface. Everything inside is measured in pixels.
//
// The edit window exists once ReadProperties has run (or a setter has re-created it); before
// that Text reads as empty. Focus given to the control goes on to the edit window. Texts come
// out with CR LF between lines and positions count CR LF as two characters, exactly at any size.
class usrTextW : public QWidget {
    Q_OBJECT

public:
    explicit usrTextW(QWidget* parent = nullptr);
    // Removes the hook from the edit window.
    ~usrTextW() override;

    // Text and fonts.
    QString Text() const;
    void setText(const QString& New_Text);
    // Size of the surface's own font in points; the edit window's font is derived from it.
    float FontSize() const;
    void setFontSize(float New_FontSize);
    // Gives the window a font of the face with a character height of 2 x nPoint pixels.
    void SetFont(EditWindow* hwnd, qint32 nPoint, const QString& lpFontName);

    // Properties. Colours are 0x00BBGGRR values.
    EditWindow* hText() const;
    qint32 BackColor() const;
    void setBackColor(qint32 New_BackColor);
    qint32 ForeColor() const;
    void setForeColor(qint32 New_ForeColor);
    bool Enabled() const;
    // Enables or disables the edit window (the control itself stays as it is, but one that was
    // disabled through QWidget::setEnabled is enabled again). QWidget::setEnabled on the control
    // sets the property as well; a disabled parent does not.
    void setEnabled(bool New_Enabled);
    QFont Font() const;
    // Stored and persisted only; the edit window's font comes from FontSize. QWidget::setFont on
    // the control sets it as well; a font inherited from the parent does not.
    void setFont(const QFont& New_Font);
    qint16 BorderStyle() const;
    void setBorderStyle(qint16 New_BorderStyle);
    void Refresh();
    bool MultiLine() const;
    // Throws RuntimeError 382 at run time (ambient UserMode true).
    void setMultiLine(bool New_MultiLine);
    // Selection setters leave the scroll position as it is. Positions count CR LF as two
    // characters, but the caret cannot stand between them: a SelStart between the CR and the LF
    // of a line break puts the caret at the end of that line.
    void SelAll();
    qint32 SelLength() const;
    void setSelLength(qint32 New_Value);
    qint32 SelStart() const;
    void setSelStart(qint32 New_Value);
    QString SelText() const;
    // Throws RuntimeError 387 in the designer (ambient UserMode false).
    void setSelText(const QString& New_SelText);
    qint32 ScrollBars() const;
    void setScrollBars(qint32 New_ScrollBars);
    bool Locked() const;
    void setLocked(bool New_Locked);
    qint32 MaxLength() const;
    void setMaxLength(qint32 New_MaxLength);
    // 0 plain, 1 line numbers, 2 line numbers and ruler.
    qint32 Mode() const;
    void setMode(qint32 New_Value);
    void AddText(const QString& strText);

    // Gutter and ruler: redraw everything, or move the caret markers.
    void TextBoxScroll();
    void TextBoxCaretPosChange();

    // Line and caret queries on an edit window (line indexes 0-based, line numbers and
    // columns 1-based, positions with CR LF counted as two).
    static qint32 GetTextBoxLineFromPos(EditWindow* hwnd, qint32 x, qint32 y);
    static QString GetTextBoxLineString(EditWindow* hwnd, qint32 lngLine);
    static qint32 GetTextBoxLineIndex(EditWindow* hwnd, qint32 lngLine);
    static qint32 GetLineIndex(EditWindow* hwnd, qint32 Line);
    static qint32 GetSelStart(EditWindow* hwnd);
    static qint32 GetLine(EditWindow* hwnd);
    static void GetCaretPosition(EditWindow* hwnd, qint32& x, qint32& y);
    // Puts the caret at the start of a line (line number) without scrolling; 0 or less does
    // nothing.
    void sJumpLine(qint32 lngLine);
    // The longest start of the text that fits in Length bytes of code page 932.
    // Throws RuntimeError 5 for a negative Length.
    static QString UzLeft(const QString& strText, qint32 Length);

    // Persistence.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // Ambient properties of the container: UserMode is true at run time (the default), false
    // in the designer; the ambient font is the parent's.
    bool ambientUserMode() const;
    void setAmbientUserMode(bool userMode);
    QFont ambientFont() const;

    // The control's persistent drawing and its two caret markers (column, line).
    const DrawingSurface& surface() const;
    const Shape& shpRuler(int index) const;

    // Help text shown for a member in the designer; empty when it has none.
    static QString helpText(const QString& memberName);

    QSize sizeHint() const override;

signals:
    // The property-changed notice to the container.
    void PropertyChanged(const QString& PropertyName);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateTextBox();
    void UserControl_Resize();
    void UserControl_MouseDown(qreal x, qreal y);
    void DrawRuler();
    void DrawLineNumbers();
    void DrawLine(int x1, int y1, int x2, int y2);
    void measureMarkers();
    void applyTextColors();
    void showSurface();

    EditWindow* m_hText = nullptr;
    QString m_Text;
    bool m_Enabled = true;
    bool m_Locked = false;
    bool m_MultiLine = false;
    qint32 m_ScrollBars = 0;
    qint32 m_MaxLength = 0;
    qint32 m_Mode = 0;
    qint16 m_BorderStyle = 0;
    QFont m_Font;
    int m_fontCharset = 1;
    QString m_SelText;
    qint32 TextBackColor = 0;
    qint32 TextForeColor = 0;
    bool m_userMode = true;
    DrawingSurface m_surface;
    std::array<Shape, 2> m_shpRuler;
};

} // namespace entiform
