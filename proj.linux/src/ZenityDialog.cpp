// Running zenity for a dialog and reading its answer.
#include "ZenityDialog.h"

#include "ShellLimits.h"

#include "base/Log.h"
#include "platform/ProcessSpawn.h"

#include <cctype>
#include <cstdlib>

namespace player {

namespace {

// What the environment asks of the C library's character set, as a child process will see it.
std::string effectiveCharacterLocale() {
    // The C library gives LC_ALL precedence over LC_CTYPE, and LC_CTYPE precedence over LANG. An
    // empty variable counts as unset, and with none of them set the child runs in the "C" locale.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}

bool namesUtf8(std::string locale) {
    for (char& c : locale)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The match ignores case, so "en_US.UTF-8" and "C.utf8" both count, while "C" and
    // "en_US.ISO-8859-1" do not.
    return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

}  // namespace

std::vector<std::string> utf8LocaleOverride() {
    if (namesUtf8(effectiveCharacterLocale())) return {};
    const char* all = std::getenv("LC_ALL");
    // LC_ALL overrides LC_CTYPE, so when it is set it is the variable that must be replaced;
    // otherwise setting LC_CTYPE alone is enough to make the text UTF-8.
    return {std::string(all && *all ? "LC_ALL" : "LC_CTYPE") + "=C.UTF-8"};
}

DialogAnswer ZenityDialog::run(const std::vector<std::string>& options) const {
    std::vector<std::string> argv = {"zenity", "--modal"};
    // With a parent window the dialog is attached to it; 0 means the dialog has no parent.
    if (_parentWindow != 0) argv.push_back("--attach=" + std::to_string(_parentWindow));
    argv.insert(argv.end(), options.begin(), options.end());

    cocos2d::ProcessRunOptions run;
    run.captureOutput = true;
    run.maxOutput = kDialogOutputMax;
    // A wait limit of zero or less falls back to the shell's default limit.
    run.timeout = _waitLimit.count() > 0 ? _waitLimit : std::chrono::milliseconds(kDialogWaitLimit);
    run.environment = utf8LocaleOverride();
    cocos2d::ProcessRunResult result = cocos2d::runProcess(argv, run);

    DialogAnswer answer;
    // When zenity cannot be started, the default answer is returned with no output.
    if (!result.started) return answer;
    answer.output = result.output;
    // Only one trailing newline is removed, the one zenity prints after its answer.
    if (!answer.output.empty() && answer.output.back() == '\n') answer.output.pop_back();
    if (result.exited && result.exitStatus == 0) {
        answer.outcome = DialogAnswer::kAccepted;
    } else if (result.exited && result.exitStatus == 1) {
        answer.outcome = DialogAnswer::kDeclined;
    } else {
        // Any other status, and a process that ended without exiting (killed or past the time
        // limit), counts as failed.
        answer.outcome = DialogAnswer::kFailed;
        if (result.exited)
            cocos2d::log("zenity ended with status %d: the dialog counts as cancelled", result.exitStatus);
        else
            cocos2d::log("zenity was ended without an answer: the dialog counts as cancelled");
    }
    return answer;
}

void logDialogUnavailable(const char* kind, const std::string& title, const char* answer) {
    cocos2d::log("zenity could not be started: the %s \"%s\" is not shown and answers %s", kind,
                 title.c_str(), answer);
}

}  // namespace player
