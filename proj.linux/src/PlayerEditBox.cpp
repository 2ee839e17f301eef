// Edit boxes: zenity's entry and editable text window, the text carried from one edit to the next.
#include "PlayerEditBox.h"

#include "base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace player {

namespace {

// A private file holding the text, for zenity to open; removed when it goes.
class TextFile {
public:
    // Builds the file under $TMPDIR, or /tmp when that is unset or empty, and writes the text into
    // it. On any failure `_path` stays empty, so callers check `path().empty()` before using the
    // file.
    explicit TextFile(const std::string& text) {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/halvora-edit-XXXXXX";
        // `mkostemp` replaces the XXXXXX in `pattern` itself, so `pattern` becomes the real file
        // name. `O_CLOEXEC` keeps the descriptor from passing into processes started later, such
        // as zenity.
        const int fd = ::mkostemp(&pattern[0], O_CLOEXEC);  // mode 0600
        if (fd < 0) {
            cocos2d::log("edit box: cannot make a file for its text: %s", std::strerror(errno));
            return;
        }
        bool written = true;
        // Loops until every byte is written, because a write may store only part of the text.
        // EINTR is retried, and a result of 0 counts as failure, so the loop cannot spin forever.
        for (std::size_t done = 0; done < text.size() && written;) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            written = n > 0;
            if (written) done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (written) {
            _path = pattern;
        } else {
            cocos2d::log("edit box: cannot write its text to %s", pattern.c_str());
            ::unlink(pattern.c_str());
        }
    }
    // Removing the file here means it must outlive the dialog; `showMultiLineEditBox` keeps it in
    // scope until `edit` has returned.
    ~TextFile() {
        if (!_path.empty()) ::unlink(_path.c_str());
    }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace

void PlayerEditBoxServiceWin::setFont(const std::string& face, int size) {
    // ("Monospace", 12) gives "Monospace 12", and ("Monospace", 0) gives "Monospace". An empty
    // face gives "" whatever the size.
    _font = face.empty() ? std::string() : face + (size > 0 ? " " + std::to_string(size) : std::string());
}

void PlayerEditBoxServiceWin::edit(const char* kind, std::vector<std::string> options) {
    const DialogAnswer answer = _dialog.run(options);
    if (answer.outcome == DialogAnswer::kUnavailable) {
        logDialogUnavailable(kind, std::string(), "with the text unchanged");
        return;
    }
    // Only an accepted answer replaces the text; a declined one leaves `_text` as it was.
    if (answer.outcome == DialogAnswer::kAccepted) _text = answer.output;
}

void PlayerEditBoxServiceWin::showSingleLineEditBox(const cocos2d::Rect&) {
    // The entry starts out holding the current text.
    edit("edit box", {"--entry", "--entry-text=" + _text});
}

void PlayerEditBoxServiceWin::showMultiLineEditBox(const cocos2d::Rect&) {
    std::vector<std::string> options = {"--text-info", "--editable"};
    if (!_font.empty()) options.push_back("--font=" + _font);
    // With no text there is nothing to load, so no file is made and the editor opens empty.
    if (_text.empty()) {
        edit("edit box", options);
        return;
    }
    TextFile file(_text);
    // The file could not be made and `TextFile` has already logged why, so no dialog opens and the
    // text stays.
    if (file.path().empty()) return;
    options.push_back("--filename=" + file.path());
    edit("edit box", options);
}

}  // namespace player
