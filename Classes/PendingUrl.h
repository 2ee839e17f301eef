// A URL kept for the scripts' OnURLScheme handler.
#pragma once

// Keeps a URL for the scripts' OnURLScheme; once the application runs, hands it over 0.1 s later.
void StorePendingUrl(const char* url);
