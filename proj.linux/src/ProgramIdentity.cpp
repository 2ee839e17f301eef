// Hands the program's own names to the engine, which knows nothing of the program.
#include "ProgramIdentity.h"

#include "platform/Application.h"
#include "platform/FileUtils.h"

void introduceProgramToEngine() {
    cocos2d::FileUtils::getInstance()->setDefaultWritableFolderName(kProgramDataFolderName);
    cocos2d::Application::setLanguageVariable(kProgramLanguageVariable);
}
