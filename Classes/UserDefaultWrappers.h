// One-line wrappers over the engine's user-default store: a value of each kind read or written by key.
#pragma once

#include <string>

bool GetBoolForKey(const std::string& key, bool defaultValue = false);
int GetIntegerForKey(const std::string& key, int defaultValue = 0);
float GetFloatForKey(const std::string& key, float defaultValue = 0.0f);
double GetDoubleForKey(const std::string& key, double defaultValue = 0.0);
std::string GetStringForKey(const std::string& key, const std::string& defaultValue = std::string());

void SetBoolForKey(const std::string& key, bool value);
void SetIntegerForKey(const std::string& key, int value);
void SetFloatForKey(const std::string& key, float value);
void SetDoubleForKey(const std::string& key, double value);
void SetStringForKey(const std::string& key, const std::string& value);
