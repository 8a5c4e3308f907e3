// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "BandLayout.h"

#include <QFont>
#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

class QAction;
class QMenu;
class QPushButton;

namespace entiform {

class KeyPreview;
class PreviewHost;
class SplitterBar;
class StatusAnnouncer;
class TextBox;
class TransientNotice;
class usrTextW;

// The program's one window: input box, splitter bar, button strip, and the output box and
// preview pane sharing the area below.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    struct Options {
        QString programFolder; // empty: the folder of the executable
        QString iniFile; // empty: the settings file that belongs to the program folder
    };

    explicit frmMain(QWidget* parent = nullptr);
    explicit frmMain(const Options& options, QWidget* parent = nullptr);
    ~frmMain() override;

    // Places of the controls in twips, as the last layout or drag left them.
    const Bands& bands() const;

    // Event handlers, named after their control and event.
    void Form_Resize();
    void Form_Activate();
    void Form_GotFocus();
    void Form_KeyUp(int KeyCode, int Shift);
    void cmd_Click(int Index);
    void cmd_MouseUp(int Index, Qt::MouseButton Button, int Shift, QPointF position);
    void mnuPopItem_Click(int Index);
    void txt_KeyDown(int KeyCode, Qt::KeyboardModifiers modifiers);
    void mnuEditItem_Click(int Index);
    void mnuFileItem_Click(int Index);
    void mnuOptionItem_Click(int Index);
    void mnuHelp_Click();
    void mnuHelpItem_Click(int Index);
    void pic_MouseMove(double offsetTwips);
    void pic_MouseUp();
    // The bar moved from the keyboard by one line of the input box, within the drag's limits.
    void moveSplitterOneLine(int direction);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void createControls();
    void createMenus();
    void Form_Load();
    void Form_Unload();
    void LoadWindowPos();
    void SaveWindowPos();
    void applyStoredFrame();
    void movePic(int top);

    QString EncodeInput(std::int16_t radix);
    void copyResult();
    // Puts a text that is not empty on the clipboard; says what was copied.
    void copyText(const QString& text);
    void clearAll();
    // Tells screen readers how long the output box's text now is.
    void announceResult();
    void openPopupFromKeyboard(int Index);
    void exportPng();
    void showVersionBox();
    bool breaksChecked() const;
    QString readMePath() const;
    QString updaterPath() const;

    Options m_options;
    QString m_programFolder;
    // Where Load reads the settings: IniFile, or the program folder's file to start from.
    QString m_settingsSource;
    Bands m_bands;
    int m_splitbar = 640; // the bar's top as read or last moved; the layout may show it higher
    QFont m_picPNGFont;
    std::optional<QRect>
        m_storedFrame; // outer rectangle still to be matched once the frame is known
    bool m_unloaded = false;

    usrTextW* txtW = nullptr;
    SplitterBar* pic = nullptr;
    QWidget* pic2 = nullptr;
    std::array<QPushButton*, 6> cmd {};
    TextBox* txt = nullptr;
    PreviewHost* wb = nullptr;
    KeyPreview* m_keyPreview = nullptr;
    StatusAnnouncer* m_announcer = nullptr;
    TransientNotice* m_notice = nullptr; // what F6 did, on view for a while

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuOption = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuPop = nullptr;
    std::map<int, QAction*> mnuFileItem;
    std::map<int, QAction*> mnuEditItem;
    std::map<int, QAction*> mnuOptionItem;
    std::map<int, QAction*> mnuHelpItem;
    std::map<int, QAction*> mnuPopItem;
};

} // namespace entiform
