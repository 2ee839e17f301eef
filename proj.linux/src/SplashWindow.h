// The splash window: a borderless window over everything, showing a background picture and a progress bar
// drawn from a second picture.
#pragma once

#include "GdiPlusImage.h"

#include <string>

struct GLFWwindow;

class CShowLoad {
public:
    // The bar's strip in the background picture, and its width.
    static constexpr int kBarWidth = 229;
    static constexpr int kBarHeight = 25;
    static constexpr int kBarSourceX = 12;
    static constexpr int kBarSourceY = 29;
    // The progress picture's left cap, and the least of its body drawn.
    static constexpr int kCapWidth = 7;
    static constexpr int kLeastBody = 10;

    // Becomes the current splash.
    CShowLoad();
    // Forgets the splash, closes its window and frees both pictures.
    virtual ~CShowLoad();
    CShowLoad(const CShowLoad&) = delete;
    CShowLoad& operator=(const CShowLoad&) = delete;

    // Loads "loadbk.png" and "loadpro.png" from the folder (the program's folder when empty) and shows a
    // window of the background's size, centred on the screen. False, with a log line, when a picture does not
    // load or no window can be made.
    bool Create(const std::string& folder = std::string());

    // The percent (AddProgress caps it at 100) is kept for the whole process; the current splash, if it has
    // a window, shows it at once.
    static void SetProgress(int percent);
    static void AddProgress(int delta);
    static int progress();
    static CShowLoad* current();

    GLFWwindow* window() const { return _window; }
    // The X window id, 0 without a window.
    unsigned long x11Window() const;

private:
    // Draws the background and the bar at the current percent, and shows it.
    void paint();
    void drawImage(unsigned int texture, const CGdiPlusBitmapResource& image, int dstX, int dstY, int srcX,
                   int srcY, int width, int height) const;
    void drawBar() const;
    // The window's close request (a window manager's close): the splash goes, outside the callback.
    static void onClose(GLFWwindow* window);
    static void onRefresh(GLFWwindow* window);

    GLFWwindow* _window = nullptr;
    bool _ownsWindowSystem = false;
    CGdiPlusBitmapResource _background;
    CGdiPlusBitmapResource _progressImage;
    unsigned int _textures[2] = {0, 0};
    unsigned int _program = 0;
};
