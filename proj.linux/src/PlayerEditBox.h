// Edit boxes through zenity: a text entry for one line, an editable text window for several.
#pragma once

#include "PlayerServiceProtocols.h"
#include "ZenityDialog.h"

namespace player {

// The dialogs open in the middle of the screen, not over the rectangle given. The text set, or left by the
// last confirmed edit, is what the next edit starts with; a cancelled edit keeps it. Without zenity the text
// stays and a line is logged.
class PlayerEditBoxServiceWin : public PlayerEditBoxServiceProtocol {
public:
    explicit PlayerEditBoxServiceWin(unsigned long window) : _dialog(window) {}

    void showSingleLineEditBox(const cocos2d::Rect& rect) override;
    void showMultiLineEditBox(const cocos2d::Rect& rect) override;
    // Dialogs end with their answer, so there is nothing left to hide.
    void hide() override {}
    void setText(const std::string& text) override { _text = text; }
    // The face and size (points) of the several-line editor.
    void setFont(const std::string& face, int size) override;
    // Neither a colour nor an input format reaches a zenity dialog.
    void setFontColor(const cocos2d::Color3B&) override {}
    void setFormat(int) override {}
    std::string text() const override { return _text; }

    ZenityDialog& dialog() { return _dialog; }

private:
    void edit(const char* kind, std::vector<std::string> options);

    ZenityDialog _dialog;
    std::string _text;
    std::string _font;  // "face size" for zenity, "" for its own
};

}  // namespace player
