// What the engine learns about the program at start: the name of its data folder and its language variable.
#pragma once

// The default writable folder is $XDG_DATA_HOME/Halvora/ (else ~/.local/share/Halvora/); HALVORA_LANGUAGE
// names the language the scripts are told. Handed in before anything asks the engine for either.
constexpr const char* kProgramDataFolderName = "Halvora";
constexpr const char* kProgramLanguageVariable = "HALVORA_LANGUAGE";

void introduceProgramToEngine();
