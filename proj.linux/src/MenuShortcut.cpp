// Parsing menu shortcut texts into GLFW key numbers and modifier bits.
#include "MenuShortcut.h"

#include <GLFW/glfw3.h>

#include <cctype>

namespace {

struct Named {
    const char* name;
    int value;
};

// ctrl and control name the same bit, as do super and meta, so "ctrl+control+x" counts as a
// repeated modifier and is rejected.
const Named kModifiers[] = {
    {"ctrl", GLFW_MOD_CONTROL}, {"control", GLFW_MOD_CONTROL}, {"shift", GLFW_MOD_SHIFT},
    {"alt", GLFW_MOD_ALT},      {"super", GLFW_MOD_SUPER},     {"meta", GLFW_MOD_SUPER},
};

// Compared exactly with the lowercased last part. Single letters, single digits and f-numbers are
// handled before this table is reached.
const Named kKeys[] = {
    {"space", GLFW_KEY_SPACE},
    {"enter", GLFW_KEY_ENTER},
    {"return", GLFW_KEY_ENTER},
    {"tab", GLFW_KEY_TAB},
    {"esc", GLFW_KEY_ESCAPE},
    {"escape", GLFW_KEY_ESCAPE},
    {"backspace", GLFW_KEY_BACKSPACE},
    {"delete", GLFW_KEY_DELETE},
    {"del", GLFW_KEY_DELETE},
    {"insert", GLFW_KEY_INSERT},
    {"home", GLFW_KEY_HOME},
    {"end", GLFW_KEY_END},
    {"pageup", GLFW_KEY_PAGE_UP},
    {"pagedown", GLFW_KEY_PAGE_DOWN},
    {"up", GLFW_KEY_UP},
    {"down", GLFW_KEY_DOWN},
    {"left", GLFW_KEY_LEFT},
    {"right", GLFW_KEY_RIGHT},
    {"-", GLFW_KEY_MINUS},
    {"=", GLFW_KEY_EQUAL},
    {",", GLFW_KEY_COMMA},
    {".", GLFW_KEY_PERIOD},
    {"/", GLFW_KEY_SLASH},
    {";", GLFW_KEY_SEMICOLON},
    {"'", GLFW_KEY_APOSTROPHE},
    {"[", GLFW_KEY_LEFT_BRACKET},
    {"]", GLFW_KEY_RIGHT_BRACKET},
    {"\\", GLFW_KEY_BACKSLASH},
    {"`", GLFW_KEY_GRAVE_ACCENT},
};

// matches compares only these bits, so any other bit in the pressed modifier state is ignored.
constexpr int kModifierBits = GLFW_MOD_SHIFT | GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER;
constexpr int kHighestFunctionKey = 25;

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int lookUp(const Named* table, std::size_t count, const std::string& name) {
    for (std::size_t i = 0; i < count; ++i)
        if (name == table[i].name) return table[i].value;
    return -1;
}

int keyFromName(const std::string& name) {
    // The name is already lowercase, and GLFW's letter and digit codes are contiguous, so 'c'
    // gives GLFW_KEY_A + 2.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return GLFW_KEY_A + (name[0] - 'a');
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return GLFW_KEY_0 + (name[0] - '0');
    // One or two digits after 'f', so stoi cannot overflow. f0 and f26 to f99 give -1 here instead
    // of reaching the table.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
        name.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int number = std::stoi(name.substr(1));
        if (number >= 1 && number <= kHighestFunctionKey) return GLFW_KEY_F1 + number - 1;
        return -1;
    }
    return lookUp(kKeys, sizeof kKeys / sizeof kKeys[0], name);
}

}  // namespace

bool MenuShortcut::matches(int pressedKey, int pressedMods) const {
    // Equality, not inclusion: a ctrl+s shortcut does not match ctrl+shift+s.
    return valid() && pressedKey == key && (pressedMods & kModifierBits) == mods;
}

MenuShortcut parseMenuShortcut(const std::string& text) {
    MenuShortcut shortcut;
    const std::string lower = lowerCase(text);
    std::size_t start = 0;
    int mods = 0;
    for (;;) {
        // Every part before a '+' must be a modifier, and only the last part is the key.
        // "Ctrl+Shift+F5" gives GLFW_KEY_F5 with control and shift.
        const std::size_t plus = lower.find('+', start);
        const std::string part =
            lower.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (plus == std::string::npos) {
            const int key = keyFromName(part);
            // An empty text or one ending in '+', such as "ctrl+", leaves an empty key name and
            // fails here. Every failure returns a default MenuShortcut, never a partial one.
            if (key < 0) return MenuShortcut();
            shortcut.key = key;
            shortcut.mods = mods;
            return shortcut;
        }
        const int modifier = lookUp(kModifiers, sizeof kModifiers / sizeof kModifiers[0], part);
        // An empty part, as in "ctrl++", is no modifier. A modifier repeated under either of its
        // names also fails.
        if (modifier < 0 || (mods & modifier)) return MenuShortcut();
        mods |= modifier;
        start = plus + 1;
    }
}
