// Paths of the program: the main-script search and the documents folder.
#pragma once

#include <string>

// The main script "folder/name.luac" (folder cut at its first ".", name "main" when null): the writable
// folder's copy first, then the search paths' full path; true when found. Otherwise out is the relative path
// and false.
bool FindMainScript(std::string& out, const char* folder, const char* name);

// The user's documents folder ending in "/": $XDG_DOCUMENTS_DIR, else $HOME/Documents, else the writable
// folder.
std::string GetDocumentsPath();
