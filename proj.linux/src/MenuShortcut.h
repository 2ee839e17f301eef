// Menu shortcuts as text ("Ctrl+Shift+R", "F5", "Alt+Left") and the key presses they stand for.
#pragma once

#include <string>

struct MenuShortcut {
    int key = -1;  // GLFW key number; -1: none
    int mods = 0;  // GLFW_MOD_SHIFT, _CONTROL, _ALT and _SUPER bits

    bool valid() const { return key >= 0; }
    // A press of this key with exactly these modifiers; caps and num lock do not count.
    bool matches(int pressedKey, int pressedMods) const;
};

// Modifiers "Ctrl" (or "Control"), "Shift", "Alt", "Super" (or "Meta"), then one key: a letter, a digit, "F1"
// to "F25", a name ("Space", "Enter", "Tab", "Esc", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
// "PageDown", "Up", "Down", "Left", "Right") or one of - = , . / ; ' [ ] \ `; joined by "+", any case.
// Anything else gives an invalid shortcut.
MenuShortcut parseMenuShortcut(const std::string& text);
