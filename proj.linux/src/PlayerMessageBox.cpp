// Message boxes: the buttons of each kind as zenity options, and zenity's answer as the button chosen.
#include "PlayerMessageBox.h"

namespace player {

namespace {

constexpr const char* kNoLabel = "No";

struct BoxKind {
    int buttons;
    std::vector<std::string> options;  // besides title and text
    int answerWithout;                 // the answer when the box cannot be shown
    const char* answerWithoutName;
};

const BoxKind kKinds[] = {
    {PlayerMessageBoxServiceProtocol::kButtonsOkCancel,
     {"--question", "--icon-name=dialog-question", "--ok-label=OK", "--cancel-label=Cancel"},
     PlayerMessageBoxServiceProtocol::kAnswerCancel,
     "Cancel"},
    {PlayerMessageBoxServiceProtocol::kButtonsYesNo,
     {"--question", "--icon-name=dialog-question", "--ok-label=Yes", "--cancel-label=No"},
     PlayerMessageBoxServiceProtocol::kAnswerNo,
     "No"},
    // The extra button prints its label and ends as Cancel does, so No is told apart by that label; a
    // closed window prints nothing and counts as Cancel.
    {PlayerMessageBoxServiceProtocol::kButtonsYesNoCancel,
     {"--question", "--icon-name=dialog-question", "--ok-label=Yes", "--cancel-label=Cancel",
      std::string("--extra-button=") + kNoLabel},
     PlayerMessageBoxServiceProtocol::kAnswerCancel,
     "Cancel"},
};

const BoxKind kInformation = {PlayerMessageBoxServiceProtocol::kButtonsOk,
                              {"--info", "--icon-name=dialog-information", "--ok-label=OK"},
                              PlayerMessageBoxServiceProtocol::kAnswerOk,
                              "OK"};

const BoxKind& kindOf(int buttons) {
    for (const BoxKind& kind : kKinds)
        if (kind.buttons == buttons) return kind;
    return kInformation;
}

int answerOf(const BoxKind& kind, const DialogAnswer& answer) {
    using Protocol = PlayerMessageBoxServiceProtocol;
    const bool accepted = answer.outcome == DialogAnswer::kAccepted;
    switch (kind.buttons) {
        case Protocol::kButtonsOkCancel:
            return accepted ? Protocol::kAnswerOk : Protocol::kAnswerCancel;
        case Protocol::kButtonsYesNo:
            return accepted ? Protocol::kAnswerYes : Protocol::kAnswerNo;
        case Protocol::kButtonsYesNoCancel:
            if (accepted) return Protocol::kAnswerYes;
            if (answer.outcome == DialogAnswer::kDeclined && answer.output == kNoLabel)
                return Protocol::kAnswerNo;
            return Protocol::kAnswerCancel;
        default:
            return Protocol::kAnswerOk;
    }
}

}  // namespace

int PlayerMessageBoxServiceWin::showMessageBox(const std::string& title, const std::string& message,
                                               int buttons) {
    const BoxKind& kind = kindOf(buttons);
    std::vector<std::string> options = kind.options;
    options.push_back("--no-markup");
    options.push_back("--title=" + title);
    options.push_back("--text=" + message);
    const DialogAnswer answer = _dialog.run(options);
    if (answer.outcome == DialogAnswer::kUnavailable) {
        logDialogUnavailable("message box", title, kind.answerWithoutName);
        return kind.answerWithout;
    }
    return answerOf(kind, answer);
}

}  // namespace player
