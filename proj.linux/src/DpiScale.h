// The display scale the window is zoomed by, from the screen's dots per inch.
#pragma once

// 96 DPI is a content scale of 1.
int dpiFromContentScale(float contentScale);

// Below 120 DPI 1.0; below 144 1.25; below 192 1.5; otherwise 2.0.
float displayScaleForDpi(int dpi);
