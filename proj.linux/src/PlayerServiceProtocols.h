// The player services behind their interfaces: window menu, message boxes, file dialogs, edit boxes and
// named child-process tasks.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace player {

class PlayerServiceProtocol {
public:
    virtual ~PlayerServiceProtocol() = default;
};

// One entry of the window menu. A title "-" makes a separator.
class PlayerMenuItem : public cocos2d::Ref {
public:
    const std::string& getMenuId() const { return _menuId; }
    const std::string& getTitle() const { return _title; }
    int getOrder() const { return _order; }
    bool hasChildren() const { return _hasChildren; }
    bool isEnabled() const { return _enabled; }
    bool isChecked() const { return _checked; }
    const std::string& getShortcut() const { return _shortcut; }

    // An empty title is ignored.
    virtual void setTitle(const std::string& title) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setChecked(bool checked) = 0;
    virtual void setShortcut(const std::string& shortcut) = 0;

protected:
    PlayerMenuItem(const std::string& menuId, const std::string& title) : _menuId(menuId), _title(title) {}

    std::string _menuId;
    std::string _title;
    std::int32_t _order = 0;
    bool _hasChildren = false;
    bool _enabled = true;
    bool _checked = false;
    std::string _shortcut;
};

class PlayerMenuServiceProtocol : public PlayerServiceProtocol {
public:
    // At the end of the top level.
    virtual PlayerMenuItem* addItem(const std::string& menuId, const std::string& title) = 0;
    // Under the parent (the top level when the parent id is empty or unknown) at min(order, children), 0 for
    // a negative order; null when the id or the title is empty or the id is taken.
    virtual PlayerMenuItem* addItemAt(const std::string& menuId, const std::string& title,
                                      const std::string& parentId, int order) = 0;
    virtual PlayerMenuItem* getItem(const std::string& menuId) = 0;
    // With its children; false for an unknown id.
    virtual bool removeItem(const std::string& menuId) = 0;
    virtual void setMenuBarEnabled(bool enabled) = 0;
};

class PlayerMessageBoxServiceProtocol : public PlayerServiceProtocol {
public:
    // Buttons of a box; any other value shows one OK button.
    enum Buttons { kButtonsOk = 0, kButtonsOkCancel = 1, kButtonsYesNo = 2, kButtonsYesNoCancel = 3 };
    // The button the user chose.
    enum Answer { kAnswerOk = 0, kAnswerCancel = 1, kAnswerYes = 2, kAnswerNo = 3 };

    virtual int showMessageBox(const std::string& title, const std::string& message, int buttons) = 0;
};

class PlayerFileDialogServiceProtocol : public PlayerServiceProtocol {
public:
    // Filters: entries separated by ";", each "description|patterns" or just patterns, patterns separated by
    // ","; empty means all files. A folder that is empty means the current folder. Paths are UTF-8; a
    // cancelled dialog gives "" (or no paths).
    virtual std::string openFile(const std::string& title, const std::string& folder,
                                 const std::string& filter) = 0;
    virtual std::vector<std::string> openMultipleFiles(const std::string& title, const std::string& folder,
                                                       const std::string& filter) = 0;
    virtual std::string saveFile(const std::string& title, const std::string& path) = 0;
    virtual std::string openDirectory(const std::string& title, const std::string& folder) = 0;
};

class PlayerEditBoxServiceProtocol : public PlayerServiceProtocol {
public:
    virtual void showSingleLineEditBox(const cocos2d::Rect& rect) = 0;
    virtual void showMultiLineEditBox(const cocos2d::Rect& rect) = 0;
    virtual void hide() = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setFont(const std::string& face, int size) = 0;
    virtual void setFontColor(const cocos2d::Color3B& color) = 0;
    virtual void setFormat(int format) = 0;
    // The text the last confirmed edit left (or the one set).
    virtual std::string text() const = 0;
};

// A named child process with its output. States: idle, running, completed.
class PlayerTask : public cocos2d::Ref {
public:
    enum State { kStateIdle = 0, kStateRunning = 1, kStateCompleted = 2 };

    const std::string& getName() const { return _name; }
    const std::string& getExecutable() const { return _executable; }
    const std::string& getArguments() const { return _arguments; }
    const std::string& getOutput() const { return _output; }
    float getLifetime() const { return _lifetime; }
    int getState() const { return _state; }
    int getResultCode() const { return _resultCode; }
    bool isIdle() const { return _state == kStateIdle; }
    bool isRunning() const { return _state == kStateRunning; }
    bool isCompleted() const { return _state == kStateCompleted; }

    // Only from idle; false otherwise or when the program cannot be started.
    virtual bool run() = 0;
    virtual void stop() = 0;
    // The command in a terminal window of its own, apart from the task; false when none could be started.
    virtual bool runInTerminal() = 0;

protected:
    PlayerTask(const std::string& name, const std::string& executable, const std::string& arguments)
        : _name(name), _executable(executable), _arguments(arguments) {}

    std::string _name;
    std::string _executable;
    std::string _arguments;
    std::string _output;
    float _lifetime = 0.0f;
    std::int32_t _state = kStateIdle;
    std::int32_t _resultCode = 0;
};

class PlayerTaskServiceProtocol : public PlayerServiceProtocol {
public:
    virtual PlayerTask* createTask(const std::string& name, const std::string& executable,
                                   const std::string& arguments) = 0;
    virtual PlayerTask* getTask(const std::string& name) = 0;
    virtual void removeTask(const std::string& name) = 0;
};

}  // namespace player
